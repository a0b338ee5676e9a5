#include "language/NodeArena.h"

#include <new>
#include <stdexcept>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<DefinitionNode>);
// One node per cache line: a lookup that lands on a node waits for one line, not two.
static_assert(sizeof(DefinitionNode) == 64);

DefinitionNode& NodeArena::Add(std::uint32_t& index) {
    // The last index stays free: the tree's search order uses it as its "no node" mark.
    if (m_size >= UINT32_MAX - 2)
        throw std::length_error("too many definitions");
    const std::size_t block =
        m_size < kSmallNodes
            ? static_cast<std::size_t>(std::bit_width((m_size >> kFirstShift) + 1) - 1)
            : kSmallBlocks + (m_size - kSmallNodes) / kLargeBlockNodes;
    if (block == m_blocks.size()) {
        m_blocks.reserve(block + 1);
        m_blocks.push_back(static_cast<DefinitionNode*>(m_pMemory->allocate(
            BlockNodes(block) * sizeof(DefinitionNode), alignof(DefinitionNode))));
    }
    index = m_size++;
    return *new (&(*this)[index]) DefinitionNode;
}

void NodeArena::clear() {
    // Nodes hold nothing that needs destroying: their names belong to the tree's pool.
    for (std::size_t block = 0; block < m_blocks.size(); ++block)
        m_pMemory->deallocate(m_blocks[block], BlockNodes(block) * sizeof(DefinitionNode),
                              alignof(DefinitionNode));
    m_blocks.clear();
    m_size = 0;
}
