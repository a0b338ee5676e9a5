#include "language/TokenClass.h"

#include "language/Keywords.h"
#include "language/ScriptScanner.h"

#include <array>
#include <cstring>

namespace {

// The first byte in [from, to) that is `a` or `b`, or `to`.
const char* FindEither(const char* from, const char* to, char a, char b) {
    while (from < to && *from != a && *from != b)
        ++from;
    return from;
}

class LineReader {
public:
    LineReader(std::string_view line, std::vector<ClassifiedSpan>* spans)
        : m_begin(line.data()), m_end(line.data() + line.size()), m_spans(spans) {}

    LineStart Read(LineStart start) {
        const char* at = m_begin;
        if (start == LineStart::InsideQuotes) {
            at = ReadQuotedFrom(at, at);
            if (at == nullptr)
                return LineStart::InsideQuotes;
        }
        while (at < m_end) {
            if (IsSeparatorByte(*at)) {
                ++at;
                continue;
            }
            if (*at == '"') {
                at = ReadQuotedFrom(at, at + 1);
                if (at == nullptr)
                    return LineStart::InsideQuotes;
            } else if (at[0] == '/' && at + 1 < m_end && at[1] == '/') {
                // A NUL ends a comment as it ends the scanner's read; the rest is read again.
                const char* nul = static_cast<const char*>(
                    std::memchr(at, '\0', static_cast<std::size_t>(m_end - at)));
                const char* stop = nul ? nul : m_end;
                Add(at, stop, TokenClass::Comment);
                at = stop;
            } else {
                const char* first = at;
                while (at < m_end && !IsSeparatorByte(*at))
                    ++at;
                Add(first, at, ClassifyWord(std::string_view(first, at - first)));
            }
        }
        return LineStart::Outside;
    }

private:
    // The string that begins at `first` (its opening quote, or the line's start when an
    // earlier line opened it), its text from `text`. Returns where reading goes on, or
    // null when the string runs on past the line's end.
    const char* ReadQuotedFrom(const char* first, const char* text) {
        const char* stop = FindEither(text, m_end, '"', '\0');
        if (stop == m_end) {
            Add(first, m_end, TokenClass::QuotedString);
            return nullptr;
        }
        const char* after = *stop == '"' ? stop + 1 : stop; // a NUL is not part of it
        Add(first, after, TokenClass::QuotedString);
        return after;
    }

    void Add(const char* first, const char* last, TokenClass tokenClass) {
        if (m_spans && last > first)
            m_spans->push_back({static_cast<std::size_t>(first - m_begin),
                                static_cast<std::size_t>(last - first), tokenClass});
    }

    const char* m_begin;
    const char* m_end;
    std::vector<ClassifiedSpan>* m_spans;
};

} // namespace

TokenClass ClassifyWord(std::string_view word) {
    if (kw::IsOneOf(word, kw::Punctuation))
        return TokenClass::Punctuation;
    if (kw::IsOneOf(word, kw::StatementKeywords))
        return TokenClass::StatementKeyword;
    if (kw::IsOneOf(word, kw::BodyKeywords))
        return TokenClass::BodyKeyword;
    return TokenClass::Word;
}

LineStart ClassifyLine(std::string_view line, LineStart start, std::vector<ClassifiedSpan>* spans) {
    return LineReader(line, spans).Read(start);
}

std::vector<ClassifiedSpan> ClassifyScript(std::string_view script) {
    std::vector<ClassifiedSpan> all;
    std::vector<ClassifiedSpan> line;
    LineStart state = LineStart::Outside;
    std::size_t lineBegin = 0;
    for (;;) {
        const std::size_t lineFeed = script.find('\n', lineBegin);
        const std::size_t lineEnd = lineFeed == std::string_view::npos ? script.size() : lineFeed;
        const bool continued = state == LineStart::InsideQuotes;
        line.clear();
        state = ClassifyLine(script.substr(lineBegin, lineEnd - lineBegin), state, &line);
        for (ClassifiedSpan span : line) {
            span.begin += lineBegin;
            if (continued && span.begin == lineBegin && !all.empty())
                all.back().length = span.begin + span.length - all.back().begin;
            else
                all.push_back(span);
        }
        if (lineFeed == std::string_view::npos)
            return all;
        if (state == LineStart::InsideQuotes)
            ++all.back().length; // the line feed belongs to the open string
        lineBegin = lineFeed + 1;
    }
}
