#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>
#include <unordered_map>
#include <vector>

class DefinitionTree;
struct DefinitionNode;

// Shows a definition tree under its game name: the root item, then every class and entity
// under the node of its base class, in the order they were recorded. Children lists are
// gathered only when the view asks for them, so a tree of 100,000 definitions costs
// nothing until the user opens it.
class DefinitionTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Image { RootImage, ClassImage, EntityImage };

    explicit DefinitionTreeModel(QObject* parent = nullptr);

    // Shows nothing and lets go of the tree.
    void Clear();
    // Shows `tree`, which the model keeps alive: the root item alone, closed.
    void ShowTree(std::shared_ptr<const DefinitionTree> tree);

    const DefinitionNode* NodeAt(const QModelIndex& index) const;
    QModelIndex RootIndex() const;
    QModelIndex IndexOf(const DefinitionNode* node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<const DefinitionNode*>& Children(const DefinitionNode* node) const;

    std::shared_ptr<const DefinitionTree> m_tree;
    QIcon m_images[3];
    mutable std::unordered_map<const DefinitionNode*, std::vector<const DefinitionNode*>>
        m_children;
};
