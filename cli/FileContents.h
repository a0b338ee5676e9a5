#pragma once

#include "cli/MappingGuard.h"

#include <string>
#include <string_view>

// The raw bytes of one regular file, mapped into memory rather than copied, and read in as
// they are reached: a reader that goes through them once can let go of the pages behind it,
// so that a 100 MB script need not be held in memory whole. Pipes and devices are refused: a pipe
// may never end, nor may /dev/zero. A file cut short by another program while it is mapped would
// end the program with SIGBUS when the missing pages are read; those pages read as zeros instead,
// and Shrank() tells that the bytes are not the file's.
class FileContents {
public:
    FileContents() = default;
    ~FileContents();
    FileContents(const FileContents&) = delete;
    FileContents& operator=(const FileContents&) = delete;

    // False, with the system's description of the error in `reason` (a folder gives
    // "Is a directory", a pipe or a device "not a regular file"), when the file cannot be
    // read.
    bool Load(const std::string& path, std::string& reason);

    std::string_view Bytes() const { return m_bytes; }
    // Gives back the memory of the mapped pages that lie wholly before `offset` (in a file
    // of kWholeHugePagesFrom bytes or more, of the whole 2 MB pieces). Bytes() stays valid: a
    // page read again is read from the file again.
    void LetGoBefore(std::size_t offset);
    // True once a read of Bytes() found the file shorter than when it was loaded.
    bool Shrank() const;

    // A file cached in 2 MB pages is mapped in 2 MB pages. Letting go of part of one drops
    // the whole mapping of it, and the rest of it, still to be read, then comes back a few
    // pages per fault: a 100 MB script took 177 faults instead of 131. Files this large are
    // let go of in whole 2 MB pieces, which holds up to two of them at a time; smaller ones
    // page by page, which holds less of a file whose ratio of memory to size counts more.
    static constexpr std::size_t kWholeHugePagesFrom = std::size_t{32} << 20;

private:
    void Unmap();

    void* m_pMapping = nullptr;
    std::size_t m_nMappedSize = 0;
    std::size_t m_nLetGo = 0; // bytes from the start of the mapping given back so far
    MappingGuard m_guard;
    std::string m_buffer;
    std::string_view m_bytes;
};
