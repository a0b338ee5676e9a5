#include "shell/MainFrame.h"

#include "dialogs/FindReplaceDlg.h"
#include "editor/CheckFeedback.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "platform/AboutDlg.h"
#include "platform/HelpFile.h"
#include "shell/ChildFrame.h"
#include "shell/DocumentWindows.h"
#include "shell/MainStatusBar.h"
#include "shell/PrintCommands.h"
#include "shell/RecentFileList.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QToolBar>
#include <QWhatsThis>

namespace {

const QString kCheckWhileTypingKey = QStringLiteral("Editor/CheckWhileTyping");

// Tools bar images, in the order of the strip.
constexpr CommandId kToolsBarImages[] = {
    ID_TOOL_ENTITY_WIZARD, ID_TOOL_MODIFIER_WIZARD, ID_TOOL_ENTITY, ID_TOOL_CLASS,  ID_TOOL_GLOBAL,
    ID_TOOL_NAME,          ID_TOOL_ATTRIBUTE,       ID_TOOL_KEY,    ID_TOOL_FLAGS,  ID_TOOL_OPTIONS,
    ID_TOOL_FLAG_OPTION,   ID_GO_TO_LINE,           ID_VERIFY,      ID_RUN_BRANNOCK};

QIcon ImageFromStrip(const QString& strip, int index) {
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
    m_pPrinting = new PrintCommands(this);

    m_pNoToolTip = new NoToolTip(this);
    CreateActions();
    CreateMenus();
    menuBar()->setAccessibleName(tr("Menu bar"));
    CreateToolBars();
    CreateStatusBar();

    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
    OnSubWindowActivated(nullptr);
    resize(1024, 720);
}

// The windows go first, while the frame that their signals reach is still whole.
CMainFrame::~CMainFrame() {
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

QPrinter* CMainFrame::Printer() {
    return m_pPrinting->Printer();
}

void CMainFrame::OnFrameAdded(CChildFrame* frame) {
    connect(frame->View(), &CVarnelView::statusLineText, m_pStatusBar,
            &CMainStatusBar::SetLinePaneText);
    CCheckFeedback* feedback = frame->View()->Feedback();
    feedback->SetCheckWhileTyping(Action(ID_VIEW_CHECK_WHILE_TYPING)->isChecked());
    // Several findings on one line share the one line of the message pane.
    connect(feedback, &CCheckFeedback::caretLineFindingsChanged, this,
            &CMainFrame::ShowCaretLineFindings);
}

// Several findings on one line share the one line of the message pane.
void CMainFrame::ShowCaretLineFindings(const QString& findings) {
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

QAction* CMainFrame::MakeAction(CommandId id, std::function<void()> handler) {
    const CommandInfo& info = Command(id);
    const QString caption = QString::fromLatin1(info.caption);
    auto* action = new QAction(caption.section(QLatin1Char('\t'), 0, 0), this);
    const QString shortcut = caption.section(QLatin1Char('\t'), 1);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    action->setStatusTip(QString::fromLatin1(info.prompt));
    action->setToolTip(QString::fromLatin1(info.tooltip));
    action->setWhatsThis(QString::fromLatin1(info.prompt));
    connect(action, &QAction::triggered, this, std::move(handler));
    m_actions.insert(id, action);
    return action;
}

// A script command runs on the active script view; the Tools bar twin runs the same.
QAction* CMainFrame::MakeScriptAction(CommandId id, CommandId handlerId) {
    QAction* action = MakeAction(id, [this, handlerId] {
        if (CVarnelView* view = ActiveView())
            view->RunCommand(handlerId);
    });
    m_scriptActions.append(action);
    return action;
}

void CMainFrame::CreateActions() {
    MakeAction(ID_FILE_NEW, [this] { OnFileNew(); });
    MakeAction(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MakeAction(ID_FILE_PRINT_SETUP, [this] { m_pPrinting->Setup(); });
    MakeAction(ID_APP_EXIT, [this] { close(); });
    m_scriptActions.append(MakeAction(ID_FILE_CLOSE, [this] { OnFileClose(); }));
    m_scriptActions.append(MakeAction(ID_FILE_SAVE, [this] {
        if (CChildFrame* frame = ActiveFrame())
            SaveDocument(frame->GetDocument(), false);
    }));
    m_scriptActions.append(MakeAction(ID_FILE_SAVE_AS, [this] {
        if (CChildFrame* frame = ActiveFrame())
            SaveDocument(frame->GetDocument(), true);
    }));
    m_scriptActions.append(MakeAction(ID_FILE_PRINT, [this] { OnFilePrint(true); }));
    m_scriptActions.append(MakeAction(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(false); }));
    m_scriptActions.append(MakeAction(ID_FILE_PRINT_PREVIEW, [this] {
        if (CVarnelView* view = ActiveView())
            m_pPrinting->Preview(view);
    }));

    for (CommandId id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL,
                         ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE})
        m_scriptActions.append(MakeAction(id, [this, id] { OnEditCommand(id); }));
    // The other keys of the edit commands, and F6 / Shift+F6 between the panes.
    Action(ID_EDIT_UNDO)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    Action(ID_EDIT_CUT)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    Action(ID_EDIT_COPY)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    Action(ID_EDIT_PASTE)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    auto* nextPane = new QAction(this);
    nextPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(nextPane, &QAction::triggered, this, &CMainFrame::OnNextPane);
    addAction(nextPane);

    QAction* toolbar = MakeAction(ID_VIEW_TOOLBAR, [this] {
        m_pMainToolBar->setVisible(Action(ID_VIEW_TOOLBAR)->isChecked());
    });
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction* statusBar = MakeAction(ID_VIEW_STATUS_BAR, [this] {
        m_pStatusBar->setVisible(Action(ID_VIEW_STATUS_BAR)->isChecked());
    });
    statusBar->setCheckable(true);
    statusBar->setChecked(true);
    QAction* checkWhileTyping = MakeAction(ID_VIEW_CHECK_WHILE_TYPING, [this] {
        OnCheckWhileTyping(Action(ID_VIEW_CHECK_WHILE_TYPING)->isChecked());
    });
    checkWhileTyping->setCheckable(true);
    checkWhileTyping->setChecked(QSettings().value(kCheckWhileTypingKey, true).toBool());

    m_scriptActions.append(MakeAction(ID_WINDOW_NEW, [this] { OnWindowNew(); }));
    m_scriptActions.append(
        MakeAction(ID_WINDOW_CASCADE, [this] { m_pMdiArea->cascadeSubWindows(); }));
    m_scriptActions.append(
        MakeAction(ID_WINDOW_TILE_HORZ, [this] { m_pMdiArea->tileSubWindows(); }));
    m_scriptActions.append(MakeAction(ID_WINDOW_ARRANGE, [this] { m_pDocuments->ArrangeIcons(); }));

    MakeAction(ID_HELP_FINDER, [this] { OnHelp(); });
    QAction* help = MakeAction(ID_HELP, [this] { OnHelp(); });
    addAction(help); // F1 works without a menu item
    QAction* contextHelp = MakeAction(ID_CONTEXT_HELP, [this] { OnContextHelp(); });
    contextHelp->setIcon(ImageFromStrip(QStringLiteral(":/toolbar/main.png"), 8));
    addAction(contextHelp);
    MakeAction(ID_APP_ABOUT, [this] { OnAppAbout(); });

    for (CommandId id :
         {ID_ENTITY_WIZARD, ID_MODIFIER_WIZARD, ID_INSERT_ENTITY, ID_INSERT_CLASS, ID_INSERT_GLOBAL,
          ID_INSERT_NAME, ID_INSERT_ATTRIBUTE, ID_INSERT_KEY, ID_INSERT_FLAGS, ID_INSERT_OPTIONS,
          ID_INSERT_FLAG_OPTION, ID_VIEW_OPTIONS})
        MakeScriptAction(id, id);
    for (CommandId id : kToolsBarImages)
        MakeScriptAction(id, Command(id).id);

    const QString mainStrip = QStringLiteral(":/toolbar/main.png");
    const CommandId mainImages[] = {ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,
                                    ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE,
                                    ID_FILE_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP};
    for (int i = 0; i < 9; ++i)
        Action(mainImages[i])->setIcon(ImageFromStrip(mainStrip, i));
    const QString toolsStrip = QStringLiteral(":/toolbar/tools.png");
    for (int i = 0; i < 14; ++i)
        Action(kToolsBarImages[i])->setIcon(ImageFromStrip(toolsStrip, i));
}

void CMainFrame::CreateMenus() {
    auto add = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(static_cast<CommandId>(id)));
        }
    };
    // While no script is open.
    m_pFileMenuIdle = new QMenu(tr("&File"), this);
    add(m_pFileMenuIdle, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, 0});
    QAction* exitSeparator = m_pFileMenuIdle->addSeparator();
    m_pFileMenuIdle->addAction(Action(ID_APP_EXIT));
    m_pRecentFiles->InsertInto(m_pFileMenuIdle, exitSeparator);
    m_pViewMenuIdle = new QMenu(tr("&View"), this);
    add(m_pViewMenuIdle, {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_CHECK_WHILE_TYPING});

    // While a script window is active.
    m_pFileMenu = new QMenu(tr("&File"), this);
    add(m_pFileMenu, {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0,
                      ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0});
    exitSeparator = m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(Action(ID_APP_EXIT));
    m_pRecentFiles->InsertInto(m_pFileMenu, exitSeparator);

    m_pEditMenu = new QMenu(tr("&Edit"), this);
    add(m_pEditMenu, {ID_EDIT_UNDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL,
                      0, ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_REPLACE});

    m_pScriptMenu = new QMenu(tr("Script"), this);
    add(m_pScriptMenu, {ID_ENTITY_WIZARD, ID_MODIFIER_WIZARD});
    QMenu* entries = m_pScriptMenu->addMenu(tr("Insert Blank Entry"));
    add(entries, {ID_INSERT_ENTITY, ID_INSERT_CLASS, ID_INSERT_GLOBAL, ID_INSERT_NAME});
    QMenu* statements = m_pScriptMenu->addMenu(tr("Insert Blank Statement"));
    add(statements, {ID_INSERT_ATTRIBUTE, ID_INSERT_KEY, 0, ID_INSERT_FLAGS, ID_INSERT_OPTIONS,
                     ID_INSERT_FLAG_OPTION});

    m_pViewMenu = new QMenu(tr("&View"), this);
    add(m_pViewMenu,
        {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_CHECK_WHILE_TYPING, 0, ID_VIEW_OPTIONS});

    m_pWindowMenu = new QMenu(tr("&Window"), this);
    add(m_pWindowMenu, {ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE});
    connect(m_pWindowMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowMenu);

    m_pHelpMenu = new QMenu(tr("&Help"), this);
    add(m_pHelpMenu, {ID_HELP_FINDER, 0, ID_APP_ABOUT});
}

