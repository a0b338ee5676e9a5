/*
 * Decodes UTF-8 just far enough to count UTF-16 units, and uses that to turn byte offsets into
 * line and character positions and back. The constructor records where each line starts. Both
 * conversions pick a line from that table, then walk its bytes from the start one sequence at a
 * time, so their cost grows with the length of the line. Malformed bytes take the same path as
 * valid ones, one byte and one unit each, so the two directions agree.
 */
#include "lsp/LineIndex.h"

#include <algorithm>
#include <cstring>

namespace {

// The length of the UTF-8 sequence that starts with `lead`, and how many UTF-16 units its
// code point takes. A stray continuation or invalid byte stands alone.
struct Utf8Step {
    std::size_t bytes;
    int units;
};

// `at` must be below text.size(). The step is at least one byte, so the loops built on it always
// advance. For example, C3 A9 gives {2, 1} and F0 9F 98 80 gives {4, 2}.
Utf8Step StepAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    else if (lead >= 0xE0)
        length = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0)
        length = 2;
    // A sequence cut off by the end of the text counts as a single byte, which also keeps the loop
    // below from reading past the end.
    if (length == 1 || at + length > text.size())
        return {1, 1};
    for (std::size_t next = 1; next < length; ++next)
        if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80)
            return {1, 1};
    return {length, length == 4 ? 2 : 1};
}

} // namespace

int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t at = 0; at < text.size();) {
        // ASCII runs are the common case and need no decoding.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++units;
            ++at;
            continue;
        }
        const Utf8Step step = StepAt(text, at);
        units += step.units;
        at += step.bytes;
    }
    return units;
}

LineIndex::LineIndex(std::string_view text) : m_text(text) {
    m_lineStarts.push_back(0);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* at = begin; at < end;) {
        const void* lineFeed = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (!lineFeed)
            break;
        at = static_cast<const char*>(lineFeed) + 1;
        m_lineStarts.push_back(static_cast<std::size_t>(at - begin));
    }
}

std::size_t LineIndex::LineContentEnd(int line) const {
    const auto next = static_cast<std::size_t>(line) + 1;
    // The last line has no LF to strip, so a CR at the very end of the text stays part of its
    // content.
    if (next == m_lineStarts.size())
        return m_text.size();
    std::size_t end = m_lineStarts[next] - 1; // the LF
    if (end > LineStart(line) && m_text[end - 1] == '\r')
        --end;
    return end;
}

int LineIndex::LineLength(int line) const {
    const std::size_t start = LineStart(line);
    return Utf16Length(m_text.substr(start, LineContentEnd(line) - start));
}

std::size_t LineIndex::OffsetOf(Utf16Position position) const {
    if (position.line < 0)
        return 0;
    if (position.line >= LineCount())
        return m_text.size();
    std::size_t at = LineStart(position.line);
    const std::size_t end = LineContentEnd(position.line);
    for (int units = 0; at < end && units < position.character;) {
        const Utf8Step step = StepAt(m_text, at);
        // In "a" followed by a four-byte sequence, character 2 stops here with offset 1, since 1 +
        // 2 > 2; character 3 gives offset 5.
        if (units + step.units > position.character)
            break; // inside a surrogate pair: the code point's start
        units += step.units;
        at += step.bytes;
    }
    return std::min(at, end);
}

int LineIndex::LineOf(std::size_t offset) const {
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    return static_cast<int>(after - m_lineStarts.begin()) - 1;
}

Utf16Position LineIndex::PositionOf(std::size_t offset) const {
    offset = std::min(offset, m_text.size());
    const int line = LineOf(offset);
    const std::size_t start = LineStart(line);
    // Offsets on a CR of a CR LF, and inside a sequence, fall back as the decoder sees it.
    std::size_t stop = std::min(offset, LineContentEnd(line));
    int units = 0;
    for (std::size_t at = start; at < stop;) {
        const Utf8Step step = StepAt(m_text, at);
        if (at + step.bytes > stop)
            break;
        units += step.units;
        at += step.bytes;
    }
    return {line, units};
}

Utf16Range LineIndex::RangeOf(std::size_t begin, std::size_t end) const {
    return {PositionOf(begin), PositionOf(end)};
}

Utf16Range LineIndex::LineRange(int line) const {
    line = std::clamp(line, 0, LineCount() - 1);
    return {{line, 0}, {line, LineLength(line)}};
}
