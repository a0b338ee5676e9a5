/*
 * Reads a whole file into a string with POSIX calls and gives the system's error text when one
 * fails. A guard object closes the descriptor on every return.
 */
#include "FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return Fail(reason, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return Fail(reason, errno);
    // Opening a directory for reading can succeed, so it is refused here.
    if (S_ISDIR(info.st_mode))
        return Fail(reason, EISDIR);

    bytes.clear();
    // The size only saves reallocations; the loop reads until the end, even if the file has grown.
    if (S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any byte arrived, so it is tried again.
            if (errno == EINTR)
                continue;
            return Fail(reason, errno);
        }
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}
