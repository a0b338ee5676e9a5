#pragma once

#include <QListView>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

#include <string>
#include <utility>
#include <vector>

class CVarnelDoc;
class QPlainTextEdit;
class QPoint;
class ScriptLanguage;
struct ByteSpan;
struct TextEdit;

// What a script view asks the language service: go to a base class's definition, find the
// statements that name a class, rename a class, apply a fix to a finding, complete the word
// at the caret, and the explanation of the name under the mouse. Every answer comes from the
// checked present text (ScriptLanguage); every change is one step for Undo.
class LanguageCommands : public QObject {
    Q_OBJECT
public:
    // Inserted text takes `format`, as typed text does in `view`.
    LanguageCommands(QPlainTextEdit* view, CVarnelDoc* document, const QTextCharFormat& format);

    void GoToDefinition();
    void FindReferences();
    void RenameClass();
    void QuickFix();
    // The fixes for the line of the character at `position`, in a menu at `menuPlace` (global).
    void QuickFixAt(int position, const QPoint& menuPlace);
    // Where the name at the caret is written, [begin, end) in characters, near the lines shown;
    // nothing while the present text's version is being made (it is made then).
    std::vector<std::pair<int, int>> HighlightsAtCaret();
    void Complete();
    // What the name at `position` (viewport coordinates) is, for a tooltip; empty elsewhere.
    QString ExplainAt(const QPoint& position);

    // The list of the last references found, while it is open; and the completion popup.
    QListView* ReferencesList() const { return m_references; }
    QListWidget* CompletionPopup() const { return m_completions; }

signals:
    // A command could not be done: `message` says why.
    void refused(const QString& title, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::size_t CaretOffset();
    void Select(const ByteSpan& span);
    void Apply(const std::vector<TextEdit>& edits, const QString* text = nullptr);
    void ShowReferences(const std::vector<ByteSpan>& places, const QString& title);
    void ChooseCompletion();

    QPlainTextEdit* m_view;
    CVarnelDoc* m_document;
    ScriptLanguage* m_language;
    QTextCharFormat m_format;
    QPointer<QListView> m_references;
    QPointer<QListWidget> m_completions;
};
