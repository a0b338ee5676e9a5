#pragma once

#include "editor/CheckMarkers.h"
#include "language/ScriptCheck.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

// What a check while typing found: the result for the tree, the findings for the markers.
struct LiveCheckOutcome {
    CheckResult result; // its diagnostics moved into `markers`
    std::shared_ptr<const CheckMarkers> markers;
};

// Checks a document again when its text has not changed for a moment. The text is copied on
// the calling (UI) thread in slices short enough not to delay a key press, then converted
// and checked on a worker thread: the UI thread never parses. One check runs at a time; an edit
// during a check makes its result stale, which is dropped, and the newest text is checked next. A
// checker that is destroyed while its check runs leaves the worker to finish on its own and drops
// its result.
class CLiveChecker : public QObject {
    Q_OBJECT
public:
    // Gives the options of a check as it starts, on the UI thread; nothing when the text
    // is not a script to check.
    using OptionsProvider = std::function<std::optional<CheckOptions>()>;

    CLiveChecker(QTextDocument* document, OptionsProvider options, QObject* parent = nullptr);
    ~CLiveChecker() override;

    // Off, edits start no check and a running check's result is dropped.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_bEnabled; }
    // How long the text must stay unchanged before it is checked.
    void SetDelay(int milliseconds) { m_nDelayMs = milliseconds; }
    int Delay() const { return m_nDelayMs; }
    // Checks the text now (after the check that runs, if one does).
    void CheckNow();
    // Whether a check is under way: its text being copied or checked.
    bool IsChecking() const { return m_bRunning; }

signals:
    // A check of the document's present text has finished.
    void checked(std::shared_ptr<const LiveCheckOutcome> outcome);
    // A check finished after its text had changed; its result was dropped.
    void staleResultDropped();
    // The text has been copied and is being checked.
    void textCopied();

private:
    struct Channel;

    void OnContentsChange(int position, int removed, int added);
    void OnQuietTimeout();
    void StartCheck();
    void CopySlice();
    void StartWorker(QString text);
    void OnCheckDone(quint64 generation, std::shared_ptr<const LiveCheckOutcome> outcome);

    QTextDocument* m_pDocument;
    OptionsProvider m_options;
    QTimer m_timer;
    QElapsedTimer m_sinceEdit; // the time since the last edit
    std::shared_ptr<Channel> m_pChannel;
    // The text being copied for the next check, with what that check needs.
    QString m_copy;
    int m_nCopied = 0;
    quint64 m_nCopyGeneration = 0;
    CheckOptions m_copyOptions;
    quint64 m_nGeneration = 0; // raised by every edit
    int m_nDelayMs;
    bool m_bEnabled = true;
    bool m_bRunning = false;
    bool m_bCheckAgain = false;
};
