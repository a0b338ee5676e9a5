#include "cli/MappingGuard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The mappings the SIGBUS handler may repair. Only plain atomics: the handler reads them.
struct GuardedMapping {
    std::atomic<const char*> begin{nullptr};
    std::atomic<std::size_t> size{0};
    std::atomic<bool> faulted{false};
};
constexpr int kGuardSlots = 8;
GuardedMapping g_guarded[kGuardSlots];
struct sigaction g_previousHandler {};
// Read before the handler is installed: sysconf is not safe to call in a signal handler.
std::uintptr_t g_pageSize = 4096;

// A read past the end of a file that shrank: a page of zeros is put where the file's page
// was, the read goes on, and the mapping is marked. A fault anywhere else is none of ours:
// the previous handler takes it when the read is tried again.
void OnBusError(int, siginfo_t* info, void*) {
    const char* const address = static_cast<const char*>(info->si_addr);
    for (GuardedMapping& mapping : g_guarded) {
        const char* const begin = mapping.begin.load();
        if (begin == nullptr || address < begin || address >= begin + mapping.size.load())
            continue;
        void* const page =
            reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~(g_pageSize - 1));
        if (::mmap(page, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            mapping.faulted.store(true);
            return;
        }
    }
    ::sigaction(SIGBUS, &g_previousHandler, nullptr);
}

void InstallBusErrorHandler() {
    static const bool installed = [] {
        g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &g_previousHandler) == 0;
    }();
    (void)installed;
}

int TakeSlot(const void* begin, std::size_t size) {
    InstallBusErrorHandler();
    for (int slot = 0; slot < kGuardSlots; ++slot) {
        const char* expected = nullptr;
        if (g_guarded[slot].begin.load() != nullptr)
            continue;
        g_guarded[slot].size.store(size);
        g_guarded[slot].faulted.store(false);
        if (g_guarded[slot].begin.compare_exchange_strong(expected,
                                                          static_cast<const char*>(begin)))
            return slot;
    }
    return -1;
}

} // namespace

void MappingGuard::Guard(const void* begin, std::size_t size) {
    Release();
    m_nSlot = TakeSlot(begin, size);
}

void MappingGuard::Release() {
    if (m_nSlot >= 0)
        g_guarded[m_nSlot].begin.store(nullptr);
    m_nSlot = -1;
}

bool MappingGuard::Faulted() const {
    return m_nSlot >= 0 && g_guarded[m_nSlot].faulted.load();
}
