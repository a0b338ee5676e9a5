#pragma once

#include "resources/Commands.h"

#include <QMainWindow>

#include <functional>
#include <initializer_list>

class CChildFrame;
class CMainStatusBar;
class CommandActions;
class CRecentFileList;
class CVarnelDoc;
class CVarnelView;
class DocumentWindows;
class EditCommands;
class MainMenus;
class PrintCommands;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;
class RecoveryStore;

// The main window: the script windows in an MDI area, the menus, the main toolbar, the
// Tools bar and the status bar. It owns the command actions and the recent-file list, hands
// the file commands to its document windows and every script command to the active script
// view. The script commands are enabled exactly while a script window is active.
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
    // The action of a command, by either of its identifiers.
    QAction* Action(CommandId id) const;
    QToolBar* MainToolBar() const { return m_pMainToolBar; }
    QToolBar* ToolsBar() const { return m_pToolsBar; }
    CMainStatusBar* StatusBar() const { return m_pStatusBar; }
    CRecentFileList* RecentFiles() const { return m_pRecentFiles; }
    DocumentWindows* Documents() const { return m_pDocuments; }
    // Every modified document keeps a recovery copy in `store` from now on; the status bar
    // says when copies cannot be written.
    void UseRecoveryStore(RecoveryStore* store);
    // The script view's right-click menu.
    QMenu* ContextMenu() const;
    // The printer of the run: Print Setup's choices last until the program ends.
    QPrinter* Printer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateFileActions();
    void CreateEditActions();
    void CreateViewActions();
    void CreateWindowAndHelpActions();
    void CreateScriptActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    QToolBar* AddToolBar(const QString& title, const QString& objectName, const QString& strip,
                         std::initializer_list<int> buttons);
    void AddToolButton(QToolBar* bar, QAction* action);

    void Connect(CommandId id, std::function<void()> handler);
    // A command that needs a script window: disabled while none is active.
    void ConnectScriptCommand(CommandId id, std::function<void()> handler);
    // A command of the script view, run on the active one.
    void ConnectViewCommand(CommandId id, void (CVarnelView::*handler)());
    void MakeCheckable(CommandId id, bool checked);

    void OnFrameAdded(CChildFrame* frame);
    void OnFileOpen();
    void OnFileClose();
    void OnFileSave(bool askForName);
    void OnFilePrint(bool withDialog);
    void OnFilePrintPreview();
    void OnWindowNew();
    void OnNextPane();
    void OnHelp();
    void OnContextHelp();
    void OnAppAbout();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnCheckWhileTyping(bool on);
    void ShowCaretLineFindings(const QString& findings);
    void UpdateScriptCommands();
    void UpdateWindowMenu();
    void UpdateTitle();

    QMdiArea* m_pMdiArea;
    DocumentWindows* m_pDocuments;
    PrintCommands* m_pPrinting;
    EditCommands* m_pEditing;
    CommandActions* m_pCommands = nullptr;
    MainMenus* m_pMenus = nullptr;
    CMainStatusBar* m_pStatusBar = nullptr;
    QToolBar* m_pMainToolBar = nullptr;
    QToolBar* m_pToolsBar = nullptr;
    QObject* m_pNoToolTip = nullptr; // swallows the tooltips of buttons whose command has none
    CRecentFileList* m_pRecentFiles;
    QList<QAction*> m_scriptActions; // enabled only while a script window is active
    QList<QAction*> m_windowListActions;
};
