#pragma once

#include <QString>

#include <vector>

// One replacement in a text: the characters [begin, end) become `replacement`.
struct TextReplacement {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString replacement;
};

// What Format Script does to a script's text, and where the caret goes. Qt Core and the
// formatter only, so that it runs on any thread.
struct TextFormatting {
    enum class Outcome { Unchanged, Changed, Refused };
    Outcome outcome = Outcome::Unchanged;
    QString refusal;   // why the script was not formatted, in the console's words
    int errorLine = 0; // the line of the error that refused it
    // In ascending order, apart, numbered in the text before any of them: each covers the lines
    // that change within some whole statements. Applied front to back, any first few of them
    // leave a script whose first statements are laid out and the others as they were.
    std::vector<TextReplacement> replacements;
    qsizetype caret = 0; // in the formatted text: on the token it was on
};

// Formats `text`, the editor's text of a script (line breaks as '\n' or paragraph separators),
// whose caret stands at `caret`. The caret keeps to its token: behind the character it followed
// when that is no blank or line break, else before the next token or comment.
TextFormatting FormatText(QString text, qsizetype caret);

// `text` with `replacements` applied, for tests and for checking.
QString ApplyReplacements(QString text, const std::vector<TextReplacement>& replacements);
