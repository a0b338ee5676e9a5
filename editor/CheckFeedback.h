#pragma once

#include "editor/CheckOutcome.h"

#include <QObject>
#include <QString>
#include <QTextEdit>

#include <memory>
#include <utility>
#include <vector>

class CheckMarkers;
class CLineNumberGutter;
class DocumentCheck;
class QPlainTextEdit;

// Shows the findings of its document's last check in one script view, without touching the
// text, the caret, the undo stack, the modified flag or the console: a marker in the gutter
// for each line with an error or warnings, a wavy underline under the failing token, and the
// caret line's findings for the status bar. With checking while typing off, the markers stay
// those of the last open or Verify check.
class CCheckFeedback : public QObject {
    Q_OBJECT
public:
    CCheckFeedback(QPlainTextEdit* view, DocumentCheck* check);

    CLineNumberGutter* Gutter() const { return m_gutter; }
    DocumentCheck* Check() const { return m_check; }
    const CheckMarkers* Markers() const { return m_markers.get(); }

    // Checking while typing is one switch for the whole document.
    void SetCheckWhileTyping(bool on);
    bool IsCheckingWhileTyping() const;
    // The caret line's findings as the console writes them; empty when it has none.
    QString CaretLineFindings() const { return m_caretLineFindings; }
    // Marks the places [begin, end) (characters) with a background, beside the underlines:
    // where the name at the caret is written.
    void SetHighlights(const std::vector<std::pair<int, int>>& places);

signals:
    void caretLineFindingsChanged(const QString& text);

private:
    void OnChecked(const CheckOutcomePtr& outcome);
    void OnCheckWhileTypingChanged(bool on);
    void ShowMarkers(std::shared_ptr<const CheckMarkers> markers);
    void UnderlineError();
    void UpdateCaretLineFindings();

    QPlainTextEdit* m_view;
    DocumentCheck* m_check;
    CLineNumberGutter* m_gutter;
    std::shared_ptr<const CheckMarkers> m_markers;
    QString m_caretLineFindings;
    QList<QTextEdit::ExtraSelection> m_highlights;
};