void CMainFrame::CreateToolBars() {
    m_pMainToolBar = addToolBar(tr("Toolbar"));
    m_pMainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_pMainToolBar->setIconSize(QSize(16, 15));
    const int buttons[] = {ID_FILE_NEW,   ID_FILE_OPEN,
                           ID_FILE_SAVE,  0,
                           ID_EDIT_CUT,   ID_EDIT_COPY,
                           ID_EDIT_PASTE, 0,
                           ID_FILE_PRINT, 0,
                           ID_APP_ABOUT,  ID_CONTEXT_HELP};
    for (int id : buttons) {
        if (id == 0)
            m_pMainToolBar->addSeparator();
        else
            AddToolButton(m_pMainToolBar, static_cast<CommandId>(id));
    }
    setContextMenuPolicy(Qt::NoContextMenu); // View > Toolbar is the one switch for the bar

    addToolBarBreak(); // the Tools bar takes a row of its own below
    m_pToolsBar = addToolBar(tr("Tools"));
    m_pToolsBar->setObjectName(QStringLiteral("toolsBar"));
    m_pToolsBar->setIconSize(QSize(16, 15));
    const int separatorsAfter[] = {1, 5, 7, 10, 11, 12}; // indexes into the image strip
    for (int i = 0; i < 14; ++i) {
        AddToolButton(m_pToolsBar, kToolsBarImages[i]);
        if (std::find(std::begin(separatorsAfter), std::end(separatorsAfter), i) !=
            std::end(separatorsAfter))
            m_pToolsBar->addSeparator();
    }
}

