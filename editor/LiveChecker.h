#pragma once

#include "editor/CheckOutcome.h"
#include "language/ScriptCheck.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QTextDocument;
class SlicedTextCopy;

// Checks a document again when its text has not changed for a moment. The text is copied on
// the calling (UI) thread in slices short enough not to delay a key press, then converted
// and checked by QtConcurrent on a pool thread: the UI thread never parses. One check runs at
// a time; an edit during a check makes its result stale, which is dropped, and the newest
// text is checked next. A checker destroyed while its check runs takes its future watcher
// with it: the pool thread finishes on its own and its result goes nowhere.
class LiveChecker : public QObject {
    Q_OBJECT
public:
    // Gives the options of a check as it starts, on the UI thread; nothing when the text
    // is not a script to check.
    using OptionsProvider = std::function<std::optional<CheckOptions>()>;

    LiveChecker(QTextDocument* document, OptionsProvider options, QObject* parent = nullptr);
    ~LiveChecker() override;

    // Off, edits start no check and a running check's result is dropped.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // How long the text must stay unchanged before it is checked.
    void SetDelay(int milliseconds) { m_delayMs = milliseconds; }
    int Delay() const { return m_delayMs; }
    // Checks the text now (after the check that runs, if one does).
    void CheckNow();
    // Whether a check is under way: its text being copied or checked.
    bool IsChecking() const { return m_running; }

signals:
    // A check of the document's present text has finished.
    void checked(CheckOutcomePtr outcome);
    // A check finished after its text had changed; its result was dropped.
    void staleResultDropped();
    // The text has been copied and is being checked.
    void textCopied();

private:
    void OnContentsChange(int position, int removed, int added);
    void OnQuietTimeout();
    void StartCheck();
    void OnCopyEnded();
    void StartWorker(QString text);
    void OnCheckDone(quint64 checkedGeneration, CheckOutcomePtr outcome);

    SlicedTextCopy* m_copy; // the text for the next check
    OptionsProvider m_options;
    QTimer m_quietTimer;
    QElapsedTimer m_sinceEdit;
    // What the check of the text being copied needs.
    quint64 m_copyGeneration = 0;
    CheckOptions m_copyOptions;
    quint64 m_generation = 0; // raised by every edit
    int m_delayMs;
    bool m_enabled = true;
    bool m_running = false;
    bool m_checkAgain = false;
};
