#pragma once

#include "editor/LiveChecker.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string_view>

class CheckMarkers;
class CLineNumberGutter;
class CTreeDialogBar;
class QPlainTextEdit;
struct CheckResult;

// Shows a script view's check findings where they are, without touching the text, the
// caret, the undo stack, the modified flag or the console: a marker in the gutter for each
// line with an error or warnings, a wavy underline under the failing token, and the caret
// line's findings for the status bar. The findings come from opening and Verify, and, while
// checking while typing is on, from the live checker, whose results also refresh the tree.
class CCheckFeedback : public QObject {
    Q_OBJECT
public:
    CCheckFeedback(QPlainTextEdit* view, CTreeDialogBar* treeBar,
                   CLiveChecker::OptionsProvider options);

    CLineNumberGutter* Gutter() const { return m_pGutter; }
    CLiveChecker* LiveChecker() const { return m_pLiveChecker; }
    const CheckMarkers* Markers() const { return m_pMarkers.get(); }

    // The findings of an open or Verify check of `script`, the text the view shows.
    void ShowCheckFindings(const CheckResult& result, std::string_view script);
    // Off, no check runs while typing and the markers show the last open or Verify check.
    void SetCheckWhileTyping(bool on);
    bool IsCheckingWhileTyping() const { return m_pLiveChecker->IsEnabled(); }
    // The caret line's findings as the console writes them; empty when it has none.
    QString CaretLineFindings() const { return m_strCaretLineFindings; }

signals:
    void caretLineFindingsChanged(const QString& text);

private:
    void OnLiveCheck(std::shared_ptr<const LiveCheckOutcome> outcome);
    void ShowMarkers(std::shared_ptr<const CheckMarkers> markers);
    void UnderlineError();
    void UpdateCaretLineFindings();

    QPlainTextEdit* m_pView;
    CTreeDialogBar* m_pTreeBar;
    CLineNumberGutter* m_pGutter;
    CLiveChecker* m_pLiveChecker;
    std::shared_ptr<const CheckMarkers> m_pMarkers;
    std::shared_ptr<const CheckMarkers> m_pOpenOrVerifyMarkers;
    QString m_strCaretLineFindings;
};
