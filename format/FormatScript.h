#pragma once

#include "language/Diagnostic.h"
#include "language/ScriptSource.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

// What formatting a script gives: the script in the one layout, or why it was left alone.
struct FormatResult {
    // False when the script was not formatted: it does not pass the check (`error` holds the
    // check's first error) or, where `error` holds no code, its layout could not be read.
    bool formatted = false;
    std::string text; // the formatted script; empty when it was not formatted
    Diagnostic error;
};

// Where one statement stands in the script, and where it stands in the formatted script: from
// its first token's first byte to its last token's last byte.
struct FormattedStatement {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t formattedBegin = 0;
    std::size_t formattedEnd = 0;
};

// Lays a script out as the editor's statement templates do: each statement and body line on
// a line of its own, a body's braces on their own lines, a tab per body level, one blank
// between the tokens of a statement. Comments stay where they stand, a blank line stays
// where there were blank lines, the line ending and the final line end are the file's own,
// and the bytes of strings and comments are not touched. The scanner reads the same tokens
// from the result as from the script, so the check finds the same (on other lines). A script
// the check refuses is not formatted. Formatting a formatted script changes nothing.
FormatResult FormatScript(std::string_view script);
// The same, noting in `statements` where each statement went, for formatting part of a script.
FormatResult FormatScript(std::string_view script, std::vector<FormattedStatement>& statements);

// Why a script was not formatted, in the console's words and with the error's code: "ERROR ::
// ... :: On line 3 (V104)".
std::string RefusalText(const Diagnostic& error);

// The same, but the formatted script goes to `write` in pieces as it is made, and `text` stays
// empty: only a piece of it is held at a time. Nothing is written for a script the check
// refuses, since the check ends before the first piece is made.
FormatResult FormatScript(std::string_view script,
                          const std::function<void(std::string_view)>& write);

// A script that is not held whole but read front to back, twice: once by the check, once by the
// layout. Both reads must give the same bytes.
struct ScriptReading {
    ScriptSource& source;
    // Starts `source` over at the script's first byte; false when it cannot.
    std::function<bool()> rewind;
    std::size_t expectedSize = 0; // the script's size as far as it is known, for the check
    std::shared_ptr<std::pmr::memory_resource> memory; // for the check's tree; empty: the heap
    // How many bytes are held at a time, to begin with; a statement longer than half of that
    // makes room for itself.
    std::size_t windowSize = std::size_t{64} << 10;
};

// The same as the one above for a script read as `reading` says: only a window of the script and
// a piece of the formatted script are held at a time. Nothing is written for a script the check
// refuses, nor when it cannot be read again.
FormatResult FormatScript(const ScriptReading& reading,
                          const std::function<void(std::string_view)>& write);
