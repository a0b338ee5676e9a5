#pragma once

#include "language/DefinitionNode.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

// Owns the nodes of a definition tree in blocks that double in size, so that recording a
// definition costs no allocation of its own, nodes keep their address, and nodes can be named
// by a 32-bit index. Block memory is written only when a node is added: nothing is
// zero-filled ahead, and a block's unused tail is never touched.
class NodeArena {
public:
    explicit NodeArena(std::pmr::memory_resource* memory) : m_pMemory(memory) {}
    ~NodeArena() { clear(); }
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // A new default node and its index.
    DefinitionNode& Add(std::uint32_t& index);

    // Block k holds indexes [kFirst * (2^k - 1), kFirst * (2^(k+1) - 1)).
    DefinitionNode& operator[](std::uint32_t index) const {
        const std::uint32_t group = (index >> kFirstShift) + 1;
        const int block = std::bit_width(group) - 1;
        const std::uint32_t blockStart = ((std::uint32_t{1} << block) - 1) << kFirstShift;
        return m_blocks[static_cast<std::size_t>(block)][index - blockStart];
    }
    std::size_t size() const { return m_size; }
    void clear();

private:
    static constexpr int kFirstShift = 10;
    static std::size_t BlockNodes(std::size_t block) {
        return std::size_t{1} << (kFirstShift + block);
    }

    std::pmr::memory_resource* m_pMemory;
    std::vector<DefinitionNode*> m_blocks;
    std::uint32_t m_size = 0;
};
