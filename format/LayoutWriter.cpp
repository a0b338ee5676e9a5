#include "format/LayoutWriter.h"

#include "language/ByteScan.h"
#include "language/ScriptScanner.h"

#include <algorithm>
#include <cstdint>

namespace {

// The bytes between tokens that only lay the script out: blank, tab, CR and LF.
bool IsLayoutByte(char byte) {
    constexpr std::uint64_t kLayout = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n';
    const auto value = static_cast<unsigned char>(byte);
    return value <= ' ' && (kLayout >> value & 1) != 0;
}

// The first LF outside quoted strings at or after `from`, or npos. Only a string can hold an
// LF that is not between tokens: words never do, and comments end before theirs.
std::size_t LayoutLineFeed(std::string_view script, std::size_t from) {
    ScriptScanner scanner;
    scanner.SetText(script);
    for (std::size_t lineFeed = script.find('\n', from); lineFeed != std::string_view::npos;
         lineFeed = script.find('\n', lineFeed + 1)) {
        while (scanner.ReadOffset() <= lineFeed && !scanner.AtEnd())
            scanner.NextToken();
        const bool inString =
            scanner.IsQuoted() && scanner.TokenBegin() < lineFeed && lineFeed < scanner.TokenEnd();
        if (!inString)
            return lineFeed;
    }
    return std::string_view::npos;
}

} // namespace

// The lines of strings do not count: the formatter never changes them, and it may join the
// lines between tokens, so that only this choice is the same for the formatted script.
std::optional<std::string_view> FindLineEnd(std::string_view text, bool whole) {
    const std::size_t lineFeed = LayoutLineFeed(text, 0);
    if (lineFeed == std::string_view::npos)
        return whole ? std::optional<std::string_view>("\n") : std::nullopt;
    if (lineFeed > 0 && text[lineFeed - 1] == '\r')
        return "\r\n";
    return "\n";
}

LayoutWriter::LayoutWriter(std::string_view script, std::string& out)
    : m_script(script), m_out(out), m_lineEnd(*FindLineEnd(script, true)) {}

LayoutWriter::LayoutWriter(std::string& out, std::string_view lineEnd)
    : m_out(out), m_lineEnd(lineEnd) {}

void LayoutWriter::ContinueText(std::string_view text, std::size_t offset) {
    m_script = text;
    m_base = offset;
}

LayoutWriter::Mark LayoutWriter::Save() {
    Flush();
    return {m_written, m_out.size(), static_cast<int>(m_last), m_lineFeeds, m_blanks};
}

void LayoutWriter::Restore(const Mark& mark) {
    m_written = mark.written;
    m_copyBegin = m_copyEnd = 0;
    m_out.resize(mark.outSize);
    m_last = static_cast<Last>(mark.last);
    m_lineFeeds = mark.lineFeeds;
    m_blanks = mark.blanks;
}

void LayoutWriter::Token(std::size_t begin, std::size_t end, LayoutBreak place) {
    if (!place.newLine && m_last == Last::Token && begin == m_written + 1 && At(m_written) == ' ') {
        // The commonest case by far, one blank between two tokens of a statement, stays as it is.
        if (m_copyEnd != m_written) {
            Flush();
            m_copyBegin = m_written;
        }
        m_copyEnd = m_written = end;
        return;
    }
    Flush();
    Between(begin, place);
    StartItem(place, false);
    m_lastTokenOutput = Output();
    m_out.append(Slice(begin, end));
    m_written = end;
}

void LayoutWriter::Finish() {
    Flush();
    const LayoutBreak ownLine{true, 0};
    const std::size_t unread = Between(TextEnd(), ownLine);
    if (unread < TextEnd()) {
        StartItem(ownLine, false);
        m_out.append(Slice(unread, TextEnd()));
    } else if (m_last == Last::Verbatim) {
        // ends as it stood
    } else if (m_lineFeeds > 0) {
        m_out.append(m_lineEnd);
    } else if (m_blanks && m_last == Last::Token) {
        m_out.push_back(' '); // a last word the text does not end in is counted as a token
    }
    m_written = TextEnd();
    if (m_sink)
        HandOver();
}

