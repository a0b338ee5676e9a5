#pragma once

#include "language/ScriptTarget.h"

#include <QWidget>

class CConsoleView;
class DefinitionTreeModel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The bar along the left edge of a script window: the classes and entities of the last
// parse as a tree under the game name, and the Base Class Name and Game Name fields that
// the templates and wizards take as defaults. It is the target of its window's parses and
// writes their diagnostics to the window's console.
class CTreeDialogBar : public QWidget, public ScriptTarget {
    Q_OBJECT
public:
    explicit CTreeDialogBar(QWidget* parent = nullptr);
    ~CTreeDialogBar() override;

    bool InitTree();
    void SetConsole(CConsoleView* console);
    // Enables or disables the tree and both fields; labels and "X" buttons stay as they are.
    void EnableControls(bool enable);

    // Before a parse: empties the tree control, the console and the definition tree.
    void ResetForParse() override;
    // After a parse: shows the definition tree, its root item closed.
    void RebuildTree();

    // The definition of the selected tree item (the root for the root item), or none.
    const DefinitionNode* FindSelectedDefinition() const;
    // Copies the selected item's name into the Base Class Name field.
    void LoadInfo();

    // The fields' current texts (read into their members first).
    std::string GetBaseClassName();
    std::string GetGameName() override;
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
    void OnGameNameRecorded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Moves both members into the fields (false) or both fields into the members (true).
    void UpdateData(bool fromFields);
    void ShowTreeMenu(const QPoint& globalPosition);

    std::string m_strBaseClassName;
    CConsoleView* m_pConsole = nullptr;
    QTreeView* m_pTreeCtrl = nullptr;
    DefinitionTreeModel* m_pModel = nullptr;
    QLineEdit* m_pBaseClassField = nullptr;
    QLineEdit* m_pGameNameField = nullptr;
    QPushButton* m_pClearBaseClass = nullptr;
    QPushButton* m_pClearGameName = nullptr;
};
