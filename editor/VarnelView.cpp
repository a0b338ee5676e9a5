#include "editor/VarnelView.h"

#include "browser/TreeDialogBar.h"
#include "dialogs/GoToLineDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/VerifyReportDlg.h"
#include "editor/CheckFeedback.h"
#include "editor/CheckMarkers.h"
#include "editor/ConsoleView.h"
#include "editor/DocumentCheck.h"
#include "editor/LanguageCommands.h"
#include "editor/LineNumberGutter.h"
#include "editor/ScriptFont.h"
#include "editor/ScriptFontSetting.h"
#include "editor/ScriptFormatting.h"
#include "editor/ScriptHighlighter.h"
#include "editor/ScriptLanguage.h"
#include "editor/ScriptViewAccessible.h"
#include "editor/VarnelDoc.h"
#include "editor/WaitCursor.h"
#include "language/ReportTexts.h"
#include "language/ScriptCheck.h"
#include "scripttext/ScriptText.h"
#include "texts/StatementTemplates.h"
#include "wizards/EntityWizardDlg.h"
#include "wizards/ModifierWizardDlg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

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
    // m_charFormat names no font: typed and inserted text is drawn in the document's font,
    // the script font, and follows it when it changes.
    connect(&ScriptFontSetting::Current(), &ScriptFontSetting::fontChanged, this,
            &CVarnelView::ApplyScriptFont);
    ScriptViewAccessible::Install(); // links in the interface, which the application installs
    setWhatsThis(tr("The script. Verify it with the Verify button of the Tools bar; insert "
                    "statements from the Script menu, the Tools bar or the right-click menu."));
    connect(m_pTreeBar, &CTreeDialogBar::goToEntryRequested, this, &CVarnelView::OnGoToEntry);
    connect(m_pTreeBar, &CTreeDialogBar::loadInfoRequested, this, &CVarnelView::OnLoadInfo);
    connect(m_pConsole, &CConsoleView::lineRequested, this, &CVarnelView::SelectLine);
    CScriptHighlighter::ForDocument(document->TextDocument())->AttachView(this);
    m_pFeedback = new CCheckFeedback(this, DocumentCheck::Of(document));
    m_pHelpOnError = new QAction(tr("Help on this error"), this);
    m_pHelpOnError->setStatusTip(tr("Open the user guide at the section of this finding"));
    connect(m_pHelpOnError, &QAction::triggered, this,
            [this] { emit errorHelpRequested(m_pHelpOnError->data().toString()); });
    connect(m_pFeedback->Check(), &DocumentCheck::checked, this, &CVarnelView::OnDocumentChecked);
    m_pLanguage = new LanguageCommands(this, document, m_charFormat);
    // The places of the name at the caret are marked once the caret rests, and again when the
    // text's new version is checked.
    m_highlightTimer.setSingleShot(true);
    m_highlightTimer.setInterval(150);
    connect(&m_highlightTimer, &QTimer::timeout, this,
            [this] { m_pFeedback->SetHighlights(m_pLanguage->HighlightsAtCaret()); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, &m_highlightTimer,
            qOverload<>(&QTimer::start));
    connect(ScriptLanguage::Of(document), &ScriptLanguage::ready, &m_highlightTimer,
            qOverload<>(&QTimer::start));
    m_pQuickFix = new QAction(tr("Quick Fix..."), this);
    m_pQuickFix->setStatusTip(tr("Offer the fixes for the error on this line"));
    connect(m_pQuickFix, &QAction::triggered, this,
            [this] { m_pLanguage->QuickFixAt(m_pQuickFix->data().toInt(), QCursor::pos()); });
    connect(m_pLanguage, &LanguageCommands::refused, this,
            [this](const QString& title, const QString& message) {
                QMessageBox::information(this, title, message);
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
    if (m_pDocument->TakeFirstShow())
        m_pDocument->SetModifiedFlag(false);

    if (m_pDocument->IsNewDocument()) {
        m_bVerifiable = true; // users type new scripts and expect to verify them
        m_pFeedback->Check()->SetVerifiable(true);
        return;
    }
    if (QFileInfo(m_pDocument->GetPathName()).suffix() != QLatin1String("vnl")) {
        m_pTreeBar->EnableControls(false);
        m_bVerifiable = false;
        return;
    }
    m_bVerifiable = true;
    m_pFeedback->Check()->SetVerifiable(true);
    ParseSilently();
}

void CVarnelView::OnDocumentReloaded() {
    if (!m_bVerifiable)
        return;
    CWaitCursor wait;
    m_pTreeBar->ResetForParse();
    m_pConsole->ClearConsole();
    if (!m_pDocument->ScriptBytes().empty())
        m_pFeedback->Check()->CheckNow(CheckOrigin::Open, this, std::string());
}

// Errors stay silent in the console, which shows the warnings of the definition tree; the
// error is collected for its marker.
void CVarnelView::ParseSilently() {
    CWaitCursor wait;
    if (!BeginParse().empty())
        m_pFeedback->Check()->CheckNow(CheckOrigin::Open, this, std::string());
}

const std::string& CVarnelView::BeginParse() {
    m_pTreeBar->ResetForParse();
    m_pConsole->ClearConsole();
    moveCursor(QTextCursor::Start);
    return m_pDocument->ScriptBytes();
}

// The window that asked for an open or Verify check shows it whole: its console gets the
// findings (the error only for Verify) and its tree starts closed. Every other result, a
// check while typing or another window's, refreshes the tree and keeps it as it was opened.
void CVarnelView::OnDocumentChecked(const CheckOutcomePtr& outcome) {
    if (outcome->requester != this) {
        m_pTreeBar->ShowResultKeepingView(outcome->result);
        return;
    }
    m_pConsole->ShowDiagnostics(outcome->result.diagnostics,
                                outcome->origin == CheckOrigin::Verify);
    m_pTreeBar->ShowResult(outcome->result);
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
    CheckOutcomePtr outcome;
    {
        CWaitCursor wait;
        const std::string gameName = m_pTreeBar->GetGameName();
        if (BeginParse().empty()) {
            QMessageBox box(QMessageBox::NoIcon, tr("Script Verification"),
                            QString::fromLatin1(report::EmptyScript), QMessageBox::Ok, this);
            box.exec();
            return;
        }
        outcome = m_pFeedback->Check()->CheckNow(CheckOrigin::Verify, this, gameName);
    }
    if (!outcome->result.accepted) {
        SelectLine(outcome->result.line);
        return;
    }
    ShowReport(outcome->result);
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

void CVarnelView::OnFormatScript() {
    if (!m_bVerifiable || isReadOnly()) {
        QMessageBox::warning(this, tr("Error"), tr("Cannot format : invalid file."));
        return;
    }
    if (!m_pFormatting) {
        m_pFormatting = new ScriptFormatting(this, m_charFormat);
        connect(m_pFormatting, &ScriptFormatting::finished, this, &CVarnelView::ShowCaretLine);
        connect(m_pFormatting, &ScriptFormatting::refused, this,
                [this](const QString& message, int line) {
                    QMessageBox::warning(this, tr("Format Script"),
                                         tr("The script was not formatted:") + "\n" + message);
                    if (line > 0)
                        SelectLine(line);
                });
    }
    m_pFormatting->Start();
}

// The language commands read the script only: they work on any script view, and change the
// text only where the text may be changed.
void CVarnelView::OnCompleteWord() {
    if (!isReadOnly())
        m_pLanguage->Complete();
}

void CVarnelView::OnGoToDefinition() {
    m_pLanguage->GoToDefinition();
}

void CVarnelView::OnFindReferences() {
    m_pLanguage->FindReferences();
}

void CVarnelView::OnRenameClass() {
    if (!isReadOnly())
        m_pLanguage->RenameClass();
}

void CVarnelView::OnQuickFix() {
    if (!isReadOnly())
        m_pLanguage->QuickFix();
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
    // An opening quote where a base class is expected offers the defined names at once.
    if (event->text() == QLatin1String("\"") && m_bVerifiable)
        m_pLanguage->Complete();
}

bool CVarnelView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_bVerifiable) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = m_pLanguage->ExplainAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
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
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier)
        m_pLanguage->GoToDefinition(); // Ctrl+click on a base class name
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

QStringList CVarnelView::FindingCodesAt(const QPoint& position) const {
    const CheckMarkers* markers = m_pFeedback->Markers();
    return markers ? markers->CodesAt(cursorForPosition(position).blockNumber() + 1)
                   : QStringList();
}

QStringList CVarnelView::FindingCodesAtCaret() const {
    const CheckMarkers* markers = m_pFeedback->Markers();
    return markers ? markers->CodesAt(textCursor().blockNumber() + 1) : QStringList();
}

// On a line with findings the shared menu gets "Help on this error" at its top while it is
// open.
void CVarnelView::ShowContextMenu(const QPoint& globalPosition) {
    if (m_pContextMenu == nullptr)
        return;
    emit contextMenuAboutToShow();
    const QStringList codes = FindingCodesAt(viewport()->mapFromGlobal(globalPosition));
    QAction* separator = nullptr;
    if (!codes.isEmpty()) {
        m_pHelpOnError->setData(codes.first());
        m_pQuickFix->setData(
            cursorForPosition(viewport()->mapFromGlobal(globalPosition)).position());
        QAction* first = m_pContextMenu->actions().value(0);
        m_pContextMenu->insertAction(first, m_pHelpOnError);
        m_pContextMenu->insertAction(first, m_pQuickFix);
        separator = m_pContextMenu->insertSeparator(first);
    }
    // The menu's right edge stands at the pointer.
    m_pContextMenu->exec(globalPosition - QPoint(m_pContextMenu->sizeHint().width(), 0));
    if (m_pContextMenu && separator) {
        m_pContextMenu->removeAction(m_pQuickFix);
        m_pContextMenu->removeAction(m_pHelpOnError);
        m_pContextMenu->removeAction(separator);
        delete separator;
    }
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

// The font chosen goes at once to every script view and to printing, and is kept for the
// next start. A list without a choice keeps the font's name and changes its size only.
void CVarnelView::OnViewOptions() {
    ScriptFontSetting& setting = ScriptFontSetting::Current();
    COptionsDlg dialog(this);
    dialog.SetChoice(setting.Name(), setting.PointSize());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.GetFontName();
    setting.Choose(name.isEmpty() ? setting.Name() : name, dialog.GetFontSize());
}

// The document, the gutter with its numbers and markers, and the colouring follow the
// view's font.
void CVarnelView::ApplyScriptFont(const QFont& font) {
    m_scriptFont = font;
    setFont(font);
    setTabStopDistance(ScriptTabStopDistance(font));
}

// Every way the start can fail gets the same box, a program that will not start included.
void CVarnelView::OnRunBrannock() {
    if (!m_launchLevelEditor || !m_launchLevelEditor()) {
        QMessageBox box(QMessageBox::NoIcon, tr("Error"), tr("Could not run Brannock"),
                        QMessageBox::Ok, this);
        box.exec();
    }
}
