/*
 * Finds a literal string in an editor's text and selects or replaces what it found. Searches go
 * through FindInText, which picks the direction and turns down an empty search text. The editor
 * functions take one plain-text copy of the document per call and use offsets in it as cursor
 * positions; this works because a block break is one character in both.
 */
#include "dialogs/TextSearch.h"

#include <QList>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The ends of the text count as word boundaries. Looking for "cat" in "cat_1 cat", the match at 0
// fails on the underscore at 3, and the one at 6 passes because it ends at the text's size, 9.
bool IsWholeWord(const QString& text, qsizetype start, qsizetype length) {
    const qsizetype end = start + length;
    return (start == 0 || !IsWordChar(text[start - 1])) &&
           (end == text.size() || !IsWordChar(text[end]));
}

Qt::CaseSensitivity Sensitivity(const FindOptions& options) {
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// After a hit that is no whole word the search resumes one character further, not behind the hit,
// so an overlapping match is still tried.
qsizetype FindDown(const QString& text, qsizetype from, const FindOptions& options) {
    for (qsizetype pos = text.indexOf(options.text, from, Sensitivity(options)); pos >= 0;
         pos = text.indexOf(options.text, pos + 1, Sensitivity(options))) {
        if (!options.wholeWord || IsWholeWord(text, pos, options.text.size()))
            return pos;
    }
    return -1;
}

qsizetype FindUp(const QString& text, qsizetype from, const FindOptions& options) {
    // lastIndexOf reads a negative start as counted from the end, so stop explicitly at 0.
    for (qsizetype pos = from - 1; pos >= 0; --pos) {
        // Finds the last match starting at or before pos. Beginning at from - 1 leaves out a match
        // at `from` itself, and the loop's decrement steps in front of a rejected one.
        pos = text.lastIndexOf(options.text, pos, Sensitivity(options));
        if (pos < 0)
            return -1;
        if (!options.wholeWord || IsWholeWord(text, pos, options.text.size()))
            return pos;
    }
    return -1;
}

void Select(QPlainTextEdit* editor, qsizetype start, qsizetype length) {
    QTextCursor cursor = editor->textCursor();
    // The first call sets the anchor and drops the old selection; the second moves only the caret.
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

} // namespace

qsizetype FindInText(const QString& text, qsizetype from, const FindOptions& options) {
    // An empty text would match everywhere, and ReplaceAll, which advances by its length, would
    // never move on.
    if (options.text.isEmpty())
        return -1;
    return options.searchUp ? FindUp(text, from, options) : FindDown(text, from, options);
}

bool SelectionMatches(const QPlainTextEdit* editor, const FindOptions& options) {
    const QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        return false;
    const QString text = editor->document()->toPlainText();
    // Only a downward search can return its own starting point, so the direction is overridden.
    // The length test then rules out a longer selection, such as "cats" when "cat" is sought.
    FindOptions down = options;
    down.searchUp = false;
    return FindInText(text, cursor.selectionStart(), down) == cursor.selectionStart() &&
           cursor.selectionEnd() - cursor.selectionStart() == options.text.size();
}

bool FindNext(QPlainTextEdit* editor, const FindOptions& options) {
    const QString text = editor->document()->toPlainText();
    const QTextCursor cursor = editor->textCursor();
    // Starting at the selection's far edge in the search direction makes repeated calls move on
    // instead of finding the same match.
    const qsizetype from = options.searchUp ? cursor.selectionStart() : cursor.selectionEnd();
    qsizetype pos = FindInText(text, from, options);
    // The second search covers the whole text, so a sole match that is already selected is found
    // again and counts as success.
    if (pos < 0)
        pos = FindInText(text, options.searchUp ? text.size() : 0, options);
    if (pos < 0)
        return false;
    Select(editor, pos, options.text.size());
    return true;
}

int ReplaceAll(QPlainTextEdit* editor, const FindOptions& options, const QString& replacement) {
    const QString text = editor->document()->toPlainText();
    FindOptions down = options;
    down.searchUp = false;
    QList<qsizetype> matches;
    // Matches are collected from the unchanged text, so a replacement containing the search text
    // is not replaced again. They do not overlap: "aa" in "aaaa" gives 0 and 2.
    for (qsizetype pos = FindInText(text, 0, down); pos >= 0;
         pos = FindInText(text, pos + options.text.size(), down))
        matches.append(pos);
    if (matches.isEmpty())
        return 0;

    // Replacing from the back keeps the positions of the matches in front valid.
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
        cursor.setPosition(static_cast<int>(*it));
        cursor.setPosition(static_cast<int>(*it + options.text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
    return static_cast<int>(matches.size());
}
