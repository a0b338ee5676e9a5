#include "editor/TextFormatting.h"

#include "format/FormatScript.h"
#include "scripttext/ScriptText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The characters whose bytes are layout to the formatter: it may add, drop and move them.
bool IsLayoutCharacter(QChar character) {
    const char16_t code = character.unicode();
    return code == ' ' || code == '\t' || code == '\n' || code == kLoneCarriageReturn;
}

bool IsLayoutByte(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// Where a statement begins in the text and in the formatted text, in characters.
struct StatementStart {
    qsizetype before = 0;
    qsizetype after = 0;
};

// The formatted script as text. The formatter changes layout bytes only, so every other byte is
// the next one of the script's: each is taken from the text with the character it came from, and
// a character beyond 8 bits (kept as UTF-8 in the bytes) comes back whole. Notes in `starts` where
// the statements that begin at the bytes `statementBytes` (ascending) of `formatted` begin. False
// when the bytes do not match the text, which would be a fault of the formatter.
bool TextOfLayout(const QString& text, std::string_view formatted,
                  const std::vector<std::size_t>& statementBytes, qsizetype caret, QString& result,
                  std::vector<StatementStart>& starts, qsizetype& newCaret) {
    result.clear();
    result.reserve(static_cast<qsizetype>(formatted.size()));
    newCaret = -1;
    const bool afterCharacter =
        caret > 0 && caret <= text.size() && !IsLayoutCharacter(text[caret - 1]);
    qsizetype at = 0;
    for (std::size_t k = 0; k < formatted.size();) {
        const char byte = formatted[k];
        if (IsLayoutByte(byte)) {
            result += byte == '\r' ? QChar(kLoneCarriageReturn) : QChar::fromLatin1(byte);
            ++k;
            continue;
        }
        while (at < text.size() && IsLayoutCharacter(text[at]))
            ++at;
        if (at == text.size())
            return false;
        // A character below 256 is its byte; one beyond is kept as UTF-8 in the bytes.
        qsizetype characters = 1;
        qsizetype bytes = 1;
        bool same = text[at].unicode() < 0x100 && byte == static_cast<char>(text[at].unicode());
        if (text[at].unicode() >= 0x100) {
            bytes = SavedByteCount(text, at, &characters);
            same = formatted.substr(k, static_cast<std::size_t>(bytes)) ==
                   ToScriptString(text.mid(at, characters));
        }
        if (!same)
            return false;
        if (starts.size() < statementBytes.size() && statementBytes[starts.size()] == k)
            starts.push_back({at, result.size()});
        if (!afterCharacter && newCaret < 0 && at >= caret)
            newCaret = result.size(); // the caret stood in the layout before this character
        result.append(text.constData() + at, characters);
        at += characters;
        if (afterCharacter && newCaret < 0 && at >= caret)
            newCaret = result.size(); // behind the character it followed
        k += static_cast<std::size_t>(bytes);
    }
    while (at < text.size() && IsLayoutCharacter(text[at]))
        ++at;
    if (at != text.size())
        return false;
    if (newCaret < 0)
        newCaret = result.size();
    return starts.size() == statementBytes.size();
}

bool AtLineStart(const QString& text, qsizetype at) {
    return at == 0 || text[at - 1] == QChar('\n');
}

// The replacement of [begin, end) of `before` by [newBegin, newEnd) of `after`, narrowed to the
// whole lines that differ within them; nothing when they are equal.
void AddChange(const QString& before, qsizetype begin, qsizetype end, const QString& after,
               qsizetype newBegin, qsizetype newEnd, std::vector<TextReplacement>& replacements) {
    const QStringView old(before.constData() + begin, end - begin);
    const QStringView formatted(after.constData() + newBegin, newEnd - newBegin);
    if (old == formatted)
        return;
    const qsizetype shorter = std::min(old.size(), formatted.size());
    qsizetype prefix = 0;
    while (prefix < shorter && old[prefix] == formatted[prefix])
        ++prefix;
    while (prefix > 0 && !AtLineStart(before, begin + prefix))
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           old[old.size() - 1 - suffix] == formatted[formatted.size() - 1 - suffix])
        ++suffix;
    while (suffix > 0 && !AtLineStart(before, end - suffix))
        --suffix;
    replacements.push_back({begin + prefix, end - suffix,
                            formatted.mid(prefix, formatted.size() - suffix - prefix).toString()});
}

// Replacements close to each other become one, so that a script whose every line changes is
// not thousands of edits: each costs its own work in the view, and in Undo.
std::vector<TextReplacement> Joined(const QString& before, std::vector<TextReplacement> parts) {
    constexpr qsizetype kNearby = 4096;
    constexpr qsizetype kLargest = 16 * 1024;
    std::vector<TextReplacement> joined;
    for (TextReplacement& part : parts) {
        if (!joined.empty()) {
            TextReplacement& last = joined.back();
            if (part.begin - last.end < kNearby && part.end - last.begin < kLargest) {
                last.replacement += QStringView(before).mid(last.end, part.begin - last.end);
                last.replacement += part.replacement;
                last.end = part.end;
                continue;
            }
        }
        joined.push_back(std::move(part));
    }
    return joined;
}

// The replacements, statement by statement, that turn `before` into `after`.
std::vector<TextReplacement> Changes(const QString& before, const QString& after,
                                     std::vector<StatementStart> starts) {
    starts.insert(starts.begin(), StatementStart{0, 0});
    starts.push_back({before.size(), after.size()});
    std::vector<TextReplacement> parts;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        AddChange(before, starts[i].before, starts[i + 1].before, after, starts[i].after,
                  starts[i + 1].after, parts);
    return Joined(before, std::move(parts));
}

} // namespace

TextFormatting FormatText(QString text, qsizetype caret) {
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    const std::string script = ToScriptString(text);
    std::vector<FormattedStatement> statements;
    const FormatResult result = FormatScript(script, statements);
    TextFormatting formatting;
    formatting.caret = caret;
    if (!result.formatted) {
        formatting.outcome = TextFormatting::Outcome::Refused;
        formatting.refusal = QString::fromStdString(RefusalText(result.error));
        formatting.errorLine = result.error.line;
        return formatting;
    }
    if (result.text == script)
        return formatting;
    std::vector<std::size_t> statementBytes;
    statementBytes.reserve(statements.size());
    for (const FormattedStatement& statement : statements)
        statementBytes.push_back(statement.formattedBegin);
    QString formatted;
    std::vector<StatementStart> starts;
    if (!TextOfLayout(text, result.text, statementBytes, caret, formatted, starts,
                      formatting.caret)) {
        formatting.outcome = TextFormatting::Outcome::Refused;
        formatting.refusal = QStringLiteral("The layout could not be matched to the text.");
        formatting.caret = caret;
        return formatting;
    }
    formatting.outcome = TextFormatting::Outcome::Changed;
    formatting.replacements = Changes(text, formatted, std::move(starts));
    return formatting;
}

QString ApplyReplacements(QString text, const std::vector<TextReplacement>& replacements) {
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
        text.replace(it->begin, it->end - it->begin, it->replacement);
    return text;
}
