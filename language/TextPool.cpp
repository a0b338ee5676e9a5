#include "language/TextPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

NodeText TextPool::Store(std::string_view text) {
    if (text.empty())
        return {};
    if (text.size() > UINT32_MAX)
        throw std::length_error("name longer than 4 GB");
    const std::uint32_t length = static_cast<std::uint32_t>(text.size());
    const bool isLong = length >= NodeText::kLongText;
    const std::size_t prefix = isLong ? 1 + sizeof length : 1;
    const std::size_t needed = prefix + text.size();
    if (needed > m_nFree)
        StartBlock(needed);
    if (isLong) {
        std::memcpy(m_pFree, &length, sizeof length);
        m_pFree[sizeof length] = static_cast<char>(NodeText::kLongText);
    } else {
        m_pFree[0] = static_cast<char>(length);
    }
    char* const bytes = m_pFree + prefix;
    std::memcpy(bytes, text.data(), text.size());
    m_pFree += needed;
    m_nFree -= needed;
    return NodeText::FromStored(bytes);
}

// Blocks grow with the tree, so a small script stays small and a large one makes few
// allocations; a name larger than a block gets one of its own.
void TextPool::StartBlock(std::size_t atLeast) {
    const std::size_t size = std::max(atLeast, m_nNextBlockSize);
    m_nNextBlockSize = std::min(m_nNextBlockSize * 4, kLargestBlockSize);
    m_blocks.reserve(m_blocks.size() + 1); // nothing can throw once the block is taken
    char* const bytes = static_cast<char*>(m_pMemory->allocate(size, 1));
    m_blocks.push_back({bytes, size});
    m_pFree = bytes;
    m_nFree = size;
}

void TextPool::Clear() {
    for (const Block& block : m_blocks)
        m_pMemory->deallocate(block.bytes, block.size, 1);
    m_blocks.clear();
    m_pFree = nullptr;
    m_nFree = 0;
    m_nNextBlockSize = kFirstBlockSize;
}
