#include "language/TextPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

std::size_t TextPool::PrefixSize(std::size_t length) {
    if (length > UINT32_MAX)
        throw std::length_error("name longer than 4 GB");
    return length >= NodeText::kLongText ? 1 + sizeof(std::uint32_t) : 1;
}

// Writes the length and the bytes of `text` at `at`; returns where its bytes begin.
char* TextPool::WriteText(char* at, std::string_view text) {
    const auto length = static_cast<std::uint32_t>(text.size());
    if (length >= NodeText::kLongText) {
        std::memcpy(at, &length, sizeof length);
        at += sizeof length;
        *at++ = static_cast<char>(NodeText::kLongText);
    } else {
        *at++ = static_cast<char>(length);
    }
    std::memcpy(at, text.data(), text.size());
    return at;
}

NodeText TextPool::Store(std::string_view text) {
    if (text.empty())
        return {};
    const std::size_t needed = PrefixSize(text.size()) + text.size();
    if (needed > m_nFree)
        StartBlock(needed);
    char* const bytes = WriteText(m_pFree, text);
    m_pFree += needed;
    m_nFree -= needed;
    return NodeText::FromStored(bytes);
}

// A long second text starts with the byte 255, so that FollowingText can tell its form from
// the byte behind the first text.
NodeText TextPool::StorePair(std::string_view first, std::string_view second) {
    const bool secondLong = second.size() >= NodeText::kLongText;
    const std::size_t needed = PrefixSize(first.size()) + first.size() + (secondLong ? 1 : 0) +
                               PrefixSize(second.size()) + second.size();
    if (needed > m_nFree)
        StartBlock(needed);
    char* const bytes = WriteText(m_pFree, first);
    char* at = bytes + first.size();
    if (secondLong)
        *at++ = static_cast<char>(NodeText::kLongText);
    WriteText(at, second);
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
