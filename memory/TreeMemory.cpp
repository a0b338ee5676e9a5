#include "memory/TreeMemory.h"

#include "memory/PageMapping.h"

#include <cstdint>
#include <new>

namespace {

char* AlignUp(char* at, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return reinterpret_cast<char*>((address + alignment - 1) / alignment * alignment);
}

// A tree takes about as many bytes as its script at the most; one of 256 KB fills some 60
// pages of 4 KB, and faulting those costs about as much as clearing one huge page.
constexpr std::size_t kSmallScript = std::size_t{256} << 10;

} // namespace

TreeMemory::~TreeMemory() {
    for (char* chunk : m_chunks)
        UnmapHugePages(chunk, kHugeBlock);
}

void* TreeMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment > kHugeBlock)
        throw std::bad_alloc(); // no tree asks for more than a cache line
    if (bytes >= kHugeBlock)
        return MapHugePages(bytes);
    char* at = m_free ? AlignUp(m_free, alignment) : nullptr;
    if (!at || at > m_end || bytes > static_cast<std::size_t>(m_end - at)) {
        m_chunks.reserve(m_chunks.size() + 1); // nothing throws once the chunk is mapped
        at = static_cast<char*>(MapHugePages(kHugeBlock));
        m_chunks.push_back(at);
        m_end = at + kHugeBlock;
    }
    m_free = at + bytes;
    return at;
}

void TreeMemory::do_deallocate(void* pointer, std::size_t bytes, std::size_t) {
    if (bytes >= kHugeBlock)
        UnmapHugePages(pointer, bytes);
    else if (static_cast<char*>(pointer) + bytes == m_free)
        m_free = static_cast<char*>(pointer); // the last block: its room is handed out again
}

bool TreeMemory::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    return this == &other;
}

std::shared_ptr<std::pmr::memory_resource> TreeMemoryFor(std::size_t scriptBytes) {
    if (scriptBytes < kSmallScript)
        return nullptr;
    return std::make_shared<TreeMemory>();
}
