#pragma once

#include <cstdint>
#include <string>

class FileSystem;

// Reads a whole file for editing: only a regular file, and never more than the caller can
// hold. Pipes and devices are refused before anything is read from them (a pipe with no
// writer would wait for ever; /dev/zero never ends).
class RegularFileReader {
public:
    enum class Outcome { Read, Missing, NotRegular, TooLarge, Grew, Failed };

    explicit RegularFileReader(FileSystem& files) : m_files(files) {}

    // Reads `path` into `bytes`. A file larger than `maxBytes` is TooLarge; one that holds
    // more than its size at open when it is read is Grew. On Failed, `reason` is the
    // system's description.
    Outcome Read(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
                 std::string& reason);

    // What a script may be: a part of the computer's memory, as the text control holds
    // each byte several times over, and at most what its positions can count.
    static std::uint64_t LargestEditableSize();

private:
    Outcome ReadOpen(int fd, std::uint64_t maxBytes, std::string& bytes, std::string& reason);

    FileSystem& m_files;
};
