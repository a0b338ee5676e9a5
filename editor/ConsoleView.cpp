/*
 * Gathers console text in a pending string and puts it into the widget's document in one
 * insertion. AppendLine and ShowDiagnostics add to that string and queue a flush for the next
 * event loop turn; Text and a double click flush at once, so they see what was appended just
 * before. The event handlers accept typing, clicks and input methods without passing them to the
 * base class, so the text changes through this class's own calls while the widget stays
 * scrollable.
 */
#include "editor/ConsoleView.h"

#include "language/Diagnostic.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

CConsoleView::CConsoleView(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    // QWidget deals with Tab before it calls keyPressEvent, so the focus can still leave by
    // keyboard although that handler swallows keys.
    setTabChangesFocus(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);
    setWhatsThis(tr("The console shows the errors and warnings of the last check of the "
                    "script, each with the number of the line it was found on."));
}

void CConsoleView::AppendLine(std::string_view text) {
    // Bytes of the script stand for the characters of the same value, as in the view.
    m_pending += QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // One flush is queued for a whole run of appends; further calls in the same turn just lengthen
    // m_pending.
    if (!m_bFlushQueued) {
        m_bFlushQueued = true;
        QTimer::singleShot(0, this, &CConsoleView::FlushPending);
    }
}

void CConsoleView::FlushPending() {
    // Cleared before the early return too, or a flush with nothing to show would block the
    // queueing of later ones.
    m_bFlushQueued = false;
    if (m_pending.isEmpty())
        return;
    // A cursor of its own inserts at the end wherever the view's cursor or selection stands.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(m_pending);
    m_pending.clear();
    setTextCursor(end);
    ensureCursorVisible();
}

void CConsoleView::ShowDiagnostics(const std::vector<Diagnostic>& diagnostics, bool withError) {
    for (const Diagnostic& diagnostic : diagnostics)
        if (withError || diagnostic.kind != DiagnosticKind::Error)
            AppendLine(FormatDiagnostic(diagnostic));
}

void CConsoleView::ClearConsole() {
    // Pending text goes as well, or a flush already queued would bring it back after the clear.
    // That flush then finds nothing and returns.
    m_pending.clear();
    clear();
}

QString CConsoleView::Text() {
    FlushPending();
    return toPlainText();
}

// Typing, clicking and the context menu are swallowed; wheel, scroll bars and double
// clicks keep their usual handling.
void CConsoleView::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void CConsoleView::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void CConsoleView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CConsoleView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

// The double click keeps its usual handling; a line that names a line of the script also
// asks for that line.
void CConsoleView::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    FlushPending();
    const QTextBlock line = cursorForPosition(event->position().toPoint()).block();
    if (const int number = LineNumberOf(line.text()); number > 0)
        emit lineRequested(number);
}

int CConsoleView::LineNumberOf(const QString& line) {
    static const QRegularExpression lineSuffix(QStringLiteral(":: On line (\\d{1,9})$"));
    const QRegularExpressionMatch match = lineSuffix.match(line);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

void CConsoleView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void CConsoleView::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}
