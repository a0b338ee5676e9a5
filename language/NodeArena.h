#pragma once

#include "language/DefinitionNode.h"

#include <cstdint>
#include <memory>
#include <vector>

// Owns the nodes of a definition tree in large chunks, so that recording a definition
// costs no allocation of its own and nodes can be named by a 32-bit index.
class NodeArena {
public:
    // A new default node and its index.
    DefinitionNode& Add(std::uint32_t& index) {
        if (m_size == m_chunks.size() * kChunkSize)
            m_chunks.push_back(std::make_unique<DefinitionNode[]>(kChunkSize));
        index = m_size++;
        return (*this)[index];
    }
    DefinitionNode& operator[](std::uint32_t index) const {
        return m_chunks[index / kChunkSize][index % kChunkSize];
    }
    std::size_t size() const { return m_size; }
    void clear() {
        m_chunks.clear();
        m_size = 0;
    }

private:
    static constexpr std::uint32_t kChunkSize = 4096;
    std::vector<std::unique_ptr<DefinitionNode[]>> m_chunks;
    std::uint32_t m_size = 0;
};