void LayoutWriter::HandOver() {
    m_handedOver += m_out.size();
    m_sink(m_out);
    m_out.clear();
}

std::size_t LayoutWriter::Between(std::size_t to, LayoutBreak next) {
    if (LayoutOnly(to))
        return to;
    std::size_t at = m_written;
    while (at < to) {
        if (IsSeparatorByte(At(at)))
            at = Separators(at, to);
        else if (At(at) == '/' && at + 1 < to && At(at + 1) == '/')
            at = Comment(at, to, next);
        else
            return at;
    }
    return to;
}

// Most tokens are apart by nothing but blanks and line ends: those are taken in one go.
bool LayoutWriter::LayoutOnly(std::size_t to) {
    const char* const first = m_script.data() + (m_written - m_base);
    const char* const last = m_script.data() + (to - m_base);
    int lineFeeds = 0;
    for (const char* at = first; at < last; ++at) {
        if (!IsLayoutByte(*at))
            return false;
        lineFeeds += *at == '\n';
    }
    if (last > first) {
        m_lineFeeds += lineFeeds;
        m_blanks = true;
    }
    return true;
}

// A run of separators: layout when it holds only blanks, tabs, CR and LF; kept as it stands
// when it holds anything else, so that no byte of the author's is lost.
std::size_t LayoutWriter::Separators(std::size_t from, std::size_t to) {
    std::size_t end = from;
    bool layoutOnly = true;
    int lineFeeds = 0;
    for (; end < to && IsSeparatorByte(At(end)); ++end) {
        layoutOnly = layoutOnly && IsLayoutByte(At(end));
        lineFeeds += At(end) == '\n';
    }
    if (layoutOnly) {
        m_lineFeeds += lineFeeds;
        m_blanks = true;
    } else {
        AppendKept(from, end);
        m_last = Last::Verbatim;
        m_lineFeeds = 0;
        m_blanks = false;
    }
    return end;
}

// Separators kept as they stand, but for their line ends, which become the file's own: an LF
// with every CR right before it, so that the next formatting finds the same.
void LayoutWriter::AppendKept(std::size_t from, std::size_t end) {
    for (std::size_t at = from; at < end; ++at) {
        const char byte = At(at);
        if (byte == '\r') {
            std::size_t after = at;
            while (after < end && At(after) == '\r')
                ++after;
            if (after < end && At(after) == '\n') {
                at = after - 1;
                continue;
            }
        }
        if (byte == '\n')
            m_out.append(m_lineEnd);
        else
            m_out.push_back(byte);
    }
}

// A comment runs to its line's end (the CRs right before the LF belong to the line end), to a NUL
// byte or to the end of the text; its bytes are written as they are.
std::size_t LayoutWriter::Comment(std::size_t from, std::size_t to, LayoutBreak next) {
    const char* const first = m_script.data() + (from - m_base);
    const char* const last = m_script.data() + (to - m_base);
    const char* end = std::find_if(first, last, [](char c) { return c == '\n' || c == '\0'; });
    if (end != last && *end == '\n')
        while (end > first && end[-1] == '\r')
            --end;
    StartItem(next, true);
    m_out.append(first, end);
    m_last = Last::Comment;
    return from + static_cast<std::size_t>(end - first);
}

void LayoutWriter::StartItem(LayoutBreak place, bool comment) {
    switch (m_last) {
    case Last::Nothing:
    case Last::Verbatim: break; // at the start, or behind separators kept as they stand
    case Last::Comment: NewLine(place.indent); break;
    case Last::Token:
        if (comment && m_lineFeeds == 0)
            m_out.push_back(' '); // a comment behind code stays behind it
        else if (comment || place.newLine)
            NewLine(place.indent);
        else
            m_out.push_back(' ');
        break;
    }
    m_last = comment ? Last::Comment : Last::Token;
    m_lineFeeds = 0;
    m_blanks = false;
}

void LayoutWriter::NewLine(int indent) {
    m_out.append(m_lineEnd);
    if (m_lineFeeds >= 2)
        m_out.append(m_lineEnd); // one blank line for any number
    m_out.append(static_cast<std::size_t>(indent), '\t');
}
