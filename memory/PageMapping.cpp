/*
 * Gets memory aligned to 2 MB from mmap, which by itself promises only page alignment, by mapping
 * too much and trimming both ends.
 */
#include "memory/PageMapping.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

void* MapHugePages(std::size_t bytes) {
    // Map one huge page more than needed and cut the unaligned ends off.
    const std::size_t size = RoundUp(bytes, kHugePageSize);
    // For 3 MB, size is 4 MB and 6 MB are mapped; if they start 1 MB past a boundary, 1 MB is cut
    // off in front and 1 MB behind.
    const std::size_t mapped = size + kHugePageSize;
    void* const start = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = RoundUp(first, kHugePageSize);
    if (aligned > first)
        ::munmap(start, aligned - first);
    const std::uintptr_t tail = aligned + size;
    if (first + mapped > tail)
        ::munmap(reinterpret_cast<void*>(tail), first + mapped - tail);
    void* const pages = reinterpret_cast<void*>(aligned);
    ::madvise(pages, size, MADV_HUGEPAGE); // only advice: without it, pages are 4 KB
    return pages;
}

// Rounds as MapHugePages does, so callers pass the size they asked for.
void UnmapHugePages(void* pages, std::size_t bytes) {
    ::munmap(pages, RoundUp(bytes, kHugePageSize));
}
