/*
 * Carries the look of a tree view over from one tree to the next. Capture walks the open items
 * from the root and turns them, and the selected item, into paths of names; Restore looks each
 * path up in the new tree and passes over those that lead nowhere. The paths own their strings, so
 * a state holds no pointer into the old tree.
 */
#include "browser/TreeViewState.h"

#include "browser/DefinitionTreeModel.h"
#include "language/DefinitionNode.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace {

// Only the open items are visited: a closed item's children have not even been gathered.
template <typename Visit>
void VisitExpanded(const QTreeView& view, const DefinitionTreeModel& model,
                   const QModelIndex& index, Visit visit) {
    // An item that is open beneath a closed one is not reached, and so not recorded.
    if (!index.isValid() || !view.isExpanded(index))
        return;
    visit(model.NodeAt(index));
    for (int row = 0, rows = model.rowCount(index); row < rows; ++row)
        VisitExpanded(view, model, model.index(row, 0, index), visit);
}

} // namespace

CTreeViewState CTreeViewState::Capture(const QTreeView& view, const DefinitionTreeModel& model) {
    CTreeViewState state;
    VisitExpanded(view, model, model.RootIndex(),
                  [&](const DefinitionNode* node) { state.m_expanded.push_back(PathOf(node)); });
    if (const QItemSelectionModel* selection = view.selectionModel()) {
        const QModelIndexList selected = selection->selectedIndexes();
        if (!selected.isEmpty())
            state.m_selected = PathOf(model.NodeAt(selected.first()));
    }
    state.m_scroll = view.verticalScrollBar()->value();
    return state;
}

void CTreeViewState::Restore(QTreeView& view, const DefinitionTreeModel& model) const {
    const QModelIndex rootIndex = model.RootIndex();
    const DefinitionNode* root = model.NodeAt(rootIndex);
    if (root == nullptr)
        return;
    for (const NamePath& path : m_expanded)
        if (const DefinitionNode* node = Find(*root, path))
            view.setExpanded(model.IndexOf(node), true);
    if (m_selected)
        if (const DefinitionNode* node = Find(*root, *m_selected))
            view.setCurrentIndex(model.IndexOf(node));
    // This comes last because setting the current item can scroll the view by itself.
    view.verticalScrollBar()->setValue(m_scroll);
}

// The climb stops below the root, so a changed root name does not matter. For root > Item > Weapon
// it collects Weapon, Item and reverses them to Item, Weapon.
CTreeViewState::NamePath CTreeViewState::PathOf(const DefinitionNode* node) {
    NamePath path;
    for (; node && node->Parent(); node = node->Parent())
        path.push_back(node->m_strName);
    std::reverse(path.begin(), path.end());
    return path;
}

// Among siblings of the same name the first one wins. An empty path gives the root.
const DefinitionNode* CTreeViewState::Find(const DefinitionNode& root, const NamePath& path) {
    const DefinitionNode* node = &root;
    for (const std::string& name : path) {
        const DefinitionNode* child = node->FirstChild();
        while (child && child->m_strName != name)
            child = child->NextSibling();
        if (child == nullptr)
            return nullptr;
        node = child;
    }
    return node;
}
