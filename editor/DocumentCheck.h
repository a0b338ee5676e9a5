#pragma once

#include "editor/CheckOutcome.h"

#include <QObject>

#include <string>

class CVarnelDoc;
class LiveChecker;

// The checks of one document, whatever number of windows show it: the silent check on
// opening, Verify, and the check while typing, of which one runs per pause in typing. It
// holds the last result, which every window on the document shows: trees, markers and the
// status bar follow `checked`, and the console of the window that asked follows the open and
// Verify checks.
//
// A check's inputs come from the document: the game name and line of the last result's
// root carry over into a check of a script without $DefNames, as they do in a window that
// checks again.
class DocumentCheck : public QObject {
    Q_OBJECT
public:
    // The check of `document`, made with it on first use.
    static DocumentCheck* Of(CVarnelDoc* document);

    // Checks the text now, on this thread. `gameNameFallback` is the game a success report
    // names when the script has no $DefNames statement.
    CheckOutcomePtr CheckNow(CheckOrigin origin, const QObject* requester,
                             const std::string& gameNameFallback);

    // Whether the text is a script at all; until it is said to be, nothing is checked
    // while typing.
    void SetVerifiable(bool verifiable) { m_verifiable = verifiable; }

    void SetCheckWhileTyping(bool on);
    bool IsCheckingWhileTyping() const;
    LiveChecker* Live() const { return m_live; }

    // The last check of any kind, and the last open or Verify check; none before the first.
    CheckOutcomePtr Last() const { return m_last; }
    CheckOutcomePtr LastOpenOrVerify() const { return m_lastOpenOrVerify; }

signals:
    // A check of the present text has finished; every window on the document shows it.
    void checked(CheckOutcomePtr outcome);
    // Off, the markers go back to those of the last open or Verify check.
    void checkWhileTypingChanged(bool on);

private:
    explicit DocumentCheck(CVarnelDoc* document);
    CheckOptions OptionsForNextCheck(const std::string& gameNameFallback) const;
    void Publish(CheckOutcomePtr outcome);

    CVarnelDoc* m_document;
    LiveChecker* m_live;
    CheckOutcomePtr m_last;
    CheckOutcomePtr m_lastOpenOrVerify;
    bool m_verifiable = false;
};
