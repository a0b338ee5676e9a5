#pragma once

#include <string>

// One recorded game name, class or entity. The root holds the game name; every other
// node hangs under the node of its base class, children in the order they were recorded.
struct DefinitionNode {
    std::string m_strName;      // KEY-NAME; empty in the root
    std::string m_strSmartName; // SMART-NAME of an entity; empty for classes and the root
    std::string m_strGame;      // game name, root only
    int m_nLine = 0;            // line of the recording statement (root: of the game name)
    DefinitionNode* m_pFirstChild = nullptr;
    DefinitionNode* m_pNextSibling = nullptr;

    // Bookkeeping for constant-time appends and lookups.
    DefinitionNode* m_pParent = nullptr;
    DefinitionNode* m_pLastChild = nullptr;
    int m_nDepth = 0;        // root 0, top-level definitions 1
    int m_nSiblingIndex = 0; // position among the parent's children

    bool IsEntity() const { return !m_strSmartName.empty(); }
};