// Screen readers name a button by its text, or by its prompt when it shows only an image.
// A button whose command has no tooltip shows none: Qt would show the command's text.
void CMainFrame::AddToolButton(QToolBar* bar, CommandId id) {
    QAction* action = Action(id);
    bar->addAction(action);
    QWidget* button = bar->widgetForAction(action);
    const QString text = action->iconText();
    button->setAccessibleName(text.isEmpty() ? action->statusTip() : text);
    if (!*Command(id).tooltip)
        button->installEventFilter(m_pNoToolTip);
}

void CMainFrame::CreateStatusBar() {
    m_pStatusBar = new CMainStatusBar(this);
    setStatusBar(m_pStatusBar);
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow*) {
    UpdateMenuBar();
    UpdateActions();
    UpdateTitle();
    CVarnelView* view = ActiveView();
    ShowCaretLineFindings(view ? view->Feedback()->CaretLineFindings() : QString());
}

void CMainFrame::UpdateMenuBar() {
    const bool script = ActiveFrame() != nullptr;
    menuBar()->clear();
    if (script) {
        for (QMenu* menu :
             {m_pFileMenu, m_pEditMenu, m_pScriptMenu, m_pViewMenu, m_pWindowMenu, m_pHelpMenu})
            menuBar()->addMenu(menu);
    } else {
        for (QMenu* menu : {m_pFileMenuIdle, m_pViewMenuIdle, m_pHelpMenu})
            menuBar()->addMenu(menu);
    }
}

