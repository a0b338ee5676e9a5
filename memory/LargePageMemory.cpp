/*
 * Sends each request by size and alignment either to the default heap or to a huge-page mapping of
 * its own.
 */
#include "memory/LargePageMemory.h"

#include "memory/PageMapping.h"

std::shared_ptr<std::pmr::memory_resource> LargePageMemory::Shared() {
    static const auto memory = std::make_shared<LargePageMemory>();
    return memory;
}

void* LargePageMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes < kLargeRequest || alignment > kHugePage)
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    // The mapping starts on a 2 MB boundary, which satisfies any alignment that gets this far.
    return MapHugePages(bytes);
}

void LargePageMemory::do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) {
    // Must stay the same test as in do_allocate: it alone tells which source the block came from.
    if (bytes < kLargeRequest || alignment > kHugePage) {
        std::pmr::new_delete_resource()->deallocate(pointer, bytes, alignment);
        return;
    }
    UnmapHugePages(pointer, bytes);
}

bool LargePageMemory::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    return this == &other;
}
