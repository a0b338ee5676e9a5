#pragma once

#include "language/Diagnostic.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The findings of one check by line, for the gutter's markers, the status bar and the
// tooltips, and where the failing token lies, for its underline.
class CheckMarkers {
public:
    enum class Kind { None, Warning, Error };

    // A place in the script: its 1-based line and the byte offset within that line.
    struct Place {
        int line = 0;
        std::size_t byteColumn = 0;
    };

    // Where an error's token lies: its first and last place.
    struct TokenRange {
        Place begin;
        Place end;
    };

    CheckMarkers() = default;
    // `script` is the text that was checked; it is read here only, to place the error's token.
    CheckMarkers(std::vector<Diagnostic> diagnostics, std::string_view script);

    bool IsEmpty() const { return m_diagnostics.empty(); }
    // An error outweighs warnings on the same line.
    Kind KindAt(int line) const;
    // The line's findings as the console writes them, one per line, without the last line
    // break; empty for a line without findings.
    QString TextAt(int line) const;
    // The tokens of the errors, in the order of the script: one for a check that stops at
    // its error, one per failing statement for a check that goes on. Errors on no token have
    // none.
    const std::vector<TokenRange>& ErrorTokens() const { return m_errorTokens; }
    // Those that begin on the lines [first, last].
    std::span<const TokenRange> ErrorTokensBetween(int first, int last) const;
    // The lines that carry findings, in order, within [first, last].
    std::vector<int> LinesBetween(int first, int last) const;

private:
    using LineEntry = std::pair<int, std::uint32_t>; // line, index into m_diagnostics

    std::pair<std::vector<LineEntry>::const_iterator, std::vector<LineEntry>::const_iterator>
    EntriesAt(int line) const;

    std::vector<Diagnostic> m_diagnostics;
    std::vector<LineEntry> m_byLine; // sorted by line, then in the order found
    std::vector<TokenRange> m_errorTokens;
};