void CMainFrame::UpdateActions() {
    const bool script = ActiveFrame() != nullptr;
    for (QAction* action : m_scriptActions)
        action->setEnabled(script);
}

void CMainFrame::UpdateWindowMenu() {
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<CChildFrame*> windows = Frames();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(m_pWindowMenu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        CChildFrame* window = windows[i];
        QString title = window->Caption();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_pWindowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        action->setCheckable(true);
        action->setChecked(window == m_pMdiArea->activeSubWindow());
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
        this, tr("Open"), QString(), QStringLiteral("Varnel Files (*.vnl);;All Files (*)"));
    for (const QString& path : paths)
        OpenDocumentFile(path);
}

// Close closes the document: all its windows, asking once to save it.
void CMainFrame::OnFileClose() {
    if (CChildFrame* active = ActiveFrame())
        m_pDocuments->CloseDocument(active->GetDocument());
}

void CMainFrame::OnFilePrint(bool withDialog) {
    if (CVarnelView* view = ActiveView())
        m_pPrinting->Print(view, ActiveFrame()->Caption(), withDialog);
}

void CMainFrame::OnWindowNew() {
    if (CChildFrame* active = ActiveFrame())
        m_pDocuments->AddWindow(active->GetDocument());
}

void CMainFrame::OnNextPane() {
    CChildFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return;
    if (frame->View()->hasFocus())
        frame->Console()->setFocus();
    else
        frame->View()->setFocus();
}

// Copy and Select All also serve the console; the other commands change text and go to
// the script view only.
void CMainFrame::OnEditCommand(CommandId id) {
    CChildFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return;
    CVarnelView* view = frame->View();
    const bool consoleFocused = frame->Console()->hasFocus();
    switch (id) {
    case ID_EDIT_UNDO: view->undo(); break;
    case ID_EDIT_CUT: view->cut(); break;
    case ID_EDIT_PASTE: view->paste(); break;
    case ID_EDIT_COPY: consoleFocused ? frame->Console()->copy() : view->copy(); break;
    case ID_EDIT_SELECT_ALL:
        consoleFocused ? frame->Console()->selectAll() : view->selectAll();
        break;
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
    case ID_EDIT_REPEAT: OnFind(view, id); break;
    default: break;
    }
}

void CMainFrame::OnContextHelp() {
    QWhatsThis::enterWhatsThisMode();
}

// Find, Replace and Find Next use one dialog per script view, which keeps its options.
void CMainFrame::OnFind(CVarnelView* view, CommandId id) {
    auto* dialog = view->findChild<CFindReplaceDlg*>();
    if (dialog == nullptr) {
        if (id == ID_EDIT_REPEAT && !m_lastFind.text.isEmpty()) {
            if (!FindNext(view, m_lastFind))
                CFindReplaceDlg::ShowCannotFind(this, m_lastFind.text);
            return;
        }
        dialog = new CFindReplaceDlg(view, view);
        connect(dialog, &QDialog::finished, this,
                [this, dialog] { m_lastFind = dialog->GetOptions(); });
    }
    if (id == ID_EDIT_FIND)
        dialog->ShowFind();
    else if (id == ID_EDIT_REPLACE)
        dialog->ShowReplace();
    else if (dialog->GetOptions().text.isEmpty())
        dialog->ShowFind();
    else
        dialog->OnFindNext();
}

void CMainFrame::OnHelp() {
    OpenHelpFile(this);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_pDocuments->CloseAll())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
    event->acceptProposedAction();
}
