#include "editor/ConsoleView.h"

#include "language/Diagnostic.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

CConsoleView::CConsoleView(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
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
    if (!m_bFlushQueued) {
        m_bFlushQueued = true;
        QTimer::singleShot(0, this, &CConsoleView::FlushPending);
    }
}

void CConsoleView::FlushPending() {
    m_bFlushQueued = false;
    if (m_pending.isEmpty())
        return;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(m_pending);
    m_pending.clear();
    setTextCursor(end);
    ensureCursorVisible();
}

void CConsoleView::ShowDiagnostics(const std::vector<Diagnostic>& diagnostics) {
    for (const Diagnostic& diagnostic : diagnostics)
        AppendLine(FormatDiagnostic(diagnostic));
}

void CConsoleView::ClearConsole() {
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

void CConsoleView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void CConsoleView::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}
