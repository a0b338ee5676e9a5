/*
 * Reads a whole regular file into memory within a size limit. Read opens and closes the
 * descriptor, and ReadOpen does the checks and the reading on it, so that type, size and content
 * belong to the same file even if the path is replaced meanwhile. Bytes are handed back only with
 * the outcome Read; otherwise they are cleared.
 */
#include "files/RegularFileReader.h"

#include "files/FileSystem.h"
#include "posixio/FullIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

RegularFileReader::Outcome RegularFileReader::Read(const std::string& path, std::uint64_t maxBytes,
                                                   std::string& bytes, std::string& reason) {
    bytes.clear();
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = m_files.Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        reason = std::strerror(errno);
        return errno == ENOENT ? Outcome::Missing : Outcome::Failed;
    }
    const Outcome outcome = ReadOpen(fd, maxBytes, bytes, reason);
    m_files.Close(fd);
    if (outcome != Outcome::Read)
        bytes.clear();
    return outcome;
}

RegularFileReader::Outcome RegularFileReader::ReadOpen(int fd, std::uint64_t maxBytes,
                                                       std::string& bytes, std::string& reason) {
    struct stat info {};
    if (m_files.Status(fd, info) != 0) {
        reason = std::strerror(errno);
        return Outcome::Failed;
    }
    // This outcome, TooLarge and Grew leave reason untouched; only failed system calls fill it.
    if (!S_ISREG(info.st_mode))
        return Outcome::NotRegular;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes)
        return Outcome::TooLarge;

    // One byte more than the size: finding it means the file grew after it was opened.
    bytes.resize(size + 1);
    const posixio::IoResult got = posixio::ReadFull(
        fd, bytes.data(), bytes.size(), [this](int from, void* into, std::size_t count) {
            return m_files.Read(from, into, count);
        });
    if (got.error != 0) {
        reason = std::strerror(got.error);
        return Outcome::Failed;
    }
    // With a size of 100, getting 101 bytes means Grew. Getting 60, from a file that shrank, is
    // accepted, and the resize below cuts the buffer to those 60.
    if (got.bytes > size)
        return Outcome::Grew;
    bytes.resize(got.bytes);
    return Outcome::Read;
}

std::uint64_t RegularFileReader::LargestEditableSize() {
    constexpr std::uint64_t kPositionLimit = 1ULL << 30;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell.
    if (pages <= 0 || pageSize <= 0)
        return kPositionLimit;
    const std::uint64_t memory =
        static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    // An eighth of the memory, up to 1 GiB: 4 GiB allows 512 MiB, and 16 GiB reaches the limit.
    return std::min(memory / 8, kPositionLimit);
}
