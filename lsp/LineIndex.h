#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A position as the protocol counts it: zero-based line, and the character as UTF-16 code
// units from the start of the line.
struct Utf16Position {
    int line = 0;
    int character = 0;
    bool operator==(const Utf16Position&) const = default;
};

// The protocol's range: from `start` up to, not including, `end`.
struct Utf16Range {
    Utf16Position start;
    Utf16Position end;
    bool operator==(const Utf16Range&) const = default;
};

// Where the lines of a UTF-8 text start, and conversions between byte offsets and
// protocol positions. Lines end at LF only, as the checker counts them, so that its line
// N is line N-1 here; a CR before the LF belongs to no line's characters.
//
// The index keeps a view of the text: the text must outlive it and stay unchanged.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    int LineCount() const { return static_cast<int>(m_lineStarts.size()); }
    std::string_view Text() const { return m_text; }

    // The byte offset of `position`. A character past the end of its line means the line's
    // end, a line past the last line the end of the text; a character inside a surrogate
    // pair means the start of that code point.
    std::size_t OffsetOf(Utf16Position position) const;

    // The position of the byte at `offset` (clamped to the end of the text). An offset
    // inside a multi-byte sequence counts as that sequence's start.
    Utf16Position PositionOf(std::size_t offset) const;
    // The range of the bytes [begin, end).
    Utf16Range RangeOf(std::size_t begin, std::size_t end) const;
    // Line `line` (clamped to the lines there are) without its line break.
    Utf16Range LineRange(int line) const;

    // The first byte of line `line` and the byte that ends its characters (its CR LF, its
    // LF, or the end of the text). `line` must be below LineCount().
    std::size_t LineStart(int line) const { return m_lineStarts[static_cast<std::size_t>(line)]; }
    std::size_t LineContentEnd(int line) const;

    // The length of line `line` in UTF-16 code units, without its line break.
    int LineLength(int line) const;

private:
    int LineOf(std::size_t offset) const;

    std::string_view m_text;
    std::vector<std::size_t> m_lineStarts;
};

// UTF-16 code units in the UTF-8 bytes `text`. Bytes that start no valid sequence count as
// one unit each, as a decoder replaces them.
int Utf16Length(std::string_view text);
