#pragma once

#include "language/NodeArena.h"

#include <cstdint>

// Keeps every node of a definition tree in the order in which lookups test them, as a
// linked list whose nodes carry increasing 64-bit ranks, so that "is a tested before b"
// is one comparison however deep the tree.
//
// Lookups test a sibling chain as a whole, then the chains below it, those under later
// siblings first. So all the children of a node are tested right after that node's own
// chain, and the newest child's subtree first: a node that is appended goes right behind
// its parent in the list. A node's chain is therefore tested in the order of its parent's
// rank, and within one chain the later sibling has the lower rank.
//
// Ranks are kept apart by relabelling the smallest aligned range of ranks around an
// insertion point that is sparse enough (the list-labelling scheme of Bender et al.), which
// costs amortized O(log n) per insertion and never depends on the depth of the tree.
class SearchRanks {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    static constexpr std::uint32_t kRoot = kNone - 1;

    SearchRanks(NodeArena& arena, DefinitionNode& root) : m_arena(arena), m_root(root) { Clear(); }

    // Puts the node at `index` right behind `after` (an arena index or kRoot).
    void InsertAfter(std::uint32_t after, std::uint32_t index);
    // The node right behind `index` in the order; with children, that is the newest child.
    std::uint32_t Next(std::uint32_t index) const { return At(index).m_nRankNext; }
    // Forgets every node but the root.
    void Clear();

    DefinitionNode& At(std::uint32_t index) const {
        return index == kRoot ? m_root : m_arena[index];
    }

private:
    void Spread(std::uint32_t around);

    NodeArena& m_arena;
    DefinitionNode& m_root;
};

// Whether `a` is tested before `b` when searching from the first top-level node. Both must
// be nodes below the root of one tree.
inline bool SearchesBefore(const DefinitionNode* a, const DefinitionNode* b) {
    if (a->m_pParent == b->m_pParent)
        return a->m_nSearchRank > b->m_nSearchRank; // the earlier sibling was put further back
    return a->m_pParent->m_nSearchRank < b->m_pParent->m_nSearchRank;
}
