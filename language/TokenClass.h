#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What an editor colours, read by the scanner's own rules (see ScriptScanner): bytes that
// separate tokens are left out, a quoted string may run over several lines, and "//" starts
// a comment only where a token would begin.
enum class TokenClass : std::uint8_t {
    StatementKeyword, // $DefNames, $DefGlobal, $DefEnt
    BodyKeyword,      // the settings and body statements: def_att, $DefFlags, palette, ...
    Punctuation,      // [ ] : { } and the empty pairs [] {}
    QuotedString,     // its quotes included
    Comment,          // from "//" to the end of the line, or to a NUL byte
    Word,             // any other word
};

struct ClassifiedSpan {
    std::size_t begin = 0;
    std::size_t length = 0;
    TokenClass tokenClass = TokenClass::Word;

    bool operator==(const ClassifiedSpan&) const = default;
};

// Whether a line begins inside a quoted string that an earlier line left open.
enum class LineStart : std::uint8_t { Outside, InsideQuotes };

// The class of an unquoted word: keywords and punctuation are compared exactly.
TokenClass ClassifyWord(std::string_view word);

// Classifies a whole script, spans in script offsets. A string that runs over several lines
// is one span, its line feeds included, as the scanner reads it as one token.
std::vector<ClassifiedSpan> ClassifyScript(std::string_view script);

// Classifies one line: the bytes between two line feeds, neither included. Appends the
// spans, offsets relative to the line, to `spans` when it is given, and returns how the
// next line begins.
LineStart ClassifyLine(std::string_view line, LineStart start,
                       std::vector<ClassifiedSpan>* spans = nullptr);
