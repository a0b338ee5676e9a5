#pragma once

#include <QPlainTextEdit>

#include <string_view>
#include <vector>

struct Diagnostic;

// The message console under a script: the diagnostics of the last parse, white on black.
// The user can scroll and read it but not type, click a caret into it or open a menu.
// Appends are collected and shown together, so that a parse with many thousand warnings
// costs one layout instead of one per line; Text() and the next event loop turn show them.
class CConsoleView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CConsoleView(QWidget* parent = nullptr);

    // Appends `text` at the end and scrolls it into view. LF ends a line.
    void AppendLine(std::string_view text);
    void ClearConsole();
    // Appends one line per diagnostic, in order; the error that ended a check only when
    // `withError`.
    void ShowDiagnostics(const std::vector<Diagnostic>& diagnostics, bool withError);
    // Everything appended so far, as shown.
    QString Text();
    // N for a console line that ends in ":: On line N", else 0.
    static int LineNumberOf(const QString& line);

signals:
    // A line that ends in ":: On line N" was double-clicked.
    void lineRequested(int line);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void FlushPending();

    QString m_pending;
    bool m_bFlushQueued = false;
};
