#pragma once

#include "language/DefinitionNode.h"

#include <cstddef>
#include <cstdint>
#include <memory_resource>

// Owns the nodes of a definition tree in one array, so that a node is named by a 32-bit index
// or by its distance from another node. Recording a definition costs no allocation of its
// own: the array is sized ahead for as many definitions as the script may hold, and when it is
// full all the same it moves to one twice as large (the links between nodes are distances,
// which moving keeps). Memory past the last node is never written, so room made ahead costs
// address space, not memory.
class NodeArena {
public:
    explicit NodeArena(std::pmr::memory_resource* memory) : m_pMemory(memory) {}
    ~NodeArena() { clear(); }
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // Adds a default node and returns its index. Nodes may move: references and pointers to
    // them do not survive it, indexes do.
    std::uint32_t Add();
    // Makes room for `nodes` in all, if the system gives it.
    void Reserve(std::size_t nodes);

    DefinitionNode& operator[](std::uint32_t index) const { return m_pNodes[index]; }
    std::uint32_t IndexOf(const DefinitionNode* node) const {
        return static_cast<std::uint32_t>(node - m_pNodes);
    }
    // The index of the parent of the node at `index` (the root's own for the root).
    std::uint32_t ParentIndex(std::uint32_t index) const {
        return index + static_cast<std::uint32_t>(m_pNodes[index].m_nParent);
    }
    std::size_t size() const { return m_size; }
    // Drops every node from `count` on and keeps the array for the nodes to come.
    void Truncate(std::uint32_t count) { m_size = count < m_size ? count : m_size; }
    void clear();

private:
    void MoveTo(std::size_t capacity);

    std::pmr::memory_resource* m_pMemory;
    DefinitionNode* m_pNodes = nullptr;
    std::size_t m_nCapacity = 0;
    std::uint32_t m_size = 0;
};
