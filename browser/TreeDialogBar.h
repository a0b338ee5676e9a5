#pragma once

#include <QWidget>

#include <memory>
#include <string>

struct CheckResult;
class DefinitionTree;
struct DefinitionNode;
class DefinitionTreeModel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The bar along the left edge of a script window: the classes and entities of the last
// check as a tree under the game name, and the Base Class Name and Game Name fields that
// the templates and wizards take as defaults. It shows a check's result; the check itself
// runs elsewhere.
class CTreeDialogBar : public QWidget {
    Q_OBJECT
public:
    explicit CTreeDialogBar(QWidget* parent = nullptr);
    ~CTreeDialogBar() override;

    bool InitTree();
    // Enables or disables the tree and both fields; labels and "X" buttons stay as they are.
    void EnableControls(bool enable);

    // Before a check: empties the tree control. The last tree's root label stays for the
    // next check (LastTree).
    void ResetForParse();
    // After a check: a game name that it recorded goes into the Game Name field, and its
    // tree is shown, the root item closed.
    void ShowResult(const CheckResult& result);
    void RebuildTree(std::shared_ptr<const DefinitionTree> tree);
    // The tree shown last, or none before the first check.
    const DefinitionTree* LastTree() const { return m_pTree.get(); }

    // The definition of the selected tree item (the root for the root item), or none.
    const DefinitionNode* FindSelectedDefinition() const;
    // Copies the selected item's name into the Base Class Name field.
    void LoadInfo();

    // The fields' current texts (read into their members first).
    std::string GetBaseClassName();
    std::string GetGameName();
    void OnClearBaseClassName();
    void OnClearGameName();

    QTreeView* TreeControl() const { return m_pTreeCtrl; }
    QLineEdit* BaseClassField() const { return m_pBaseClassField; }
    QLineEdit* GameNameField() const { return m_pGameNameField; }
    DefinitionTreeModel* Model() const { return m_pModel; }

signals:
    // The tree's context menu and its G and L keys ask the script view for these commands.
    void goToEntryRequested();
    void loadInfoRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Moves both members into the fields (false) or both fields into the members (true).
    void UpdateData(bool fromFields);
    void ShowTreeMenu(const QPoint& globalPosition);

    std::string m_strBaseClassName;
    std::string m_strGameName;
    std::shared_ptr<const DefinitionTree> m_pTree;
    QTreeView* m_pTreeCtrl = nullptr;
    DefinitionTreeModel* m_pModel = nullptr;
    QLineEdit* m_pBaseClassField = nullptr;
    QLineEdit* m_pGameNameField = nullptr;
    QPushButton* m_pClearBaseClass = nullptr;
    QPushButton* m_pClearGameName = nullptr;
};
