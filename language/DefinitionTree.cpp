#include "language/DefinitionTree.h"

#include "language/Messages.h"

#include <vector>

std::uint32_t DefinitionTree::ByName::Hash(const std::string_view& name) {
    const std::size_t hash = std::hash<std::string_view>{}(name);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t DefinitionTree::HashChild(const ChildKey& key) {
    std::size_t hash = std::hash<std::string_view>{}(key.text);
    hash ^= reinterpret_cast<std::uintptr_t>(key.parent) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

bool DefinitionTree::AddDefinition(std::string_view name, std::string_view smartName,
                                   std::string_view baseClass, std::string_view game, int line) {
    if (name.empty() && smartName.empty() && baseClass.empty()) {
        if (game.empty())
            return false;
        RecordGameName(game, line);
        return true;
    }

    WarnIfTooLong(name, line);
    WarnIfTooLong(smartName, line);
    WarnIfTooLong(baseClass, line);
    WarnIfTooLong(game, line);

    if (m_rootNode.m_pFirstChild == nullptr && !baseClass.empty()) {
        Warn(baseClass, msg::BaseClassNotPreviouslyDefined, line);
        return false;
    }
    if (baseClass.empty()) {
        PrefetchSlots(&m_rootNode, name, {});
        if (HasChildNamed(&m_rootNode, name)) {
            Warn(name, msg::DuplicateBaseClass, line);
            return false;
        }
        AppendChild(m_rootNode, name, {}, line); // a smart name without a base is dropped
        ++m_nClassCount;
        return true;
    }

    DefinitionNode* base = FindMutable(baseClass);
    if (base)
        PrefetchSlots(base, name, smartName);
    if (base == nullptr) {
        Warn(baseClass, msg::PreviouslyUndefinedBaseClass, line);
        return false;
    }
    if (smartName.empty()) {
        if (HasChildNamed(base, name)) {
            Warn(name, msg::DuplicateBaseClass, line);
            return false;
        }
        AppendChild(*base, name, {}, line);
        ++m_nClassCount;
        return true;
    }
    if (HasChildWithSmartName(base, smartName)) {
        Warn(smartName, msg::DuplicateSmartName, line);
        return false;
    }
    AppendChild(*base, name, smartName, line);
    ++m_nEntityCount;
    return true;
}

void DefinitionTree::PrefetchSlots(const DefinitionNode* parent, std::string_view name,
                                   std::string_view smartName) const {
    m_childNames.Prefetch(ChildKey{parent, name});
    if (!smartName.empty())
        m_childSmartNames.Prefetch(ChildKey{parent, smartName});
    m_firstByName.Prefetch(name);
}

void DefinitionTree::RecordGameName(std::string_view game, int line) {
    SetRootGame(game, line);
    m_bGameNameRecorded = true;
}

void DefinitionTree::SetRootGame(std::string_view game, int line) {
    m_rootNode.m_strGame.assign(game);
    m_rootNode.m_nLine = line;
}

void DefinitionTree::WarnIfTooLong(std::string_view text, int line) {
    if (text.size() > kMaxTextLength)
        Warn(text, msg::ExceedsMaximumLength, line);
}

void DefinitionTree::Warn(std::string_view text, std::string_view suffix, int line) {
    if (m_pWarnings)
        m_pWarnings->ReportWarning(msg::Quoted(text, suffix), line, text);
}

bool DefinitionTree::HasChildNamed(const DefinitionNode* parent, std::string_view name) const {
    return m_childNames.Find(ChildKey{parent, name}) != nullptr;
}

bool DefinitionTree::HasChildWithSmartName(const DefinitionNode* parent,
                                           std::string_view smartName) const {
    return m_childSmartNames.Find(ChildKey{parent, smartName}) != nullptr;
}

void DefinitionTree::AppendChild(DefinitionNode& parent, std::string_view name,
                                 std::string_view smartName, int line) {
    std::uint32_t index = 0;
    DefinitionNode& node = m_nodes.Add(index);
    node.m_strName.assign(name);
    node.m_strSmartName.assign(smartName);
    node.m_nLine = line;
    node.m_pParent = &parent;
    node.m_nDepth = parent.m_nDepth + 1;
    if (parent.m_pLastChild) {
        node.m_nSiblingIndex = parent.m_pLastChild->m_nSiblingIndex + 1;
        parent.m_pLastChild->m_pNextSibling = &node;
    } else {
        parent.m_pFirstChild = &node;
    }
    parent.m_pLastChild = &node;

    m_childNames.FindOrInsert(index);
    if (!node.m_strSmartName.empty())
        m_childSmartNames.FindOrInsert(index);
    std::uint32_t& first = m_firstByName.FindOrInsert(index);
    if (first != index && SearchesBefore(&node, &m_nodes[first]))
        first = index;
}

DefinitionNode* DefinitionTree::FindMutable(std::string_view name) const {
    return m_firstByName.Find(name);
}

const DefinitionNode* DefinitionTree::FindDefinition(std::string_view name) const {
    return FindMutable(name);
}

const DefinitionNode* DefinitionTree::FindDefinitionFrom(const DefinitionNode* start,
                                                         std::string_view name) {
    // Each entry is a sibling chain: test the whole chain, then the chains of its
    // members' children, the last member's first.
    std::vector<const DefinitionNode*> chains;
    if (start)
        chains.push_back(start);
    while (!chains.empty()) {
        const DefinitionNode* chain = chains.back();
        chains.pop_back();
        for (const DefinitionNode* node = chain; node; node = node->m_pNextSibling)
            if (node->m_strName == name)
                return node;
        for (const DefinitionNode* node = chain; node; node = node->m_pNextSibling)
            if (node->m_pFirstChild)
                chains.push_back(node->m_pFirstChild);
    }
    return nullptr;
}

void DefinitionTree::ClearDefinitions() {
    m_firstByName.Clear();
    m_childNames.Clear();
    m_childSmartNames.Clear();
    m_rootNode.m_pFirstChild = nullptr;
    m_rootNode.m_pLastChild = nullptr;
    m_nodes.clear();
}

void DefinitionTree::ResetForParse() {
    ClearDefinitions();
    m_bGameNameRecorded = false;
    m_nClassCount = 0;
    m_nEntityCount = 0;
}

bool SearchesBefore(const DefinitionNode* a, const DefinitionNode* b) {
    if (a->m_pParent == b->m_pParent)
        return a->m_nSiblingIndex < b->m_nSiblingIndex;
    // A top-level node is tested before everything deeper, its own subtree included.
    if (a->m_nDepth == 1 || b->m_nDepth == 1)
        return a->m_nDepth == 1;

    // Lift both to the children of their deepest common ancestor.
    const DefinitionNode* x = a;
    const DefinitionNode* y = b;
    while (x->m_nDepth > y->m_nDepth)
        x = x->m_pParent;
    while (y->m_nDepth > x->m_nDepth)
        y = y->m_pParent;
    if (x == y) // one is an ancestor of the other: the ancestor is tested first
        return a->m_nDepth < b->m_nDepth;
    while (x->m_pParent != y->m_pParent) {
        x = x->m_pParent;
        y = y->m_pParent;
    }
    const bool aIsChild = x == a;
    const bool bIsChild = y == b;
    if (aIsChild != bIsChild)
        return aIsChild; // a sibling chain is tested before any subtree below it
    if (aIsChild)
        return x->m_nSiblingIndex < y->m_nSiblingIndex;
    return x->m_nSiblingIndex > y->m_nSiblingIndex; // later subtrees are searched first
}
