#pragma once

#include "language/ScriptScanner.h"

#include <cstddef>
#include <optional>
#include <string_view>

// A token with the byte range it covers in the script, quotes included.
struct PlacedToken {
    std::string_view text; // without the quotes
    bool quoted = false;
    bool closed = true; // false for a quoted string that the text ends before its quote
    std::size_t begin = 0;
    std::size_t end = 0;

    // Whether this is the unquoted word `word`: structure is read from bare words only.
    bool Is(std::string_view word) const { return !quoted && text == word; }
};

// The tokens of a script with their places, read by the checker's own scanner so that
// tokens, quotes and comments split exactly as the checker splits them.
class ScriptTokens {
public:
    explicit ScriptTokens(std::string_view text);

    // The next token, or nothing where the checker stops reading: at the end of the text,
    // at a NUL byte and after a comment that the text ends in.
    std::optional<PlacedToken> Next();

private:
    std::string_view m_text;
    ScriptScanner m_scanner;
    bool m_done = false;
};
