#include "editor/CheckFeedback.h"

#include "browser/TreeDialogBar.h"
#include "editor/CheckMarkers.h"
#include "editor/LineNumberGutter.h"
#include "scripttext/ScriptText.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// The character of a line's text at which its `byteColumn`th script byte lies, counting
// each character as the bytes it is saved as.
int CharacterAt(const QString& line, std::size_t byteColumn) {
    std::size_t bytes = 0;
    qsizetype at = 0;
    while (at < line.size() && bytes < byteColumn) {
        qsizetype characters = 1;
        bytes += static_cast<std::size_t>(SavedByteCount(line, at, &characters));
        at += characters;
    }
    return static_cast<int>(at);
}

QTextCursor CursorAt(QTextDocument* document, const CheckMarkers::Place& place) {
    const QTextBlock block = document->findBlockByNumber(place.line - 1);
    if (!block.isValid())
        return {};
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + CharacterAt(block.text(), place.byteColumn));
    return cursor;
}

} // namespace

CCheckFeedback::CCheckFeedback(QPlainTextEdit* view, CTreeDialogBar* treeBar,
                               CLiveChecker::OptionsProvider options)
    : QObject(view), m_pView(view), m_pTreeBar(treeBar), m_pGutter(new CLineNumberGutter(view)),
      m_pLiveChecker(new CLiveChecker(view->document(), std::move(options), this)) {
    connect(m_pLiveChecker, &CLiveChecker::checked, this, &CCheckFeedback::OnLiveCheck);
    connect(view, &QPlainTextEdit::cursorPositionChanged, this,
            &CCheckFeedback::UpdateCaretLineFindings);
}

void CCheckFeedback::ShowCheckFindings(const CheckResult& result, std::string_view script) {
    m_pOpenOrVerifyMarkers = std::make_shared<const CheckMarkers>(result.diagnostics, script);
    ShowMarkers(m_pOpenOrVerifyMarkers);
}

void CCheckFeedback::SetCheckWhileTyping(bool on) {
    if (on == m_pLiveChecker->IsEnabled())
        return;
    m_pLiveChecker->SetEnabled(on);
    if (on)
        m_pLiveChecker->CheckNow(); // the text may have changed while it was off
    else
        ShowMarkers(m_pOpenOrVerifyMarkers);
}

void CCheckFeedback::OnLiveCheck(std::shared_ptr<const LiveCheckOutcome> outcome) {
    m_pTreeBar->ShowResultKeepingView(outcome->result);
    ShowMarkers(outcome->markers);
}

void CCheckFeedback::ShowMarkers(std::shared_ptr<const CheckMarkers> markers) {
    m_pMarkers = std::move(markers);
    m_pGutter->SetMarkers(m_pMarkers);
    UnderlineError();
    UpdateCaretLineFindings();
}

// An extra selection is drawn over the text and changes nothing in the document.
void CCheckFeedback::UnderlineError() {
    CheckMarkers::Place begin;
    CheckMarkers::Place end;
    if (!m_pMarkers || !m_pMarkers->ErrorToken(&begin, &end)) {
        m_pView->setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection underline;
    underline.cursor = CursorAt(m_pView->document(), begin);
    const QTextCursor last = CursorAt(m_pView->document(), end);
    if (underline.cursor.isNull() || last.isNull()) {
        m_pView->setExtraSelections({});
        return;
    }
    underline.cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
    underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    underline.format.setUnderlineColor(QColor(0xd3, 0x2f, 0x2f));
    m_pView->setExtraSelections({underline});
}

void CCheckFeedback::UpdateCaretLineFindings() {
    const int line = m_pView->textCursor().blockNumber() + 1;
    const QString findings = m_pMarkers ? m_pMarkers->TextAt(line) : QString();
    if (findings == m_strCaretLineFindings)
        return;
    m_strCaretLineFindings = findings;
    emit caretLineFindingsChanged(findings);
}
