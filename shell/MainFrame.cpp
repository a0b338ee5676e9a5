/*
 * Builds the main window and passes its commands on: files and windows to DocumentWindows, editing
 * to EditCommands, printing to PrintCommands, and script commands to the active view. Commands are
 * actions looked up by id; the Connect helpers tie them to handlers, and those that need a script
 * window are collected in m_scriptActions. When the active window changes, OnSubWindowActivated
 * switches these actions and the script menus, and refreshes the title and the findings in the
 * status bar.
 */
#include "shell/MainFrame.h"

#include "editor/CheckFeedback.h"
#include "editor/ConsoleView.h"
#include "editor/RecoveryStore.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "platform/AboutDlg.h"
#include "platform/HelpFile.h"
#include "shell/ChildFrame.h"
#include "shell/CommandActions.h"
#include "shell/DocumentWindows.h"
#include "shell/EditCommands.h"
#include "shell/MainMenus.h"
#include "shell/MainStatusBar.h"
#include "shell/PrintCommands.h"
#include "shell/RecentFileList.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QToolBar>
#include <QWhatsThis>

namespace {

const QString kCheckWhileTypingKey = QStringLiteral("Editor/CheckWhileTyping");

QIcon ImageFromStrip(const QString& strip, int index) {
    // The images lie side by side, each 16 wide and 15 high: index 2 covers x from 32 to 47.
    return QIcon(QPixmap(strip).copy(index * 16, 0, 16, 15));
}

// Swallows tooltips for the Tools bar buttons whose command has none.
class NoToolTip : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        event->accept(); // used up here: the tool bar behind must not show one either
        return true;
    }
};

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Varnel"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/hicolor/48x48/apps/varnel.png")));
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    setAcceptDrops(true);
    m_pRecentFiles = new CRecentFileList(this);
    connect(m_pRecentFiles, &CRecentFileList::openRequested, this,
            [this](const QString& path) { OpenDocumentFile(path); });
    m_pDocuments = new DocumentWindows(m_pMdiArea, m_pRecentFiles, this);
    connect(m_pDocuments, &DocumentWindows::frameAdded, this, &CMainFrame::OnFrameAdded);
    connect(m_pDocuments, &DocumentWindows::titlesChanged, this, &CMainFrame::UpdateTitle);
    // m_pStatusBar is not set yet; the lambda reads it when a message arrives, after
    // CreateStatusBar has run.
    connect(m_pDocuments, &DocumentWindows::statusMessage, this,
            [this](const QString& message) { m_pStatusBar->showMessage(message, 10000); });
    m_pPrinting = new PrintCommands(this);
    m_pEditing = new EditCommands(m_pDocuments, this);

    // Must come before the menus and tool bars, which take their actions from the m_pCommands made
    // here.
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();

    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
    // Called by hand for the start, when the area has sent no signal: it turns the script commands
    // off and needs the menus and the status bar to exist.
    OnSubWindowActivated(nullptr);
    resize(1024, 720);
}

// The windows go first, while the frame that their signals reach is still whole.
CMainFrame::~CMainFrame() {
    // Destroying the windows can change the active one, and OnSubWindowActivated would then ask
    // m_pDocuments, which is deleted just below.
    m_pMdiArea->disconnect(this);
    delete m_pDocuments;
    delete m_pMdiArea;
}

CChildFrame* CMainFrame::OnFileNew() {
    return m_pDocuments->NewDocument();
}

CChildFrame* CMainFrame::OpenDocumentFile(const QString& path) {
    return m_pDocuments->Open(path);
}

bool CMainFrame::SaveDocument(CVarnelDoc* document, bool askForName) {
    return m_pDocuments->Save(document, askForName);
}

QList<CChildFrame*> CMainFrame::Frames() const {
    return m_pDocuments->Frames();
}

CChildFrame* CMainFrame::ActiveFrame() const {
    return m_pDocuments->ActiveFrame();
}

CVarnelView* CMainFrame::ActiveView() const {
    CChildFrame* frame = ActiveFrame();
    return frame ? frame->View() : nullptr;
}

QAction* CMainFrame::Action(CommandId id) const {
    return m_pCommands->Action(id);
}

QMenu* CMainFrame::ContextMenu() const {
    return m_pMenus->ContextMenu();
}

QPrinter* CMainFrame::Printer() {
    return m_pPrinting->Printer();
}

