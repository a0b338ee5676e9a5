#include "language/ScriptScanner.h"

#include <algorithm>
#include <cstring>

namespace {

const char* FindByte(const char* from, const char* to, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(to - from)));
}

} // namespace

void ScriptScanner::SetText(std::string_view text) {
    m_text = text;
    m_nLine = 1;
    m_nPosition = 0;
}

// The whole scan is one function over local pointers: it runs for every token of every
// script, and keeping the state in registers makes it several times faster.
bool ScriptScanner::NextToken() {
    const char* const begin = m_text.data();
    const char* const end = begin + m_text.size();
    const char* at = begin + m_nPosition;
    if (at >= end)
        return false;
    m_token = {};
    m_bQuoted = false;
    int line = m_nLine;
    bool result = true;

    for (;;) {
        for (; at < end && IsSeparatorByte(*at); ++at)
            line += *at == '\n';
        if (at == end)
            break; // trailing blanks give one empty, uncounted token
        m_nTokenStart = static_cast<std::size_t>(at - begin);
        m_nTokenStartLine = line;

        if (*at == '"') {
            at = ReadQuoted(at + 1, end, line, result);
            break;
        }
        if (at[0] != '/' || at + 1 == end || at[1] != '/') {
            const char* const first = at;
            while (at < end && !IsSeparatorByte(*at))
                ++at;
            m_token = std::string_view(first, static_cast<std::size_t>(at - first));
            m_nSymbolCount += at < end; // a word that ends the text is not counted
            break;
        }

        // A comment runs up to its LF, which stays in the text to be counted above.
        const char* lineEnd = FindByte(at, end, '\n');
        const char* nul = FindByte(at, lineEnd ? lineEnd : end, '\0');
        if (nul || !lineEnd) {
            at = nul ? nul : end;
            result = false;
            break;
        }
        at = lineEnd;
    }
    m_nPosition = static_cast<std::size_t>(at - begin);
    m_nLine = line;
    return result;
}

// Reads a quoted string whose first byte is at `first`; returns where reading stopped.
const char* ScriptScanner::ReadQuoted(const char* first, const char* end, int& line, bool& result) {
    m_bQuoted = true;
    if (first == end) {
        result = false; // a lone quote as the last byte of the text
        return end;
    }
    // Find the closing quote fast, then look for NUL bytes and line feeds before it in
    // one branch-free pass.
    const char* close = FindByte(first, end, '"');
    const char* at = close ? close : end;
    bool sawNul = false;
    int lineFeeds = 0;
    for (const char* byte = first; byte < at; ++byte) {
        sawNul |= *byte == '\0';
        lineFeeds += *byte == '\n';
    }
    if (sawNul) {
        at = FindByte(first, at, '\0');
        lineFeeds = static_cast<int>(std::count(first, at, '\n'));
    }
    line += lineFeeds;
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
    m_nPosition = m_nTokenStart;
    m_nLine = m_nTokenStartLine;
    if (m_nSymbolCount > 0)
        --m_nSymbolCount;
}

std::size_t ScriptScanner::TokenEnd() const {
    if (m_token.data() == nullptr)
        return m_nTokenStart;
    std::size_t end = static_cast<std::size_t>(m_token.data() - m_text.data()) + m_token.size();
    if (m_bQuoted && end < m_text.size() && m_text[end] == '"')
        ++end; // the closing quote
    return end;
}
