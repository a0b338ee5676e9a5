#pragma once

#include <QString>

class QPlainTextEdit;

struct FindOptions {
    QString text;
    bool wholeWord = false;
    bool matchCase = false;
    bool searchUp = false;
};

// Position of the match of `options.text` in `text` nearest to `from` in the search
// direction, or -1. Down finds the first match starting at or after `from`; up finds the
// last match starting before it. A whole word has no letter, digit or underscore on
// either side.
qsizetype FindInText(const QString& text, qsizetype from, const FindOptions& options);

// Whether the editor's selection is exactly one match of the options.
bool SelectionMatches(const QPlainTextEdit* editor, const FindOptions& options);

// Selects the next match after the selection (before it, searching up), continuing from
// the other end of the text when the rest holds none. Shows no message: false means the
// text holds no match at all, and the selection is left alone.
bool FindNext(QPlainTextEdit* editor, const FindOptions& options);

// Replaces every match in the whole text, as one undo step, and returns how many.
int ReplaceAll(QPlainTextEdit* editor, const FindOptions& options, const QString& replacement);
