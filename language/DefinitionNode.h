#pragma once

#include "language/NodeText.h"

#include <cstdint>

// One recorded game name, class or entity. The root holds the game name; every other
// node hangs under the node of its base class, children in the order they were recorded.
// Names are views into the tree's own copies: they live as long as the tree, whatever
// becomes of the script.
struct DefinitionNode {
    NodeText m_strName;      // KEY-NAME; empty in the root
    NodeText m_strSmartName; // SMART-NAME of an entity; empty for classes and the root
    NodeText m_strGame;      // game name, root only
    int m_nLine = 0;         // line of the recording statement (root: of the game name)
    int m_nSiblingIndex = 0; // position among the parent's children
    DefinitionNode* m_pFirstChild = nullptr;
    DefinitionNode* m_pNextSibling = nullptr;
    DefinitionNode* m_pParent = nullptr;

    // The node's place in the search order of lookups (see SearchRanks): a number that
    // only grows along that order, and the neighbours in it by arena index.
    std::uint64_t m_nSearchRank = 0;
    std::uint32_t m_nRankPrevious = 0;
    std::uint32_t m_nRankNext = 0;

    bool IsEntity() const { return m_strSmartName.data() != nullptr; }
};
