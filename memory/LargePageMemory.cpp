#include "memory/LargePageMemory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

std::shared_ptr<std::pmr::memory_resource> LargePageMemory::Shared() {
    static const auto memory = std::make_shared<LargePageMemory>();
    return memory;
}

void* LargePageMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < kLargeRequest || alignment > kHugePage)
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    // Map one huge page more than needed and cut the unaligned ends off.
    const std::size_t size = RoundUp(bytes, kHugePage);
    const std::size_t mapped = size + kHugePage;
    void* const start = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = RoundUp(first, kHugePage);
    if (aligned > first)
        ::munmap(start, aligned - first);
    const std::uintptr_t tail = aligned + size;
    if (first + mapped > tail)
        ::munmap(reinterpret_cast<void*>(tail), first + mapped - tail);
    void* const block = reinterpret_cast<void*>(aligned);
    ::madvise(block, size, MADV_HUGEPAGE); // only advice: without it, pages are 4 KB
    return block;
}

void LargePageMemory::do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) {
    if (bytes < kLargeRequest || alignment > kHugePage) {
        std::pmr::new_delete_resource()->deallocate(pointer, bytes, alignment);
        return;
    }
    ::munmap(pointer, RoundUp(bytes, kHugePage));
}

bool LargePageMemory::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    return this == &other;
}
