#include "memory/PageMapping.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kPage = std::size_t{4} << 10;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

void* Map(std::size_t bytes) {
    void* const start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();
    return start;
}

} // namespace

void* MapPages(std::size_t bytes) {
    return Map(RoundUp(bytes, kPage));
}

void UnmapPages(void* pages, std::size_t bytes) {
    ::munmap(pages, RoundUp(bytes, kPage));
}

void ReleasePages(void* pages, std::size_t bytes) {
    ::madvise(pages, bytes, MADV_DONTNEED); // a failure only keeps the memory in use
}

void* MapHugePages(std::size_t bytes) {
    // Map one huge page more than needed and cut the unaligned ends off.
    const std::size_t size = RoundUp(bytes, kHugePageSize);
    const std::size_t mapped = size + kHugePageSize;
    void* const start = Map(mapped);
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

void AdviseSmallPages(void* pages, std::size_t bytes) {
    ::madvise(pages, bytes, MADV_NOHUGEPAGE); // only advice, as the marking was
}

void UnmapHugePages(void* pages, std::size_t bytes) {
    ::munmap(pages, RoundUp(bytes, kHugePageSize));
}
