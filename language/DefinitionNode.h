#pragma once

#include "language/NodeText.h"

#include <cstdint>

// One recorded class or entity, or the root of the tree (see DefinitionRoot). Every node
// but the root hangs under the node of its base class, children in the order they were
// recorded.
// Names are views into the tree's own copies: they live as long as the tree, whatever
// becomes of the script.
struct alignas(64) DefinitionNode {
    NodeText m_strName;      // KEY-NAME; empty in the root
    NodeText m_strSmartName; // SMART-NAME of an entity; empty for classes and the root
    int m_nLine = 0;         // line of the recording statement (root: of the game name)
    int m_nSiblingIndex = 0; // position among the parent's children
    DefinitionNode* m_pFirstChild = nullptr;
    DefinitionNode* m_pNextSibling = nullptr;

    // Bookkeeping for constant-time appends and fast ordering of lookups.
    DefinitionNode* m_pParent = nullptr;
    DefinitionNode* m_pLastChild = nullptr;
    int m_nDepth = 0; // root 0, top-level definitions 1
    // An ancestor to skip to when climbing the tree, by arena index (see DefinitionTree):
    // the skips form a skew-binary pattern, so any ancestor is reached in O(log depth) steps.
    std::uint32_t m_nJump = 0;

    bool IsEntity() const { return m_strSmartName.data() != nullptr; }
};

// The root holds the game name, which no other node has: keeping it out of the other
// nodes makes them fill exactly one cache line.
struct DefinitionRoot : DefinitionNode {
    NodeText m_strGame;
};
