#pragma once

#include <optional>
#include <string>
#include <vector>

class DefinitionTreeModel;
struct DefinitionNode;
class QTreeView;

// Which items of a class/entity tree view are open, which one is selected and how far the
// view is scrolled, with each item known by the names that lead to it from the root: so
// that the tree of a later check opens the same items wherever the same names still lead
// to an entry.
class CTreeViewState {
public:
    static CTreeViewState Capture(const QTreeView& view, const DefinitionTreeModel& model);
    void Restore(QTreeView& view, const DefinitionTreeModel& model) const;

private:
    using NamePath = std::vector<std::string>; // empty for the root

    static NamePath PathOf(const DefinitionNode* node);
    static const DefinitionNode* Find(const DefinitionNode& root, const NamePath& path);

    std::vector<NamePath> m_expanded; // every parent before its children
    std::optional<NamePath> m_selected;
    int m_scroll = 0;
};
