#include "editor/VarnelView.h"

#include "browser/TreeDialogBar.h"
#include "editor/ScriptFont.h"
#include "editor/ScriptText.h"
#include "editor/VarnelDoc.h"
#include "language/ScriptParser.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>

CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}

CVarnelView::CVarnelView(CVarnelDoc* document, CTreeDialogBar* treeBar, QWidget* parent)
    : QPlainTextEdit(parent), m_pDocument(document), m_pTreeBar(treeBar),
      m_scriptFont(::ScriptFont()) {
    // The font first: set later, it would lay the whole document out again.
    setFont(m_scriptFont);
    setDocument(document->TextDocument());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false); // file drops go on to the main window
    m_charFormat.setFont(m_scriptFont);
    setWhatsThis(tr("The script. Verify it with the Verify button of the Tools bar; insert "
                    "statements from the Script menu, the Tools bar or the right-click menu."));
    connect(m_pTreeBar, &CTreeDialogBar::goToEntryRequested, this, &CVarnelView::OnGoToEntry);
    connect(m_pTreeBar, &CTreeDialogBar::loadInfoRequested, this, &CVarnelView::OnLoadInfo);
}

void CVarnelView::OnInitialUpdate() {
    if (m_bInitialUpdateDone)
        return;
    m_bInitialUpdateDone = true;

    setCurrentCharFormat(m_charFormat);
    moveCursor(QTextCursor::Start);
    m_pDocument->SetModifiedFlag(false);

    if (m_pDocument->IsNewDocument()) {
        m_bVerifiable = true; // users type new scripts and expect to verify them
        return;
    }
    if (QFileInfo(m_pDocument->GetPathName()).suffix() != QLatin1String("vnl")) {
        m_pTreeBar->EnableControls(false);
        m_bVerifiable = false;
        return;
    }
    ParseSilently();
    m_bVerifiable = true;
}

// Errors stay silent; the warnings of the definition tree reach the console.
void CVarnelView::ParseSilently() {
    CWaitCursor wait;
    ScriptParser parser;
    const std::string text = BeginParse(parser);
    parser.SetErrorReporting(false);
    if (!text.empty()) {
        parser.Parse(text);
        m_pTreeBar->RebuildTree();
    }
}

std::string CVarnelView::BeginParse(ScriptParser& parser) {
    parser.SetTarget(m_pTreeBar);
    m_pTreeBar->ResetForParse();
    std::string text = m_pDocument->ScriptBytes();
    moveCursor(QTextCursor::Start);
    return text;
}

int CVarnelView::CaretLine() const {
    return document()->findBlock(textCursor().selectionEnd()).blockNumber() + 1;
}

void CVarnelView::ShowCaretLine() {
    emit statusLineText(tr("Line : %1").arg(CaretLine()));
}

void CVarnelView::SelectLine(int line) {
    if (line < 1 || line > document()->blockCount())
        return; // no such line: nothing changes
    CWaitCursor wait;
    setFocus(Qt::OtherFocusReason);
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    QTextCursor caret(block);
    setTextCursor(caret);
    // Without wrapping every block is one line, so the scroll value is the first line shown.
    verticalScrollBar()->setValue(line - 1);
    ShowCaretLine();
}

void CVarnelView::InsertText(const std::string& text) {
    const QString inserted = FromScriptBytes(text);
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // Not recorded for Undo: switching undo off empties the stack, as the script
    // commands have always done.
    document()->setUndoRedoEnabled(false);
    cursor.insertText(inserted, m_charFormat);
    document()->setUndoRedoEnabled(true);
    document()->setModified(true);
    cursor.setPosition(start + static_cast<int>(inserted.size()));
    setTextCursor(cursor);
}

void CVarnelView::OnGoToEntry() {
    if (const DefinitionNode* node = m_pTreeBar->FindSelectedDefinition())
        SelectLine(node->m_nLine);
}

void CVarnelView::OnLoadInfo() {
    m_pTreeBar->LoadInfo();
}

void CVarnelView::keyPressEvent(QKeyEvent* event) {
    QPlainTextEdit::keyPressEvent(event);
    ShowCaretLine();
}

void CVarnelView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept(); // the caret stays where it is
        ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        ShowCaretLine();
}

void CVarnelView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        ShowContextMenu(viewport()->mapToGlobal(cursorRect().bottomRight()));
    // A right click has shown the menu already, on the press.
}

void CVarnelView::ShowContextMenu(const QPoint& globalPosition) {
    QMenu menu(tr("Commands"), this);
    auto add = [&](QMenu* into, CommandId id) {
        QAction* action = into->addAction(QString::fromLatin1(Command(id).caption));
        action->setStatusTip(QString::fromLatin1(Command(id).prompt));
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    };
    add(&menu, ID_ENTITY_WIZARD);
    add(&menu, ID_MODIFIER_WIZARD);
    menu.addSeparator();
    QMenu* entries = menu.addMenu(tr("Insert Blank Entry"));
    for (CommandId id : {ID_INSERT_ENTITY, ID_INSERT_CLASS, ID_INSERT_GLOBAL, ID_INSERT_NAME})
        add(entries, id);
    QMenu* statements = menu.addMenu(tr("Insert Blank Statement"));
    add(statements, ID_INSERT_ATTRIBUTE);
    add(statements, ID_INSERT_KEY);
    statements->addSeparator();
    for (CommandId id : {ID_INSERT_FLAGS, ID_INSERT_OPTIONS, ID_INSERT_FLAG_OPTION})
        add(statements, id);
    // The menu's right edge stands at the pointer.
    menu.exec(globalPosition - QPoint(menu.sizeHint().width(), 0));
}
