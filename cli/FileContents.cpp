/*
 * Loads one regular file and offers its bytes as a view, by mapping it or, when it reports no size
 * or cannot be mapped, by reading it into a string. Load first drops what an earlier Load left,
 * then sets up the mapping, its fault guard and the view, in that order. A reader moving forward
 * calls LetGoBefore to give up the pages behind it, and Shrank asks the guard whether a read ran
 * into missing pages.
 */
#include "cli/FileContents.h"

#include "memory/PageMapping.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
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

// Closes the descriptor at every return of Load; a mapping stays valid after its descriptor is
// closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool ReadAll(int fd, std::string& buffer, std::string& reason) {
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Fail(reason, errno);
        if (got == 0)
            return true;
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace

FileContents::~FileContents() {
    Unmap();
}

void FileContents::Unmap() {
    // The guard goes before munmap: once unmapped, the same addresses may be given to another
    // mapping, whose faults must not be taken for this file's.
    m_guard.Release();
    if (m_pMapping)
        ::munmap(m_pMapping, m_nMappedSize);
    m_pMapping = nullptr;
    m_nMappedSize = 0;
    m_nLetGo = 0;
}

void FileContents::LetGoBefore(std::size_t offset) {
    if (!m_pMapping)
        return;
    static const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t unit = m_nMappedSize >= kWholeHugePagesFrom ? kHugePageSize : pageSize;
    // Rounds down to whole units, so that a page still partly ahead of the reader stays: with
    // 4096-byte pages, offset 10000 gives 8192.
    const std::size_t end = std::min(offset, m_nMappedSize) / unit * unit;
    if (end <= m_nLetGo)
        return;
    // The mapping is private and never written: its pages are the file's, and dropping
    // them loses nothing. A failure only leaves the memory in use.
    char* const begin = static_cast<char*>(m_pMapping);
    // Only a success moves m_nLetGo on, so a range that failed is tried again by a later call that
    // reaches further than m_nLetGo.
    if (::madvise(begin + m_nLetGo, end - m_nLetGo, MADV_DONTNEED) == 0)
        m_nLetGo = end;
}

bool FileContents::Shrank() const {
    return m_guard.Faulted();
}

bool FileContents::Load(const std::string& path, std::string& reason) {
    Unmap();
    m_buffer.clear();
    m_bytes = {};

    // Without O_NONBLOCK, opening a pipe waits for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return Fail(reason, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return Fail(reason, errno);
    if (S_ISDIR(info.st_mode))
        return Fail(reason, EISDIR);
    if (!S_ISREG(info.st_mode))
        return Fail(reason, "not a regular file");

    const auto size = static_cast<std::size_t>(info.st_size);
    // mmap rejects a length of zero, so a file of size zero is sent straight to the reading path.
    void* mapping =
        size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (mapping == MAP_FAILED) {
        // Files that report no size or cannot be mapped are read.
        if (!ReadAll(file.get(), m_buffer, reason))
            return false;
        m_bytes = m_buffer;
        return true;
    }
    // Read ahead generously: the checker reads the file once, from start to end.
    ::madvise(mapping, size, MADV_SEQUENTIAL);
    m_pMapping = mapping;
    m_nMappedSize = size;
    m_guard.Guard(mapping, size);
    m_bytes = std::string_view(static_cast<const char*>(mapping), size);
    return true;
}
