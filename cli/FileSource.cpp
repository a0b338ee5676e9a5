/*
 * Reads one regular file in sequence through a descriptor that is kept until the next Open or the
 * destructor. Open records the size and the time of change; Read stops at that size and keeps the
 * first error, after which Read and Rewind refuse until another Open. ReadAt works by offset
 * beside them, and ChangedSinceOpened compares the open file with what Open recorded.
 */
#include "cli/FileSource.h"

#include "posixio/FullIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string& reason, const char* text) {
    reason = text;
    return false;
}

bool Fail(std::string& reason, int error) {
    return Fail(reason, std::strerror(error));
}

} // namespace

FileSource::~FileSource() {
    Close();
}

void FileSource::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    // Without the reset, a later Close could close a number that the system has since given to
    // another file.
    m_fd = -1;
}

bool FileSource::Open(const std::string& path, std::string& reason) {
    Close();
    m_size = m_bytesRead = 0;
    m_error = 0;
    m_shrank = false;

    // Without O_NONBLOCK, opening a pipe waits for a writer.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return Fail(reason, errno);
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        return Fail(reason, errno);
    if (S_ISDIR(info.st_mode))
        return Fail(reason, EISDIR);
    if (!S_ISREG(info.st_mode))
        return Fail(reason, "not a regular file");
    m_size = static_cast<std::size_t>(info.st_size);
    m_changed = info.st_ctim;
    // The check reads the file once, from start to end: read ahead generously.
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

std::size_t FileSource::Read(char* into, std::size_t size) {
    if (m_fd < 0 || m_error != 0)
        return 0;
    // With a size of 10 and 8 bytes read, a request for 4 becomes 2. A size of zero sets no limit.
    if (m_size != 0)
        size = std::min(size, m_size - m_bytesRead);
    // Returning here keeps a request for nothing from being taken below for a file that ended
    // early.
    if (size == 0)
        return 0;
    const posixio::IoResult got = posixio::ReadSome(m_fd, into, size);
    if (got.error != 0) {
        m_error = got.error;
        return 0;
    }
    m_bytesRead += got.bytes;
    m_shrank = got.bytes == 0 && m_bytesRead < m_size;
    return got.bytes;
}

bool FileSource::Rewind() {
    if (m_fd < 0 || m_error != 0)
        return false;
    if (::lseek(m_fd, 0, SEEK_SET) != 0) {
        m_error = errno;
        return false;
    }
    m_bytesRead = 0;
    m_shrank = false;
    return true;
}

bool FileSource::ChangedSinceOpened() const {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
        return true;
    return static_cast<std::size_t>(info.st_size) != m_size ||
           info.st_ctim.tv_sec != m_changed.tv_sec || info.st_ctim.tv_nsec != m_changed.tv_nsec;
}

std::size_t FileSource::ReadAt(std::size_t offset, char* into, std::size_t size) const {
    std::size_t got = 0;
    // pread leaves the descriptor's own offset alone, so Read goes on where it was. After a short
    // read, `got` moves both the target and the file offset on.
    while (m_fd >= 0 && got < size) {
        const ssize_t read =
            ::pread(m_fd, into + got, size - got, static_cast<off_t>(offset + got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    return got;
}
