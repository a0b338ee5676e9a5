#pragma once

#include "language/DefinitionNode.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

// Owns the nodes of a definition tree in blocks, so that recording a definition costs no
// allocation of its own, nodes keep their address, and nodes can be named by a 32-bit
// index. Block memory is written only when a node is added: nothing is zero-filled ahead,
// and a block's unused tail is never touched.
//
// The first blocks double in size, so that a small script stays small; from there on every
// block is 256 KB. Blocks come one after the other from the tree's memory, so they fill its
// pages without gaps, except for the unused tail of the last block, which stays small: in
// memory handed out in 2 MB pages, a tail of 2 MB left before the names' next block could
// hold a whole page that nothing uses.
class NodeArena {
public:
    explicit NodeArena(std::pmr::memory_resource* memory) : m_pMemory(memory) {}
    ~NodeArena() { clear(); }
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // A new default node and its index.
    DefinitionNode& Add(std::uint32_t& index);

    DefinitionNode& operator[](std::uint32_t index) const {
        if (index < kSmallNodes) {
            // Small block k holds indexes [kFirst * (2^k - 1), kFirst * (2^(k+1) - 1)).
            const std::uint32_t group = (index >> kFirstShift) + 1;
            const int block = std::bit_width(group) - 1;
            const std::uint32_t blockStart = ((std::uint32_t{1} << block) - 1) << kFirstShift;
            return m_blocks[static_cast<std::size_t>(block)][index - blockStart];
        }
        const std::uint32_t large = index - kSmallNodes;
        return m_blocks[kSmallBlocks + large / kLargeBlockNodes][large % kLargeBlockNodes];
    }
    std::size_t size() const { return m_size; }
    void clear();

private:
    static constexpr int kFirstShift = 10;
    static constexpr std::size_t kSmallBlocks = 2; // 1024 and 2048 nodes
    static constexpr std::uint32_t kSmallNodes = ((1u << kSmallBlocks) - 1) << kFirstShift;
    static constexpr std::uint32_t kLargeBlockNodes = (256u << 10) / sizeof(DefinitionNode);
    static std::size_t BlockNodes(std::size_t block) {
        return block < kSmallBlocks ? std::size_t{1} << (kFirstShift + block) : kLargeBlockNodes;
    }

    std::pmr::memory_resource* m_pMemory;
    std::vector<DefinitionNode*> m_blocks;
    std::uint32_t m_size = 0;
};