void CMainFrame::OnFrameAdded(CChildFrame* frame) {
    CVarnelView* view = frame->View();
    view->SetContextMenu(ContextMenu());
    connect(view, &CVarnelView::statusLineText, m_pStatusBar, &CMainStatusBar::SetLinePaneText);
    CCheckFeedback* feedback = view->Feedback();
    // A new window takes the menu item's present state, since OnCheckWhileTyping reaches only the
    // windows open when it runs.
    feedback->SetCheckWhileTyping(Action(ID_VIEW_CHECK_WHILE_TYPING)->isChecked());
    connect(feedback, &CCheckFeedback::caretLineFindingsChanged, this,
            &CMainFrame::ShowCaretLineFindings);
    connect(view, &CVarnelView::errorHelpRequested, this,
            [this](const QString& code) { OpenHelpFileAt(this, code); });
}

// Several findings on one line share the one line of the message pane.
void CMainFrame::ShowCaretLineFindings(const QString& findings) {
    // Findings "A" and "B" arrive as two lines and show as "A   B". The message has no timeout: it
    // stays until another replaces it or a caret line without findings clears it.
    if (findings.isEmpty())
        m_pStatusBar->clearMessage();
    else
        m_pStatusBar->showMessage(
            QString(findings).replace(QLatin1Char('\n'), QStringLiteral("   ")));
}

// Applies to every script window and to those opened later, in this run and the next.
void CMainFrame::OnCheckWhileTyping(bool on) {
    QSettings().setValue(kCheckWhileTypingKey, on);
    for (CChildFrame* frame : Frames())
        frame->View()->Feedback()->SetCheckWhileTyping(on);
}

// `triggered` comes when an action is activated, not from setChecked, so MakeCheckable can set a
// first state without running the handler. A checkable action has already flipped by then, which
// is why the handlers that use its state read isChecked.
void CMainFrame::Connect(CommandId id, std::function<void()> handler) {
    connect(Action(id), &QAction::triggered, this, std::move(handler));
}

// Beyond connecting, this puts the action on the list that UpdateScriptCommands enables while a
// script window is active and disables otherwise, shortcut included. Commands tied through Connect
// alone stay available with no window open.
void CMainFrame::ConnectScriptCommand(CommandId id, std::function<void()> handler) {
    Connect(id, std::move(handler));
    m_scriptActions.append(Action(id));
}

void CMainFrame::ConnectViewCommand(CommandId id, void (CVarnelView::*handler)()) {
    // The view is looked up when the command runs, not when it is connected, so one connection
    // serves whichever window is active.
    ConnectScriptCommand(id, [this, handler] {
        if (CVarnelView* view = ActiveView())
            (view->*handler)();
    });
}

void CMainFrame::MakeCheckable(CommandId id, bool checked) {
    QAction* action = Action(id);
    action->setCheckable(true);
    action->setChecked(checked);
}

void CMainFrame::CreateActions() {
    m_pCommands = new CommandActions(this);
    CreateFileActions();
    CreateEditActions();
    CreateViewActions();
    CreateWindowAndHelpActions();
    CreateScriptActions();
}

void CMainFrame::CreateFileActions() {
    Connect(ID_FILE_NEW, [this] { OnFileNew(); });
    Connect(ID_FILE_OPEN, [this] { OnFileOpen(); });
    Connect(ID_FILE_PRINT_SETUP, [this] { m_pPrinting->Setup(); });
    // close() leads to closeEvent, so Exit asks about unsaved scripts just as closing the window
    // does.
    Connect(ID_APP_EXIT, [this] { close(); });
    ConnectScriptCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    ConnectScriptCommand(ID_FILE_SAVE, [this] { OnFileSave(false); });
    ConnectScriptCommand(ID_FILE_SAVE_AS, [this] { OnFileSave(true); });
    ConnectScriptCommand(ID_FILE_PRINT, [this] { OnFilePrint(true); });
    ConnectScriptCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(false); });
    ConnectScriptCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

void CMainFrame::CreateEditActions() {
    ConnectScriptCommand(ID_EDIT_UNDO, [this] { m_pEditing->Undo(); });
    ConnectScriptCommand(ID_EDIT_CUT, [this] { m_pEditing->Cut(); });
    ConnectScriptCommand(ID_EDIT_COPY, [this] { m_pEditing->Copy(); });
    ConnectScriptCommand(ID_EDIT_PASTE, [this] { m_pEditing->Paste(); });
    ConnectScriptCommand(ID_EDIT_SELECT_ALL, [this] { m_pEditing->SelectAll(); });
    ConnectScriptCommand(ID_EDIT_FIND, [this] { m_pEditing->Find(); });
    ConnectScriptCommand(ID_EDIT_REPEAT, [this] { m_pEditing->FindNext(); });
    ConnectScriptCommand(ID_EDIT_REPLACE, [this] { m_pEditing->Replace(); });
    // F6 and Shift+F6 go to the next and the previous pane, which are one and the same.
    auto* nextPane = new QAction(this);
    nextPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(nextPane, &QAction::triggered, this, &CMainFrame::OnNextPane);
    // A shortcut works only once a widget holds its action; this one is in no menu, so the main
    // window holds it.
    addAction(nextPane);
}

