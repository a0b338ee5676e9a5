#include "format/LayoutWriter.h"

#include "language/ByteScan.h"
#include "language/ScriptScanner.h"

#include <algorithm>

namespace {

// The bytes between tokens that only lay the script out.
bool IsLayoutByte(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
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

// The file's line ending, as its first line between tokens ends; LF for a script of one line.
// The lines of strings do not count: the formatter never changes them, and it may join the
// lines between tokens, so that only this choice is the same for the formatted script.
std::string_view LineEndOf(std::string_view script) {
    const std::size_t lineFeed = LayoutLineFeed(script, 0);
    if (lineFeed != std::string_view::npos && lineFeed > 0 && script[lineFeed - 1] == '\r')
        return "\r\n";
    return "\n";
}

} // namespace

LayoutWriter::LayoutWriter(std::string_view script, std::string& out)
    : m_script(script), m_out(out), m_lineEnd(LineEndOf(script)) {}

void LayoutWriter::Token(std::size_t begin, std::size_t end, LayoutBreak place) {
    Between(begin, place);
    StartItem(place, false);
    m_out.append(m_script.substr(begin, end - begin));
    m_written = end;
}

void LayoutWriter::Finish() {
    const LayoutBreak ownLine{true, 0};
    const std::size_t unread = Between(m_script.size(), ownLine);
    if (unread < m_script.size()) {
        StartItem(ownLine, false);
        m_out.append(m_script.substr(unread));
    } else if (m_last == Last::Verbatim) {
        // ends as it stood
    } else if (m_lineFeeds > 0) {
        m_out.append(m_lineEnd);
    } else if (m_blanks && m_last == Last::Token) {
        m_out.push_back(' '); // a last word the text does not end in is counted as a token
    }
    m_written = m_script.size();
    if (m_sink)
        HandOver();
}

void LayoutWriter::HandOver() {
    m_sink(m_out);
    m_out.clear();
}

std::size_t LayoutWriter::Between(std::size_t to, LayoutBreak next) {
    std::size_t at = m_written;
    while (at < to) {
        if (IsSeparatorByte(m_script[at]))
            at = Separators(at, to);
        else if (m_script[at] == '/' && at + 1 < to && m_script[at + 1] == '/')
            at = Comment(at, to, next);
        else
            return at;
    }
    return to;
}

// A run of separators: layout when it holds only blanks, tabs, CR and LF; kept as it stands
// when it holds anything else, so that no byte of the author's is lost.
std::size_t LayoutWriter::Separators(std::size_t from, std::size_t to) {
    std::size_t end = from;
    bool layoutOnly = true;
    int lineFeeds = 0;
    for (; end < to && IsSeparatorByte(m_script[end]); ++end) {
        layoutOnly = layoutOnly && IsLayoutByte(m_script[end]);
        lineFeeds += m_script[end] == '\n';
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
        const char byte = m_script[at];
        if (byte == '\r') {
            const std::size_t after = m_script.find_first_not_of('\r', at);
            if (after < end && m_script[after] == '\n') {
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
    const char* const first = m_script.data() + from;
    const char* const last = m_script.data() + to;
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
