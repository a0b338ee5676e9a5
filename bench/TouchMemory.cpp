// Touches MB megabytes of fresh anonymous memory, in huge pages where the kernel gives them (or
// in 4 KB pages with `small`), and prints the CPU time that took: what a program that builds a
// tree of that size pays for its memory alone. bench/fresh-memory.sh runs it after a pause and
// right after another run.
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char** argv) {
    const bool small = argc == 3 && std::string(argv[2]) == "small";
    const unsigned long megabytes = argc >= 2 ? std::strtoul(argv[1], nullptr, 10) : 0;
    if ((argc != 2 && !small) || megabytes == 0 || megabytes > (1ul << 20)) {
        std::fprintf(stderr, "usage: touch_memory MB [small]   (MB from 1 to 1048576)\n");
        return 2;
    }
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t bytes = std::size_t{megabytes} << 20;
    void* const mapped = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        std::perror("mmap");
        return 1;
    }
    const auto aligned =
        (reinterpret_cast<std::uintptr_t>(mapped) + kHugePage - 1) & ~(kHugePage - 1);
    auto* const memory = reinterpret_cast<volatile char*>(aligned);
    madvise(const_cast<char*>(memory), bytes, small ? MADV_NOHUGEPAGE : MADV_HUGEPAGE);
    for (std::size_t at = 0; at < bytes; at += 4096)
        memory[at] = 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f ms user, %.1f ms system\n", Milliseconds(usage.ru_utime),
                Milliseconds(usage.ru_stime));
    return 0;
}
