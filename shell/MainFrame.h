#pragma once

#include "dialogs/TextSearch.h"
#include "resources/Commands.h"

#include <QMainWindow>
#include <QMap>

#include <functional>

class CChildFrame;
class CMainStatusBar;
class DocumentWindows;
class PrintCommands;
class CRecentFileList;
class CVarnelDoc;
class CVarnelView;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

// The main window: the script windows in an MDI area, the menus, the main toolbar, the
// Tools bar and the status bar. It owns the actions and the recent-file list, hands the
// file commands to its document windows and every script command to the active script view.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // File New: a new script in a new window.
    CChildFrame* OnFileNew();
    // Opens `path` in a new window, or activates its window when it is open already.
    CChildFrame* OpenDocumentFile(const QString& path);
    bool SaveDocument(CVarnelDoc* document, bool askForName);

    CChildFrame* ActiveFrame() const;
    CVarnelView* ActiveView() const;
    QList<CChildFrame*> Frames() const;
    QAction* Action(CommandId id) const { return m_actions.value(id); }
    QToolBar* MainToolBar() const { return m_pMainToolBar; }
    QToolBar* ToolsBar() const { return m_pToolsBar; }
    CMainStatusBar* StatusBar() const { return m_pStatusBar; }
    CRecentFileList* RecentFiles() const { return m_pRecentFiles; }
    // The printer of the run: Print Setup's choices last until the program ends.
    QPrinter* Printer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void AddToolButton(QToolBar* bar, CommandId id);

    QAction* MakeAction(CommandId id, std::function<void()> handler);
    QAction* MakeScriptAction(CommandId id, CommandId handlerId);
    void OnFrameAdded(CChildFrame* frame);
    void OnFileOpen();
    void OnFileClose();
    void OnWindowNew();
    void OnNextPane();
    void OnEditCommand(CommandId id);
    void OnFind(CVarnelView* view, CommandId id);
    void OnFilePrint(bool withDialog);
    void OnHelp();
    void OnContextHelp();
    void OnAppAbout();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnCheckWhileTyping(bool on);
    void ShowCaretLineFindings(const QString& findings);
    void UpdateMenuBar();
    void UpdateActions();
    void UpdateWindowMenu();
    void UpdateTitle();

    QMdiArea* m_pMdiArea;
    DocumentWindows* m_pDocuments;
    PrintCommands* m_pPrinting;
    CMainStatusBar* m_pStatusBar = nullptr;
    QToolBar* m_pMainToolBar = nullptr;
    QToolBar* m_pToolsBar = nullptr;
    QObject* m_pNoToolTip = nullptr; // swallows the tooltips of buttons whose command has none
    CRecentFileList* m_pRecentFiles;
    QMap<int, QAction*> m_actions;
    QList<QAction*> m_scriptActions; // offered only while a script window is active

    // Menu 128 while no script is open, menu 129 while a script window is active.
    QMenu* m_pFileMenuIdle = nullptr;
    QMenu* m_pViewMenuIdle = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pEditMenu = nullptr;
    QMenu* m_pScriptMenu = nullptr;
    QMenu* m_pViewMenu = nullptr;
    QMenu* m_pWindowMenu = nullptr;
    QMenu* m_pHelpMenu = nullptr;
    QList<QAction*> m_windowListActions;

    FindOptions m_lastFind; // for Find Next in a window that has not searched yet
};
