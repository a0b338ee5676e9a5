#include "cli/FileContents.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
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

// The mappings the SIGBUS handler may repair. Only plain atomics: the handler reads them.
struct GuardedMapping {
    std::atomic<char*> begin{nullptr};
    std::atomic<std::size_t> size{0};
    std::atomic<bool> faulted{false};
};
constexpr int kGuardSlots = 8;
GuardedMapping g_guarded[kGuardSlots];
struct sigaction g_previousHandler {};

// A read past the end of a file that shrank: a page of zeros is put where the file's page
// was, the read goes on, and the mapping is marked. A fault anywhere else is none of ours:
// the previous handler takes it when the read is tried again.
void OnBusError(int, siginfo_t* info, void*) {
    char* const address = static_cast<char*>(info->si_addr);
    for (GuardedMapping& mapping : g_guarded) {
        char* const begin = mapping.begin.load();
        if (begin == nullptr || address < begin || address >= begin + mapping.size.load())
            continue;
        const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* const page =
            reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~(pageSize - 1));
        if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            mapping.faulted.store(true);
            return;
        }
    }
    ::sigaction(SIGBUS, &g_previousHandler, nullptr);
}

void InstallBusErrorHandler() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &g_previousHandler) == 0;
    }();
    (void)installed;
}

int GuardMapping(void* begin, std::size_t size) {
    InstallBusErrorHandler();
    for (int slot = 0; slot < kGuardSlots; ++slot) {
        char* expected = nullptr;
        if (g_guarded[slot].begin.load() != nullptr)
            continue;
        g_guarded[slot].size.store(size);
        g_guarded[slot].faulted.store(false);
        if (g_guarded[slot].begin.compare_exchange_strong(expected, static_cast<char*>(begin)))
            return slot;
    }
    return -1;
}

} // namespace

FileContents::~FileContents() {
    Unmap();
}

void FileContents::Unmap() {
    if (m_nGuardSlot >= 0)
        g_guarded[m_nGuardSlot].begin.store(nullptr);
    m_nGuardSlot = -1;
    if (m_pMapping)
        ::munmap(m_pMapping, m_nMappedSize);
    m_pMapping = nullptr;
    m_nMappedSize = 0;
}

bool FileContents::Shrank() const {
    return m_nGuardSlot >= 0 && g_guarded[m_nGuardSlot].faulted.load();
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
    void* mapping =
        size == 0 ? MAP_FAILED
                  : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.get(), 0);
    if (mapping == MAP_FAILED) {
        // Files that report no size or cannot be mapped are read.
        if (!ReadAll(file.get(), m_buffer, reason))
            return false;
        m_bytes = m_buffer;
        return true;
    }
    m_pMapping = mapping;
    m_nMappedSize = size;
    m_nGuardSlot = GuardMapping(mapping, size);
    m_bytes = std::string_view(static_cast<const char*>(mapping), size);
    return true;
}
