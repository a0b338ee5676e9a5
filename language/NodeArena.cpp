#include "language/NodeArena.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<DefinitionNode>);
static_assert(sizeof(DefinitionNode) == 40);

namespace {
// Distances between nodes are 32-bit, and the last indexes stay free for "no node" marks.
constexpr std::size_t kMostNodes = std::size_t{1} << 31;
constexpr std::size_t kFirstCapacity = 64;
} // namespace

std::uint32_t NodeArena::Add() {
    if (m_size == m_nCapacity) {
        if (m_nCapacity >= kMostNodes)
            throw std::length_error("too many definitions");
        MoveTo(std::min(kMostNodes, std::max(kFirstCapacity, m_nCapacity * 2)));
    }
    new (&m_pNodes[m_size]) DefinitionNode;
    return m_size++;
}

// Room made ahead is a hint: a system that will not give that much address space up front
// (strict overcommit) leaves the array to grow as it fills.
void NodeArena::Reserve(std::size_t nodes) {
    if (nodes <= m_nCapacity)
        return;
    try {
        MoveTo(std::min(kMostNodes, nodes));
    } catch (const std::bad_alloc&) {
    }
}

void NodeArena::MoveTo(std::size_t capacity) {
    auto* const nodes = static_cast<DefinitionNode*>(
        m_pMemory->allocate(capacity * sizeof(DefinitionNode), alignof(DefinitionNode)));
    if (m_size != 0)
        std::memcpy(static_cast<void*>(nodes), m_pNodes, m_size * sizeof(DefinitionNode));
    if (m_pNodes)
        m_pMemory->deallocate(m_pNodes, m_nCapacity * sizeof(DefinitionNode),
                              alignof(DefinitionNode));
    m_pNodes = nodes;
    m_nCapacity = capacity;
}

void NodeArena::clear() {
    // Nodes hold nothing that needs destroying: their names belong to the tree's pool.
    if (m_pNodes)
        m_pMemory->deallocate(m_pNodes, m_nCapacity * sizeof(DefinitionNode),
                              alignof(DefinitionNode));
    m_pNodes = nullptr;
    m_nCapacity = 0;
    m_size = 0;
}
