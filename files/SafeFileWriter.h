#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

class FileSystem;

// Replaces a file with new bytes so that, whatever fails, the file holds either all of the
// new bytes or exactly its old ones. The bytes go to a temporary file in the same folder,
// which is flushed to the disk and then renamed over the file; a file reached by more than
// one hard link is instead copied over once the temporary file is complete, so that every
// link sees the new bytes. The file keeps its permissions, and its owner and group where
// the user may set them. A symbolic link is followed: the file it names is replaced.
class SafeFileWriter {
public:
    explicit SafeFileWriter(FileSystem& files) : m_files(files) {}

    // False, with the system's reason in `reason`, when the file could not be replaced. A
    // new file gets `newFileMode` less the user's umask.
    bool Write(const std::string& path, std::string_view bytes, std::string& reason,
               mode_t newFileMode = 0666);

private:
    struct Temporary {
        std::string path;
        int fd = -1;
    };

    bool CreateTemporary(const std::string& target, mode_t mode, Temporary& temporary);
    bool WriteAll(int fd, std::string_view bytes);
    void TakeOverProperties(int fd, const struct stat& original);
    bool CopyOver(const std::string& target, std::string_view bytes);
    void Discard(Temporary& temporary);

    FileSystem& m_files;
};
