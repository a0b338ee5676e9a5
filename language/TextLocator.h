#pragma once

#include "language/Diagnostic.h"

#include <cstddef>
#include <string_view>

// Lines and columns of offsets into the part of a script that a parse holds. It knows the line
// of one offset of that part and where that line begins, and counts line feeds from there or
// from the offset it located last: the findings of a check come in about the order of the
// script, so that locating them all costs about the bytes between the first and the last.
class TextLocator {
public:
    // The script's bytes from `offset` on are `text`; `offset` stands on line `line`, which
    // begins at `lineStart` (at or before `offset`).
    void SetText(std::string_view text, std::size_t offset, int line, std::size_t lineStart);

    // The line and column of `offset`, which lies in the text or at its end.
    TextPosition Locate(std::size_t offset);
    // Where the line of `offset`, in the text or at its end, begins.
    std::size_t LineStartOf(std::size_t offset) const;

private:
    std::string_view m_text;
    std::size_t m_nBase = 0; // of m_text in the script
    std::size_t m_nBaseLineStart = 0;
    std::size_t m_nAt = 0; // the offset located last, on m_nLine
    int m_nLine = 1;
    std::size_t m_nLineStart = 0; // of m_nLine
};
