#include "editor/VarnelView.h"

#include "browser/TreeDialogBar.h"
#include "dialogs/GoToLineDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/VerifyReportDlg.h"
#include "editor/CheckFeedback.h"
#include "editor/ConsoleView.h"
#include "editor/LineNumberGutter.h"
#include "editor/ScriptFont.h"
#include "editor/ScriptHighlighter.h"
#include "editor/VarnelDoc.h"
#include "editor/WaitCursor.h"
#include "language/ReportTexts.h"
#include "language/ScriptCheck.h"
#include "scripttext/ScriptText.h"
#include "texts/StatementTemplates.h"
#include "wizards/EntityWizardDlg.h"
#include "wizards/ModifierWizardDlg.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>

CVarnelView::CVarnelView(CVarnelDoc* document, CTreeDialogBar* treeBar, CConsoleView* console,
                         QWidget* parent)
    : QPlainTextEdit(parent), m_pDocument(document), m_pTreeBar(treeBar), m_pConsole(console),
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
    connect(m_pConsole, &CConsoleView::lineRequested, this, &CVarnelView::SelectLine);
    CScriptHighlighter::ForDocument(document->TextDocument())->AttachView(this);
    // A script shown cut short cannot be edited, and its text on screen is not the script.
    m_pFeedback = new CCheckFeedback(this, m_pTreeBar, [this]() -> std::optional<CheckOptions> {
        if (!m_bVerifiable || m_pDocument->IsShownCut())
            return std::nullopt;
        return CheckOptionsFor();
    });
    CLineNumberGutter* gutter = m_pFeedback->Gutter();
    connect(gutter, &CLineNumberGutter::widthChanged, this,
            [this](int width) { setViewportMargins(width, 0, 0, 0); });
    setViewportMargins(gutter->width(), 0, 0, 0);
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

// Errors stay silent in the console, which shows the warnings of the definition tree; the
// error is collected for its marker.
void CVarnelView::ParseSilently() {
    CWaitCursor wait;
    const CheckOptions options = CheckOptionsFor();
    const std::string& text = BeginParse();
    if (!text.empty())
        ShowCheckResult(CheckScript(text, options), text, false);
}

CheckOptions CVarnelView::CheckOptionsFor() {
    CheckOptions options;
    options.gameNameFallback = m_pTreeBar->GetGameName();
    if (const DefinitionTree* last = m_pTreeBar->LastTree()) {
        options.previousRootGame = last->RootGame();
        options.previousRootLine = last->Root().m_nLine;
    }
    return options;
}

const std::string& CVarnelView::BeginParse() {
    m_pTreeBar->ResetForParse();
    m_pConsole->ClearConsole();
    moveCursor(QTextCursor::Start);
    return m_pDocument->ScriptBytes();
}

void CVarnelView::ShowCheckResult(const CheckResult& result, std::string_view script,
                                  bool consoleShowsError) {
    m_pConsole->ShowDiagnostics(result.diagnostics, consoleShowsError);
    m_pTreeBar->ShowResult(result);
    m_pFeedback->ShowCheckFindings(result, script);
}

// Checks the whole script. On success a report names the game and counts what was
// recorded, and the caret goes back to its line; on failure the caret goes to the failing
// line and the console's last line says what failed.
void CVarnelView::OnVerify() {
    if (!m_bVerifiable) {
        QMessageBox::warning(this, tr("Error"), tr("Cannot verify : invalid file."));
        return;
    }
    const int caretLine = CaretLine();
    CheckResult result;
    {
        CWaitCursor wait;
        const CheckOptions options = CheckOptionsFor();
        const std::string& text = BeginParse();
        if (text.empty()) {
            QMessageBox box(QMessageBox::NoIcon, tr("Script Verification"),
                            QString::fromLatin1(report::EmptyScript), QMessageBox::Ok, this);
            box.exec();
            return;
        }
        result = CheckScript(text, options);
        ShowCheckResult(result, text, true);
    }
    if (!result.accepted) {
        SelectLine(result.line);
        return;
    }
    ShowReport(result);
    SelectLine(caretLine);
}

void CVarnelView::ShowReport(const CheckResult& result) {
    CVerifyReportDlg report(this);
    report.SetMessage(FromScriptBytes(report::SuccessMessage(result.gameName)));
    report.SetSymbolCount(result.symbolCount);
    report.SetClassCount(static_cast<unsigned>(result.ClassCount()));
    report.SetEntityCount(static_cast<unsigned>(result.EntityCount()));
    report.exec();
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
    if (isReadOnly())
        return; // a script shown cut short (see CVarnelDoc::IsShownCut)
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

// A line break typed with Shift held ends the line as a plain one does: the checker counts
// it as a line end, so the gutter and the console must too.
void CVarnelView::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && event->modifiers().testFlag(Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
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

void CVarnelView::SetContextMenu(QMenu* menu) {
    m_pContextMenu = menu;
}

void CVarnelView::ShowContextMenu(const QPoint& globalPosition) {
    if (m_pContextMenu == nullptr)
        return;
    emit contextMenuAboutToShow();
    // The menu's right edge stands at the pointer.
    m_pContextMenu->exec(globalPosition - QPoint(m_pContextMenu->sizeHint().width(), 0));
}

void CVarnelView::OnInsertEntity() {
    InsertText(BlankEntity(m_pTreeBar->GetGameName(), m_pTreeBar->GetBaseClassName()));
}

void CVarnelView::OnInsertClass() {
    InsertText(BlankClass(m_pTreeBar->GetGameName(), m_pTreeBar->GetBaseClassName()));
}

void CVarnelView::OnInsertGlobal() {
    InsertText(BlankGlobal(m_pTreeBar->GetGameName()));
}

void CVarnelView::OnInsertName() {
    InsertText(BlankName(m_pTreeBar->GetGameName()));
}

void CVarnelView::OnInsertAttribute() {
    InsertText(BlankAttribute());
}

void CVarnelView::OnInsertKey() {
    InsertText(BlankKey());
}

void CVarnelView::OnInsertFlags() {
    InsertText(BlankFlags());
}

void CVarnelView::OnInsertOptions() {
    InsertText(BlankOptions());
}

void CVarnelView::OnInsertFlagOption() {
    InsertText(BlankFlagOption());
}

void CVarnelView::OnEntityWizard() {
    CEntityWizardDlg wizard(this);
    wizard.SetDefaultBaseClass(m_pTreeBar->GetBaseClassName());
    wizard.SetDefaultGame(m_pTreeBar->GetGameName());
    if (wizard.exec() == QDialog::Accepted)
        InsertText(wizard.GetResult());
}

void CVarnelView::OnModifierWizard() {
    CModifierWizardDlg wizard(this);
    if (wizard.exec() == QDialog::Accepted)
        InsertText(wizard.GetResult());
}

void CVarnelView::OnGoToLine() {
    CGoToLineDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        SelectLine(dialog.GetLineNumber());
}

// The options are offered but, as always, change nothing.
void CVarnelView::OnViewOptions() {
    COptionsDlg dialog(this);
    dialog.exec();
}

// Every way the start can fail gets the same box, a program that will not start included.
void CVarnelView::OnRunBrannock() {
    if (!m_launchLevelEditor || !m_launchLevelEditor()) {
        QMessageBox box(QMessageBox::NoIcon, tr("Error"), tr("Could not run Brannock"),
                        QMessageBox::Ok, this);
        box.exec();
    }
}
