#pragma once

#include "editor/dialogs/TextSearch.h"
#include "resources/Commands.h"

#include <QMainWindow>
#include <QMap>

#include <functional>

class CChildFrame;
class CMainStatusBar;
class CRecentFileList;
class CVarnelDoc;
class CVarnelView;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

// The main window: the script windows in an MDI area, the menus, the main toolbar, the
// Tools bar and the status bar. It owns the actions, keeps the recent-file list, opens and
// saves documents, and forwards every script command to the active script view.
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
    QMdiArea* MdiArea() const { return m_pMdiArea; }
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

    QAction* MakeAction(CommandId id, std::function<void()> handler);
    QAction* MakeScriptAction(CommandId id, CommandId handlerId);
    CChildFrame* AddFrame(CVarnelDoc* document);
    void OnFrameCloseRequested(CChildFrame* frame, bool* allowed);
    void OnFrameDestroyed(CVarnelDoc* document, QObject* frame);
    bool SaveModified(CVarnelDoc* document);
    QList<CChildFrame*> FramesOf(const CVarnelDoc* document) const;
    void NumberFrames(const CVarnelDoc* document);
    void OnFileOpen();
    void OnFileClose();
    void OnWindowNew();
    void OnWindowArrange();
    void OnNextPane();
    void OnEditCommand(CommandId id);
    void OnFind(CVarnelView* view, CommandId id);
    void OnFilePrint(bool withDialog);
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnHelp();
    void OnContextHelp();
    void OnAppAbout();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateMenuBar();
    void UpdateActions();
    void UpdateWindowMenu();
    void UpdateTitle();

    QMdiArea* m_pMdiArea;
    CMainStatusBar* m_pStatusBar = nullptr;
    QToolBar* m_pMainToolBar = nullptr;
    QToolBar* m_pToolsBar = nullptr;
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

    int m_nNewDocuments = 0;
    QPrinter* m_pPrinter = nullptr; // kept for the run, so Print Setup's choices last
    FindOptions m_lastFind;         // for Find Next in a window that has not searched yet
};
