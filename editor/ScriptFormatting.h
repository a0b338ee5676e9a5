#pragma once

#include "editor/TextFormatting.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTextCharFormat>

#include <memory>

class QPlainTextEdit;
class SlicedTextCopy;

// Format Script in one view. The text is copied in slices and laid out on a worker thread; the
// result is applied as one undo step that leaves the caret on its token, and shown in one
// repaint. An unchanged script is not touched, so its modified flag stays as it was; an edit made
// while the text is laid out starts the work over on the new text.
//
// A large result is applied in slices between which the view takes no input and paints nothing,
// so that the rest of the program keeps answering. Each slice ends between statements: an edit
// from elsewhere (another window on the script) stops the work with the first statements laid out
// and the others as they were, which reads as the same script.
class ScriptFormatting : public QObject {
    Q_OBJECT
public:
    // Inserted text takes `format`, as typed text does in `view`.
    ScriptFormatting(QPlainTextEdit* view, const QTextCharFormat& format);
    ~ScriptFormatting() override;

    void Start();
    bool IsRunning() const { return m_running; }

signals:
    // The script does not verify: `message` names its first error, on `line`.
    void refused(const QString& message, int line);
    // The work ended: with the script laid out anew, or with nothing to change.
    void finished(bool changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCopied(QString text);
    void OnFormatted();
    void ApplySlice();
    void Hold(bool hold);
    void Finish();

    QPlainTextEdit* m_view;
    QTextCharFormat m_format;
    SlicedTextCopy* m_copy;
    std::unique_ptr<QFutureWatcher<TextFormatting>> m_watcher;
    int m_revision = 0; // of the text being formatted, or as the last slice left it
    bool m_running = false;

    TextFormatting m_result; // being applied
    std::size_t m_applied = 0;
    qsizetype m_shift = 0; // how far the replacements applied moved the text behind them
    bool m_held = false;   // the view neither takes input nor paints until the last slice
};