void CMainFrame::CreateViewActions() {
    MakeCheckable(ID_VIEW_TOOLBAR, true);
    Connect(ID_VIEW_TOOLBAR,
            [this] { m_pMainToolBar->setVisible(Action(ID_VIEW_TOOLBAR)->isChecked()); });
    MakeCheckable(ID_VIEW_STATUS_BAR, true);
    Connect(ID_VIEW_STATUS_BAR,
            [this] { m_pStatusBar->setVisible(Action(ID_VIEW_STATUS_BAR)->isChecked()); });
    // With no stored value the default `true` applies, so checking is on until the user turns it
    // off.
    MakeCheckable(ID_VIEW_CHECK_WHILE_TYPING,
                  QSettings().value(kCheckWhileTypingKey, true).toBool());
    Connect(ID_VIEW_CHECK_WHILE_TYPING,
            [this] { OnCheckWhileTyping(Action(ID_VIEW_CHECK_WHILE_TYPING)->isChecked()); });
    ConnectViewCommand(ID_VIEW_OPTIONS, &CVarnelView::OnViewOptions);
}

// F1 and Shift+F1 work without a menu item of their own.
void CMainFrame::CreateWindowAndHelpActions() {
    ConnectScriptCommand(ID_WINDOW_NEW, [this] { OnWindowNew(); });
    ConnectScriptCommand(ID_WINDOW_CASCADE, [this] { m_pMdiArea->cascadeSubWindows(); });
    ConnectScriptCommand(ID_WINDOW_TILE_HORZ, [this] { m_pMdiArea->tileSubWindows(); });
    ConnectScriptCommand(ID_WINDOW_ARRANGE, [this] { m_pDocuments->ArrangeIcons(); });
    Connect(ID_HELP_FINDER, [this] { OnHelp(); });
    Connect(ID_HELP, [this] { OnHelp(); });
    addAction(Action(ID_HELP));
    Connect(ID_CONTEXT_HELP, [this] { OnContextHelp(); });
    addAction(Action(ID_CONTEXT_HELP));
    Connect(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

void CMainFrame::CreateScriptActions() {
    ConnectViewCommand(ID_ENTITY_WIZARD, &CVarnelView::OnEntityWizard);
    ConnectViewCommand(ID_MODIFIER_WIZARD, &CVarnelView::OnModifierWizard);
    ConnectViewCommand(ID_INSERT_ENTITY, &CVarnelView::OnInsertEntity);
    ConnectViewCommand(ID_INSERT_CLASS, &CVarnelView::OnInsertClass);
    ConnectViewCommand(ID_INSERT_GLOBAL, &CVarnelView::OnInsertGlobal);
    ConnectViewCommand(ID_INSERT_NAME, &CVarnelView::OnInsertName);
    ConnectViewCommand(ID_INSERT_ATTRIBUTE, &CVarnelView::OnInsertAttribute);
    ConnectViewCommand(ID_INSERT_KEY, &CVarnelView::OnInsertKey);
    ConnectViewCommand(ID_INSERT_FLAGS, &CVarnelView::OnInsertFlags);
    ConnectViewCommand(ID_INSERT_OPTIONS, &CVarnelView::OnInsertOptions);
    ConnectViewCommand(ID_INSERT_FLAG_OPTION, &CVarnelView::OnInsertFlagOption);
    ConnectViewCommand(ID_GO_TO_LINE, &CVarnelView::OnGoToLine);
    ConnectViewCommand(ID_VERIFY, &CVarnelView::OnVerify);
    ConnectViewCommand(ID_FORMAT_SCRIPT, &CVarnelView::OnFormatScript);
    ConnectViewCommand(ID_COMPLETE_WORD, &CVarnelView::OnCompleteWord);
    ConnectViewCommand(ID_GO_TO_DEFINITION, &CVarnelView::OnGoToDefinition);
    ConnectViewCommand(ID_FIND_REFERENCES, &CVarnelView::OnFindReferences);
    ConnectViewCommand(ID_RENAME_CLASS, &CVarnelView::OnRenameClass);
    ConnectViewCommand(ID_QUICK_FIX, &CVarnelView::OnQuickFix);
    ConnectViewCommand(ID_RUN_BRANNOCK, &CVarnelView::OnRunBrannock);
}

void CMainFrame::CreateMenus() {
    m_pMenus = new MainMenus(menuBar(), *m_pCommands, m_pRecentFiles);
    menuBar()->setAccessibleName(tr("Menu bar"));
    // The window list is made afresh each time the menu opens, so opening, closing or renaming a
    // window need not touch the menu.
    connect(m_pMenus->WindowMenu(), &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowMenu);
}

// Each bar's buttons take their images from its strip, in order; 0 stands for a separator.
void CMainFrame::CreateToolBars() {
    // Must exist before the bars are built, because AddToolButton installs it on their buttons.
    m_pNoToolTip = new NoToolTip(this);
    m_pMainToolBar = AddToolBar(
        tr("Toolbar"), QStringLiteral("mainToolBar"), QStringLiteral(":/toolbar/main.png"),
        {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
         ID_FILE_PRINT, 0, ID_APP_ABOUT, ID_CONTEXT_HELP});
    setContextMenuPolicy(Qt::NoContextMenu); // View > Toolbar is the one switch for the bar

    addToolBarBreak(); // the Tools bar takes a row of its own below
    m_pToolsBar =
        AddToolBar(tr("Tools"), QStringLiteral("toolsBar"), QStringLiteral(":/toolbar/tools.png"),
                   {ID_TOOL_ENTITY_WIZARD,
                    ID_TOOL_MODIFIER_WIZARD,
                    0,
                    ID_TOOL_ENTITY,
                    ID_TOOL_CLASS,
                    ID_TOOL_GLOBAL,
                    ID_TOOL_NAME,
                    0,
                    ID_TOOL_ATTRIBUTE,
                    ID_TOOL_KEY,
                    0,
                    ID_TOOL_FLAGS,
                    ID_TOOL_OPTIONS,
                    ID_TOOL_FLAG_OPTION,
                    0,
                    ID_GO_TO_LINE,
                    0,
                    ID_VERIFY,
                    0,
                    ID_RUN_BRANNOCK});
}

QToolBar* CMainFrame::AddToolBar(const QString& title, const QString& objectName,
                                 const QString& strip, std::initializer_list<int> buttons) {
    QToolBar* bar = addToolBar(title);
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(16, 15));
    // Counts buttons only. With new, open, save, 0, cut, the cut button takes image 3 and the
    // separator none, so a button put in the middle needs its image at the same place in the
    // strip, or those after it show the wrong one.
    int image = 0;
    for (int id : buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = Action(static_cast<CommandId>(id));
        action->setIcon(ImageFromStrip(strip, image++));
        AddToolButton(bar, action);
    }
    return bar;
}

// Screen readers name a button by its text, or by its prompt when it shows only an image.
// A button whose command has no tooltip shows none: Qt would show the command's text.
void CMainFrame::AddToolButton(QToolBar* bar, QAction* action) {
    bar->addAction(action);
    // The bar makes the button inside addAction, so it can be asked for only afterwards.
    QWidget* button = bar->widgetForAction(action);
    const QString text = action->iconText();
    button->setAccessibleName(text.isEmpty() ? action->statusTip() : text);
    // The action's data must hold its command id. A command without a tooltip must have an empty
    // string there, not null, because its first character is read.
    if (!*Command(static_cast<CommandId>(action->data().toInt())).tooltip)
        button->installEventFilter(m_pNoToolTip);
}

void CMainFrame::UseRecoveryStore(RecoveryStore* store) {
    m_pDocuments->UseRecoveryStore(store);
    connect(store, &RecoveryStore::writingFailed, this, [this](const QString& reason) {
        // Without a timeout the warning stays until another message replaces it or the pane is
        // cleared; the message that writing works again goes after 5 seconds.
        m_pStatusBar->showMessage(
            tr("Unsaved text cannot be kept for recovery: %1. Varnel keeps trying.").arg(reason));
    });
    connect(store, &RecoveryStore::writingResumed, this, [this] {
        m_pStatusBar->showMessage(tr("Unsaved text is kept for recovery again."), 5000);
    });
}

void CMainFrame::CreateStatusBar() {
    m_pStatusBar = new CMainStatusBar(this);
    setStatusBar(m_pStatusBar);
}

// The window passed in is ignored and the active frame is asked instead, which lets the
// constructor pass null. The findings are shown afresh because the pane may still hold those of
// the window just left.
void CMainFrame::OnSubWindowActivated(QMdiSubWindow*) {
    UpdateScriptCommands();
    UpdateTitle();
    CVarnelView* view = ActiveView();
    ShowCaretLineFindings(view ? view->Feedback()->CaretLineFindings() : QString());
}

void CMainFrame::UpdateScriptCommands() {
    const bool script = ActiveFrame() != nullptr;
    m_pMenus->ShowScriptMenus(script);
    for (QAction* action : m_scriptActions)
        action->setEnabled(script);
}

void CMainFrame::UpdateWindowMenu() {
    QMenu* menu = m_pMenus->WindowMenu();
    // Deleting an action takes it out of its menu. The separator and entries of the last opening
    // must go first, or each opening would add the list once more.
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<CChildFrame*> windows = Frames();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(menu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        CChildFrame* window = windows[i];
        QString title = window->Caption();
        // In menu text a single & marks the access key, so `R&D.vnl` must become `R&&D.vnl` to
        // show its name as it is.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The title is filled in last, so that a %1 or %2 inside a file name is not taken for a
        // place to fill.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        action->setCheckable(true);
        action->setChecked(window == m_pMdiArea->activeSubWindow());
        // The entry holds a bare window pointer, so it must not be used after its window is gone;
        // making the list anew at each opening sees to that.
        connect(action, &QAction::triggered, this,
                [this, window] { m_pMdiArea->setActiveSubWindow(window); });
        m_windowListActions.append(action);
    }
}

void CMainFrame::UpdateTitle() {
    CChildFrame* frame = ActiveFrame();
    setWindowTitle(frame ? tr("Varnel - %1").arg(frame->Caption()) : tr("Varnel"));
}

void CMainFrame::OnFileOpen() {
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open"), QString(), tr("Varnel Files (*.vnl);;All Files (*)"));
    // Cancel gives an empty list, and nothing is opened. A chosen file that is open already only
    // has its window activated.
    for (const QString& path : paths)
        OpenDocumentFile(path);
}

// Close closes the document: all its windows, asking once to save it.
void CMainFrame::OnFileClose() {
    if (CChildFrame* active = ActiveFrame())
        m_pDocuments->CloseDocument(active->GetDocument());
}

void CMainFrame::OnFileSave(bool askForName) {
    // Save reports its own failure in a box and nothing here depends on the outcome, so the result
    // is dropped.
    if (CChildFrame* active = ActiveFrame())
        SaveDocument(active->GetDocument(), askForName);
}

void CMainFrame::OnFilePrint(bool withDialog) {
    // A view is found only through an active frame, so ActiveFrame() needs no test of its own
    // below.
    if (CVarnelView* view = ActiveView())
        m_pPrinting->Print(view, ActiveFrame()->Caption(), withDialog);
}

void CMainFrame::OnFilePrintPreview() {
    if (CVarnelView* view = ActiveView())
        m_pPrinting->Preview(view);
}

void CMainFrame::OnWindowNew() {
    if (CChildFrame* active = ActiveFrame())
        m_pDocuments->AddWindow(active->GetDocument());
}

void CMainFrame::OnNextPane() {
    CChildFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return;
    // When the focus is in neither pane, the script view gets it.
    if (frame->View()->hasFocus())
        frame->Console()->setFocus();
    else
        frame->View()->setFocus();
}

void CMainFrame::OnContextHelp() {
    QWhatsThis::enterWhatsThisMode();
}

// With the caret on a line with findings, F1 opens the guide at the first finding's section.
void CMainFrame::OnHelp() {
    if (const CVarnelView* view = ActiveView()) {
        const QStringList codes = view->FindingCodesAtCaret();
        if (!codes.isEmpty()) {
            OpenHelpFileAt(this, codes.first());
            return;
        }
    }
    // Reached with no script window or with no findings at the caret: the guide opens without a
    // section.
    OpenHelpFile(this);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // On true the script windows have been told to close already. On false none has been, though a
    // script saved on the way stays saved, and ignoring the event keeps the main window open.
    if (m_pDocuments->CloseAll())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file among the URLs is enough; dropEvent skips the others, such as a web link.
    // Unless the drag is accepted here, Qt sends no drop.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
    event->acceptProposedAction();
}
