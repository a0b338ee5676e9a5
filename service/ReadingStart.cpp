#include "service/ReadingStart.h"

#include "language/ByteScan.h"
#include "language/Keywords.h"
#include "language/ScriptTokens.h"

#include <cstring>

namespace {

// How many keyword lines are tried before reading from the first byte: each try reads one
// statement, and a script whose keyword lines keep failing the test is not a usual one.
constexpr int kMostTries = 8;

// Where a keyword lies: [begin, end).
struct KeywordSpan {
    std::size_t begin = std::string_view::npos;
    std::size_t end = std::string_view::npos;
    bool Found() const { return begin != std::string_view::npos; }
};

// The bare statement keyword that the line at `lineStart` begins with, behind blanks.
KeywordSpan KeywordAt(std::string_view text, std::size_t lineStart) {
    std::size_t at = lineStart;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
        ++at;
    for (std::string_view keyword : kw::StatementKeywords) {
        const std::size_t end = at + keyword.size();
        if (text.substr(at, keyword.size()) == keyword &&
            (end == text.size() || IsSeparatorByte(text[end])))
            return {at, end};
    }
    return {};
}

// The keyword of the nearest keyword line whose keyword ends before `before`.
KeywordSpan KeywordLineBefore(std::string_view text, std::size_t before) {
    std::size_t lineEnd = before;
    while (lineEnd > 0) {
        const std::size_t feed = text.rfind('\n', lineEnd - 1);
        const std::size_t lineStart = feed == std::string_view::npos ? 0 : feed + 1;
        const KeywordSpan keyword = KeywordAt(text, lineStart);
        if (keyword.Found() && keyword.end < before)
            return keyword;
        if (feed == std::string_view::npos)
            break;
        lineEnd = feed;
    }
    return {};
}

// Whether reading from `from` finds a token that begins at `keyword`.
bool ReadsTokenAt(std::string_view text, std::size_t from, std::size_t keyword) {
    ScriptTokens tokens(text.substr(from, keyword + 1 - from));
    while (const auto token = tokens.Next()) {
        if (from + token->begin >= keyword)
            return from + token->begin == keyword && !token->quoted;
    }
    return false;
}

} // namespace

std::size_t ReadingStart(std::string_view text, std::size_t cursor) {
    if (std::memchr(text.data(), '\0', cursor) != nullptr)
        return 0;
    // The keyword must end before the cursor: a word that ends at the cursor is being typed.
    KeywordSpan candidate = KeywordLineBefore(text, cursor);
    for (int tries = 0; candidate.Found() && tries < kMostTries; ++tries) {
        const KeywordSpan earlier = KeywordLineBefore(text, candidate.begin);
        if (!earlier.Found())
            return ReadsTokenAt(text, 0, candidate.begin) ? candidate.begin : 0;
        if (ReadsTokenAt(text, earlier.begin, candidate.begin))
            return candidate.begin;
        candidate = earlier;
    }
    return 0;
}
