#include "editor/CheckFeedback.h"

#include "editor/CheckMarkers.h"
#include "editor/DocumentCheck.h"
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

CCheckFeedback::CCheckFeedback(QPlainTextEdit* view, DocumentCheck* check)
    : QObject(view), m_view(view), m_check(check), m_gutter(new CLineNumberGutter(view)) {
    connect(check, &DocumentCheck::checked, this, &CCheckFeedback::OnChecked);
    connect(check, &DocumentCheck::checkWhileTypingChanged, this,
            &CCheckFeedback::OnCheckWhileTypingChanged);
    connect(view, &QPlainTextEdit::cursorPositionChanged, this,
            &CCheckFeedback::UpdateCaretLineFindings);
    // Only the underlines near the lines on screen are drawn, so scrolling brings the others.
    connect(view, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int scrolled) {
        if (scrolled != 0)
            UnderlineError();
    });
    if (const CheckOutcomePtr last = check->Last())
        ShowMarkers(last->markers); // a new window on a document checked before
}

void CCheckFeedback::SetCheckWhileTyping(bool on) {
    m_check->SetCheckWhileTyping(on);
}

bool CCheckFeedback::IsCheckingWhileTyping() const {
    return m_check->IsCheckingWhileTyping();
}

void CCheckFeedback::OnChecked(const CheckOutcomePtr& outcome) {
    ShowMarkers(outcome->markers);
}

void CCheckFeedback::OnCheckWhileTypingChanged(bool on) {
    if (on)
        return; // the check that turning it on starts brings the markers
    const CheckOutcomePtr openOrVerify = m_check->LastOpenOrVerify();
    ShowMarkers(openOrVerify ? openOrVerify->markers : nullptr);
}

void CCheckFeedback::ShowMarkers(std::shared_ptr<const CheckMarkers> markers) {
    m_markers = std::move(markers);
    m_gutter->SetMarkers(m_markers);
    UnderlineError();
    UpdateCaretLineFindings();
}

// Extra selections are drawn over the text and change nothing in the document. Each costs
// the layout of its line, so of a check's many errors only those within a screen of the
// lines shown are underlined.
void CCheckFeedback::UnderlineError() {
    QList<QTextEdit::ExtraSelection> underlines;
    if (m_markers) {
        const int firstShown = m_view->cursorForPosition(QPoint(0, 0)).blockNumber() + 1;
        const int lastShown =
            m_view->cursorForPosition(QPoint(0, m_view->viewport()->height())).blockNumber() + 1;
        const int margin = lastShown - firstShown + 1;
        for (const CheckMarkers::TokenRange& token :
             m_markers->ErrorTokensBetween(firstShown - margin, lastShown + margin)) {
            QTextEdit::ExtraSelection underline;
            underline.cursor = CursorAt(m_view->document(), token.begin);
            const QTextCursor last = CursorAt(m_view->document(), token.end);
            if (underline.cursor.isNull() || last.isNull())
                continue;
            underline.cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
            underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            underline.format.setUnderlineColor(QColor(0xd3, 0x2f, 0x2f));
            underlines.append(underline);
        }
    }
    m_view->setExtraSelections(m_highlights + underlines);
}

void CCheckFeedback::SetHighlights(const std::vector<std::pair<int, int>>& places) {
    QList<QTextEdit::ExtraSelection> highlights;
    QColor background = m_view->palette().color(QPalette::Highlight);
    background.setAlpha(70); // the text's own colours show through, on light and dark alike
    for (const auto& [begin, end] : places) {
        QTextEdit::ExtraSelection highlight;
        highlight.cursor = QTextCursor(m_view->document());
        highlight.cursor.setPosition(begin);
        highlight.cursor.setPosition(end, QTextCursor::KeepAnchor);
        highlight.format.setBackground(background);
        highlights.append(highlight);
    }
    if (highlights.isEmpty() && m_highlights.isEmpty())
        return;
    m_highlights = highlights;
    UnderlineError();
}

void CCheckFeedback::UpdateCaretLineFindings() {
    const int line = m_view->textCursor().blockNumber() + 1;
    const QString findings = m_markers ? m_markers->TextAt(line) : QString();
    if (findings == m_caretLineFindings)
        return;
    m_caretLineFindings = findings;
    emit caretLineFindingsChanged(findings);
}
