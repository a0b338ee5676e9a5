#pragma once

#include "language/NodeText.h"

#include <cstdint>

// One recorded class or entity, or the root of the tree. Every node but the root hangs under
// the node of its base class, children in the order they were recorded.
//
// All nodes of a tree, the root first, lie in one array, and a node names its neighbours by
// their distance from it in that array: 40 bytes a node instead of 64 with pointers, and the
// array may move as a whole while the tree grows without a link changing. A distance of 0
// means "none" (no node links to itself).
//
// Names are views into the tree's own copies: they live as long as the tree, whatever becomes
// of the script. An entity's smart name is stored right behind its name.
struct DefinitionNode {
    NodeText m_strName;      // KEY-NAME; empty in the root
    int m_nLine = 0;         // line of the recording statement (root: of the game name)
    int m_nSiblingIndex = 0; // position among the parent's children
    std::int32_t m_nParent = 0;
    std::int32_t m_nFirstChild = 0;
    std::int32_t m_nNextSibling = 0;
    std::int32_t m_nLastChild = 0;
    std::uint32_t m_nDepth : 31 = 0; // root 0, top-level definitions 1
    std::uint32_t m_bEntity : 1 = 0;
    // An ancestor to skip to when climbing the tree (see DefinitionTree): the skips form a
    // skew-binary pattern, so any ancestor is reached in O(log depth) steps. The root's is 0.
    std::int32_t m_nJump = 0;

    bool IsEntity() const { return m_bEntity; }
    NodeText SmartName() const {
        return m_bEntity ? NodeText::FollowingText(m_strName) : NodeText{};
    }
    int Depth() const { return static_cast<int>(m_nDepth); }

    const DefinitionNode* Parent() const { return Linked(m_nParent); }
    const DefinitionNode* FirstChild() const { return Linked(m_nFirstChild); }
    const DefinitionNode* NextSibling() const { return Linked(m_nNextSibling); }
    const DefinitionNode* LastChild() const { return Linked(m_nLastChild); }
    const DefinitionNode* Jump() const { return this + m_nJump; }
    DefinitionNode* Parent() { return Linked(m_nParent); }
    DefinitionNode* LastChild() { return Linked(m_nLastChild); }

    // The distance that links this node to `other`, both in one array.
    std::int32_t DistanceTo(const DefinitionNode* other) const {
        return static_cast<std::int32_t>(other - this);
    }

private:
    const DefinitionNode* Linked(std::int32_t distance) const {
        return distance ? this + distance : nullptr;
    }
    DefinitionNode* Linked(std::int32_t distance) { return distance ? this + distance : nullptr; }
};
