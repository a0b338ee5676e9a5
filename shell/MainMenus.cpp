/*
 * Builds the menu bar and the script view's context menu from the shared command actions, and
 * adapts them to whether a script window is active. The constructor creates the menus in the order
 * they stand on the bar and records what depends on a script window: whole menus in one list, runs
 * of items within File and View in another. ShowScriptMenus then shows or hides the first and
 * inserts or removes the second. The recorded runs are in no menu until its first call with true.
 */
#include "shell/MainMenus.h"

#include "shell/CommandActions.h"
#include "shell/RecentFileList.h"
#include "shell/TextMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainMenus::MainMenus(QMenuBar* bar, const CommandActions& actions, CRecentFileList* recentFiles)
    : QObject(bar), m_bar(bar), m_actions(actions) {
    BuildFileMenu(recentFiles);
    QMenu* edit = NewMenu(tr("&Edit"),
                          {ID_EDIT_UNDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                           ID_EDIT_SELECT_ALL, 0, ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE});
    QMenu* script = BuildScriptMenus();
    BuildViewMenu();
    m_windowMenu = NewMenu(
        tr("&Window"), {ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE});
    NewMenu(tr("&Help"), {ID_HELP_FINDER, 0, ID_APP_ABOUT});
    m_scriptMenus = {edit, script, m_windowMenu};
}

void MainMenus::ShowScriptMenus(bool scriptWindowActive) {
    for (QMenu* menu : m_scriptMenus)
        menu->menuAction()->setVisible(scriptWindowActive);
    for (const ScriptItems& run : m_scriptItems) {
        if (scriptWindowActive) {
            // Inserting an action that is already in the menu moves it rather than doubling it, so
            // repeated calls with true do no harm. A null `before` appends at the end.
            run.menu->insertActions(run.before, run.items);
        } else {
            for (QAction* item : run.items)
                run.menu->removeAction(item);
        }
    }
}

// Turns identifiers into actions, with 0 standing for a separator. Command actions are shared with
// the other places that show them; each separator is new and belongs to this object, so it
// survives being taken out of a menu.
QList<QAction*> MainMenus::Items(std::initializer_list<int> ids) {
    QList<QAction*> items;
    for (int id : ids) {
        if (id != 0) {
            items.append(m_actions.Action(static_cast<CommandId>(id)));
            continue;
        }
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        items.append(separator);
    }
    return items;
}

QMenu* MainMenus::AddMenu(QMenu* menu, std::initializer_list<int> ids) {
    menu->addActions(Items(ids));
    return menu;
}

QMenu* MainMenus::NewMenu(const QString& title, std::initializer_list<int> ids) {
    return AddMenu(m_bar->addMenu(title), ids);
}

// The recent files stand between two separators, above Exit.
void MainMenus::BuildFileMenu(CRecentFileList* recentFiles) {
    // The closing 0 makes the upper of the two separators, and exitSeparator is the lower one.
    QMenu* file = NewMenu(tr("&File"), {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, 0});
    QAction* exitSeparator = file->addSeparator();
    file->addAction(m_actions.Action(ID_APP_EXIT));
    recentFiles->InsertInto(file, exitSeparator);
    // Recorded only, not added. Print Setup is the anchor, so with a script window the menu runs
    // New, Open, Close, Save and so on up to Print Preview, then Print Setup.
    m_scriptItems.append({file,
                          Items({ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_FILE_PRINT,
                                 ID_FILE_PRINT_PREVIEW}),
                          m_actions.Action(ID_FILE_PRINT_SETUP)});
}

// The Script menu and the context menu share their two submenus. Their commands are those
// of the Tools bar, whose images they do not show.
QMenu* MainMenus::BuildScriptMenus() {
    // QMenu::addMenu does not take ownership of a menu passed to it, so the menu bar is made the
    // parent. That also lets one submenu hang in two menus.
    QMenu* entries = AddMenu(new TextMenu(tr("Insert Blank Entry"), m_bar),
                             {ID_INSERT_ENTITY, ID_INSERT_CLASS, ID_INSERT_GLOBAL, ID_INSERT_NAME});
    QMenu* statements = AddMenu(new TextMenu(tr("Insert Blank Statement"), m_bar),
                                {ID_INSERT_ATTRIBUTE, ID_INSERT_KEY, 0, ID_INSERT_FLAGS,
                                 ID_INSERT_OPTIONS, ID_INSERT_FLAG_OPTION});

    QMenu* script =
        AddMenu(new TextMenu(tr("Script"), m_bar), {ID_ENTITY_WIZARD, ID_MODIFIER_WIZARD});
    script->addMenu(entries);
    script->addMenu(statements);
    script->addSeparator();
    for (CommandId id :
         {ID_COMPLETE_WORD, ID_GO_TO_DEFINITION, ID_FIND_REFERENCES, ID_RENAME_CLASS, ID_QUICK_FIX})
        script->addAction(m_actions.Action(id));
    script->addSeparator();
    script->addAction(m_actions.Action(ID_FORMAT_SCRIPT));
    m_bar->addMenu(script);

    m_contextMenu =
        AddMenu(new TextMenu(tr("Commands"), m_bar), {ID_ENTITY_WIZARD, ID_MODIFIER_WIZARD, 0});
    m_contextMenu->addMenu(entries);
    m_contextMenu->addMenu(statements);
    return script;
}

void MainMenus::BuildViewMenu() {
    QMenu* view =
        NewMenu(tr("&View"), {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_CHECK_WHILE_TYPING});
    // The separator is part of the run, so it comes and goes with Options and never ends the menu
    // alone.
    m_scriptItems.append({view, Items({0, ID_VIEW_OPTIONS}), nullptr});
}
