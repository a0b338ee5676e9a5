#include "language/ScriptScanner.h"

#include <bit>
#include <cstring>

namespace {

const char* FindByte(const char* from, const char* to, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(to - from)));
}

using bytescan::kEveryByte;
using bytescan::ZeroMarks;

} // namespace

void ScriptScanner::SetText(std::string_view text) {
    m_pBegin = text.data();
    m_pEnd = m_pBegin + text.size();
    m_pNext = m_pBegin;
    m_pTokenStart = m_pBegin;
    m_nOffset = 0;
    m_bReachedEnd = false;
    m_nLine = 1;
}

void ScriptScanner::ContinueText(std::string_view text, std::size_t offset, int line,
                                 std::uint32_t symbols) {
    SetText(text);
    m_nOffset = offset;
    m_nLine = line;
    m_nSymbolCount = symbols;
    m_token = {};
    m_bQuoted = false;
}

// Called by NextToken with `at` on the first byte behind the blanks, `line` counted up to it.
bool ScriptScanner::NextSpecialToken(const char* at, int line) {
    m_token = {};
    m_bQuoted = false;
    bool result = true;
    for (;;) {
        while (at < m_pEnd && IsSeparatorByte(*at)) {
            line += *at == '\n';
            ++at;
        }
        if (at == m_pEnd)
            break; // trailing blanks give one empty, uncounted token
        m_pTokenStart = at;
        m_nTokenStartLine = line;

        if (*at == '"') {
            at = ReadQuoted(at + 1, line, result);
            break;
        }
        if (at[0] != '/' || at + 1 == m_pEnd || at[1] != '/') {
            const char* const first = at;
            at = bytescan::WordEnd(at, m_pEnd);
            m_token = std::string_view(first, static_cast<std::size_t>(at - first));
            m_nSymbolCount += at < m_pEnd; // a word that ends the text is not counted
            break;
        }

        // A comment runs up to its LF, which stays in the text to be counted above.
        const char* lineEnd = FindByte(at, m_pEnd, '\n');
        const char* nul = FindByte(at, lineEnd ? lineEnd : m_pEnd, '\0');
        if (nul || !lineEnd) {
            at = nul ? nul : m_pEnd;
            result = false;
            break;
        }
        at = lineEnd;
    }
    m_pNext = at;
    m_nLine = line;
    return result;
}

bool ScriptScanner::NextQuotedToken(const char* at, int line) {
    m_token = {}; // what a lone quote at the end of the text leaves
    bool result = true;
    m_pNext = ReadQuoted(at + 1, line, result);
    m_nLine = line;
    return result;
}

// Reads a quoted string whose first byte is at `first`; returns where reading stopped.
// The string ends at its closing quote or, cut short, at a NUL byte or the end of the text.
const char* ScriptScanner::ReadQuoted(const char* first, int& line, bool& result) {
    const char* const end = m_pEnd;
    m_bQuoted = true;
    if (first == end) {
        result = false; // a lone quote as the last byte of the text
        return end;
    }
    const char* at = first;
    bool stopped = false;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        const std::uint64_t lineFeeds = ZeroMarks(word ^ (kEveryByte * '\n'));
        const std::uint64_t stops = ZeroMarks(word ^ (kEveryByte * '"')) | ZeroMarks(word);
        // Line feeds in names are rare: count them only when there are some.
        if (stops == 0) {
            if (lineFeeds != 0)
                line += std::popcount(lineFeeds);
            continue;
        }
        const int stop = std::countr_zero(stops);
        if (const std::uint64_t before = lineFeeds & ((std::uint64_t{1} << stop) - 1))
            line += std::popcount(before);
        at += stop / 8;
        stopped = true;
        break;
    }
    for (; !stopped && at < end && *at != '"' && *at != '\0'; ++at)
        line += *at == '\n';
    m_token = std::string_view(first, static_cast<std::size_t>(at - first));
    if (at == end)
        return end; // unclosed at the end of the text: what was gathered, not counted
    if (*at == '\0') {
        result = false;
        return at;
    }
    ++m_nSymbolCount;
    return at + 1;
}

void ScriptScanner::UngetToken() {
    m_bReachedEnd |= m_pNext >= m_pEnd;
    m_pNext = m_pTokenStart;
    m_nLine = m_nTokenStartLine;
    if (m_nSymbolCount > 0)
        --m_nSymbolCount;
}
