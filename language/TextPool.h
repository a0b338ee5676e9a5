#pragma once

#include "language/NodeText.h"

#include <cstddef>
#include <memory_resource>
#include <string_view>
#include <vector>

// Keeps copies of the names of a definition tree, each behind its length, packed
// into large blocks: one allocation per block instead of one per name, no padding, and no
// byte written twice. Blocks grow fourfold from 32 KB to 8 MB, so that a small tree's names
// take little and a large tree's few blocks are large enough to be given huge pages; the
// unused tail of the last block is never written.
class TextPool {
public:
    explicit TextPool(std::pmr::memory_resource* memory) : m_pMemory(memory) {}
    ~TextPool() { Clear(); }
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // A copy of `text` that lives until Clear; the empty text needs no bytes.
    NodeText Store(std::string_view text);
    // Copies of two texts, `second` right behind `first`, where NodeText::FollowingText finds
    // it; both are kept even when empty. Returns the copy of `first`.
    NodeText StorePair(std::string_view first, std::string_view second);
    void Clear();

private:
    struct Block {
        char* bytes;
        std::size_t size;
    };
    void StartBlock(std::size_t atLeast);
    static std::size_t PrefixSize(std::size_t length);
    static char* WriteText(char* at, std::string_view text);

    std::pmr::memory_resource* m_pMemory;
    std::vector<Block> m_blocks;
    char* m_pFree = nullptr;
    std::size_t m_nFree = 0;
    std::size_t m_nNextBlockSize = kFirstBlockSize;

    static constexpr std::size_t kFirstBlockSize = 32 << 10;
    static constexpr std::size_t kLargestBlockSize = 8 << 20;
};
