#pragma once

#include "resources/Commands.h"

#include <QList>
#include <QObject>

#include <initializer_list>

class CommandActions;
class CRecentFileList;
class QAction;
class QMenu;
class QMenuBar;

// The main window's one menu bar and the script view's "Commands" menu, built from the
// command actions. While no script window is active the bar offers File, View and Help with
// the items that need no script; while one is active, all six menus with all their items.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(QMenuBar* bar, const CommandActions& actions, CRecentFileList* recentFiles);

    // Shows what the bar offers while a script window is active, or while none is.
    void ShowScriptMenus(bool scriptWindowActive);

    QMenu* WindowMenu() const { return m_windowMenu; }
    // The script view's right-click menu.
    QMenu* ContextMenu() const { return m_contextMenu; }

private:
    // A run of items that a menu offers only while a script window is active. The items
    // leave the menu rather than hide: their actions stay visible on the toolbars.
    struct ScriptItems {
        QMenu* menu;
        QList<QAction*> items;
        QAction* before; // the item they stand before; null at the end
    };

    // `ids` name the items in order; 0 stands for a separator.
    QMenu* AddMenu(QMenu* menu, std::initializer_list<int> ids);
    QMenu* NewMenu(const QString& title, std::initializer_list<int> ids);
    QList<QAction*> Items(std::initializer_list<int> ids);
    void BuildFileMenu(CRecentFileList* recentFiles);
    QMenu* BuildScriptMenus(); // returns the Script menu
    void BuildViewMenu();

    QMenuBar* m_bar;
    const CommandActions& m_actions;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
    QList<QMenu*> m_scriptMenus; // shown only while a script window is active
    QList<ScriptItems> m_scriptItems;
};
