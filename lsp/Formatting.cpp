/*
 * Runs the formatter over a script and hands the client the run of whole lines that differs, or
 * the reason for a refusal. Both entry points format the complete text first, then EditOfLines
 * compares an old stretch with its new layout and turns the difference into one edit.
 */
#include "lsp/Formatting.h"

#include "format/FormatScript.h"

#include <algorithm>
#include <string_view>

namespace {

FormattingAnswer Refusal(const Diagnostic& error) {
    return {true, "The script was not formatted: " + RefusalText(error), {}};
}

bool AtLineStart(std::string_view text, std::size_t offset) {
    return offset == 0 || text[offset - 1] == '\n';
}

// The edit that turns `before`, the bytes [from, from + before.size()) of the document, into
// `after`, narrowed to whole lines that differ: an edit that begins and ends at line starts splits
// no character and no CR LF.
std::vector<protocol::TextEdit> EditOfLines(const LineIndex& index, std::size_t from,
                                            std::string_view before, std::string_view after) {
    if (before == after)
        return {};
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(shorter),
                      after.begin())
            .first -
        before.begin());
    while (prefix > 0 && !AtLineStart(before, prefix))
        --prefix;
    // The suffix may not reach into the prefix: growing "a\n" to "a\na\n" matches 2 bytes in
    // front, leaving 0 for the suffix, so the edit is an insertion at byte 2 and `end` does not
    // fall before `begin`.
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    while (suffix > 0 && !AtLineStart(before, before.size() - suffix))
        --suffix;
    const std::size_t begin = from + prefix;
    const std::size_t end = from + before.size() - suffix;
    return {{index.RangeOf(begin, end),
             std::string(after.substr(prefix, after.size() - suffix - prefix))}};
}

// Where a statement's line begins, when nothing but blanks stands before it there.
std::size_t StatementLineStart(std::string_view text, std::size_t begin) {
    // The indentation is replaced along with the statement: begin 2 in "\t\tx" gives 0, while
    // begin 3 in "a; x" stays 3 because text precedes it on the line.
    std::size_t at = begin;
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t'))
        --at;
    return AtLineStart(text, at) ? at : begin;
}

} // namespace

FormattingAnswer FormatDocument(const TextSnapshot& text) {
    const FormatResult result = FormatScript(text.Text());
    if (!result.formatted)
        return Refusal(result.error);
    return {false, {}, EditOfLines(text.Index(), 0, text.Text(), result.text)};
}

FormattingAnswer FormatStatementsIn(const TextSnapshot& text, Utf16Range range) {
    std::vector<FormattedStatement> statements;
    // The whole script is formatted whatever the range, so an error outside the range refuses too.
    const FormatResult result = FormatScript(text.Text(), statements);
    if (!result.formatted)
        return Refusal(result.error);
    const std::size_t from = text.Index().OffsetOf(range.start);
    const std::size_t to = std::max(from, text.Index().OffsetOf(range.end));
    // Both ends count as touching, so a caret directly behind a statement still picks it.
    const auto touched = [&](const FormattedStatement& s) {
        return s.begin <= to && s.end >= from;
    };
    const auto first = std::find_if(statements.begin(), statements.end(), touched);
    if (first == statements.end())
        return {};
    // `first` matched, so stepping back one from the first miss stays within the touched run.
    const auto last = std::find_if_not(first, statements.end(), touched) - 1;
    const std::string_view script = text.Text();
    const std::size_t begin = StatementLineStart(script, first->begin);
    const std::string_view before = script.substr(begin, last->end - begin);
    const std::string_view after =
        std::string_view(result.text)
            .substr(first->formattedBegin, last->formattedEnd - first->formattedBegin);
    return {false, {}, EditOfLines(text.Index(), begin, before, after)};
}
