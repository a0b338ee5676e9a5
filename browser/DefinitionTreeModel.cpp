/*
 * Presents a DefinitionTree to Qt's views as a one-column model whose single top-level row is the
 * tree's root. Each valid index carries a pointer to its node, so moving between indexes and nodes
 * needs no search. The model shares ownership of the tree, which keeps those pointers good until
 * ShowTree puts another in its place.
 */
#include "browser/DefinitionTreeModel.h"

#include "language/DefinitionTree.h"
#include "scripttext/ScriptText.h"

#include <QPixmap>

DefinitionTreeModel::DefinitionTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    const QPixmap strip(QStringLiteral(":/tree/tree_images.png"));
    // The strip holds 16-pixel squares side by side: image 2 is cut from x = 32.
    for (int image = 0; image < 3; ++image)
        m_images[image] = QIcon(strip.copy(image * 16, 0, 16, 16));
}

void DefinitionTreeModel::Clear() {
    ShowTree(nullptr);
}

void DefinitionTreeModel::ShowTree(std::shared_ptr<const DefinitionTree> tree) {
    // The reset makes views drop indexes that point into the old tree. The child lists go with it,
    // since they are keyed by node address and a new node could reuse an old one.
    beginResetModel();
    m_children.clear();
    m_tree = std::move(tree);
    endResetModel();
}

const DefinitionNode* DefinitionTreeModel::NodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<const DefinitionNode*>(index.internalPointer()) : nullptr;
}

QModelIndex DefinitionTreeModel::RootIndex() const {
    if (!m_tree)
        return {};
    return createIndex(
        0, 0, const_cast<DefinitionNode*>(static_cast<const DefinitionNode*>(&m_tree->Root())));
}

QModelIndex DefinitionTreeModel::IndexOf(const DefinitionNode* node) const {
    if (!m_tree || node == nullptr)
        return {};
    if (node == &m_tree->Root())
        return RootIndex();
    // The row comes straight from the node, so m_nSiblingIndex must match the node's place in its
    // parent's list, counted from 0.
    return createIndex(node->m_nSiblingIndex, 0, const_cast<DefinitionNode*>(node));
}

const std::vector<const DefinitionNode*>&
DefinitionTreeModel::Children(const DefinitionNode* node) const {
    // The sibling chain is walked only the first time a parent is asked for; later calls find the
    // list, even an empty one, and index() can pick a row directly.
    auto [entry, added] = m_children.try_emplace(node);
    if (added)
        for (const DefinitionNode* child = node->FirstChild(); child; child = child->NextSibling())
            entry->second.push_back(child);
    return entry->second;
}

QModelIndex DefinitionTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? RootIndex() : QModelIndex();
    const auto& children = Children(NodeAt(parent));
    if (row >= static_cast<int>(children.size()))
        return {};
    return IndexOf(children[static_cast<std::size_t>(row)]);
}

QModelIndex DefinitionTreeModel::parent(const QModelIndex& child) const {
    const DefinitionNode* node = NodeAt(child);
    // The root has no parent index; its children get the root's index as theirs.
    if (node == nullptr || node == &m_tree->Root())
        return {};
    return IndexOf(node->Parent());
}

int DefinitionTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return m_tree ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    // Counted without building the child list: a last child with index 4 means 5 rows.
    const DefinitionNode* last = NodeAt(parent)->LastChild();
    return last ? last->m_nSiblingIndex + 1 : 0;
}

int DefinitionTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool DefinitionTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return m_tree != nullptr;
    // Answers from the first child alone, without counting.
    return NodeAt(parent)->FirstChild() != nullptr;
}

QVariant DefinitionTreeModel::data(const QModelIndex& index, int role) const {
    const DefinitionNode* node = NodeAt(index);
    if (node == nullptr)
        return {};
    const bool isRoot = node == &m_tree->Root();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // The root is labelled with RootGame() in place of a node name.
        const std::string_view text = isRoot ? m_tree->RootGame() : node->m_strName;
        QString label = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        // An entity's tooltip adds its SmartName in quotes, as in: name "smart name".
        if (role == Qt::ToolTipRole && node->IsEntity())
            label += QStringLiteral(" \"%1\"").arg(QString::fromLatin1(
                node->SmartName().data(), static_cast<qsizetype>(node->SmartName().size())));
        return label;
    }
    // The root is tested first, so it gets its own image whatever kind of node it is.
    if (role == Qt::DecorationRole)
        return m_images[isRoot ? RootImage : node->IsEntity() ? EntityImage : ClassImage];
    return {};
}
