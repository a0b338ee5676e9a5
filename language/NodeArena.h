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
// block is just under 2 MB, so that blocks fill huge pages with no tail left over.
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
    static constexpr std::size_t kSmallBlocks = 4; // 1024 to 8192 nodes, all under 1 MB
    static constexpr std::uint32_t kSmallNodes = ((1u << kSmallBlocks) - 1) << kFirstShift;
    static constexpr std::uint32_t kLargeBlockNodes = (2u << 20) / sizeof(DefinitionNode);
    static std::size_t BlockNodes(std::size_t block) {
        return block < kSmallBlocks ? std::size_t{1} << (kFirstShift + block) : kLargeBlockNodes;
    }

    std::pmr::memory_resource* m_pMemory;
    std::vector<DefinitionNode*> m_blocks;
    std::uint32_t m_size = 0;
};
