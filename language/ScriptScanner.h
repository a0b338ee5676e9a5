#pragma once

#include "language/ByteScan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Cuts a script into bare words and quoted strings, counting lines and tokens.
//
// Bytes 0x00-0x20 and 0x80-0xFF separate tokens; 0x21-0x7F make up words. A token
// beginning with a double quote runs to the next double quote, blanks and line breaks
// included, with no escapes. "//" where a token would begin starts a comment that runs
// to the end of the line. Only LF counts lines, inside quoted strings as well.
//
// The scanner never copies the text: the caller keeps it alive while reading, and
// tokens are views into it.
class ScriptScanner {
public:
    // Starts reading `text` from its first byte on line 1. The token, its quoted flag
    // and the symbol count keep their values.
    void SetText(std::string_view text);
    // Goes on reading a script whose bytes from `offset` on are now `text`, at its first byte,
    // with the line and symbol count given: for a parse that reads a script piece by piece. The
    // token is empty until the next NextToken.
    void ContinueText(std::string_view text, std::size_t offset, int line, std::uint32_t symbols);

    // Reads the next token. False when the text offers no further token (the token
    // and its quoted flag then describe what was read last), after a comment that
    // runs into the end of the text or a NUL byte, and for a NUL byte inside a
    // quoted string. At the end of trailing blanks it returns true with an empty token.
    //
    // Inline for the common case, a plain word after a few blanks: it runs for every token
    // of every script, and the parser's calls then keep the reading position in registers.
    bool NextToken() {
        const char* at = m_pNext;
        if (at >= m_pEnd)
            return false;
        int line = m_nLine;
        if (m_pEnd - at >= 2 && *at == ' ' && !IsSeparatorByte(at[1])) {
            ++at; // the usual single blank
        } else {
            while (at < m_pEnd && IsSeparatorByte(*at)) {
                line += *at == '\n';
                ++at;
            }
        }
        if (at == m_pEnd || *at == '/')
            return NextSpecialToken(at, line);
        m_pTokenStart = at;
        m_nTokenStartLine = line;
        if (*at == '"')
            return NextQuotedToken(at, line);
        m_nLine = line;
        const char* const first = at;
        // Punctuation marks are one-byte words.
        at =
            m_pEnd - at >= 2 && IsSeparatorByte(at[1]) ? at + 1 : bytescan::WordEnd(at + 1, m_pEnd);
        m_token = std::string_view(first, static_cast<std::size_t>(at - first));
        m_bQuoted = false;
        m_nSymbolCount += at < m_pEnd; // a word that ends the text is not counted
        m_pNext = at;
        return true;
    }

    // Steps back so that the next NextToken reads the current token again.
    void UngetToken();

    std::string GetToken() const { return std::string(m_token); }
    std::string_view Token() const { return m_token; }
    bool IsQuoted() const { return m_bQuoted; }
    int GetLine() const { return m_nLine; }
    std::uint32_t GetSymbolCount() const { return m_nSymbolCount; }

    // True once every byte of the text has been read: NextToken then returns false
    // and leaves the token as it is.
    bool AtEnd() const { return m_pNext >= m_pEnd; }

    // Where the current token lies in the text, its quotes included; nothing at the end of
    // the text, where the token is empty and unquoted.
    // Offsets count from the script's start, wherever the text given to read begins.
    std::size_t TokenBegin() const {
        return m_nOffset + static_cast<std::size_t>(m_pTokenStart - m_pBegin);
    }
    std::size_t TokenEnd() const {
        if (m_token.data() == nullptr)
            return TokenBegin();
        const char* end = m_token.data() + m_token.size();
        if (m_bQuoted && end < m_pEnd && *end == '"')
            ++end; // the closing quote
        return m_nOffset + static_cast<std::size_t>(end - m_pBegin);
    }

    // Where the next token is looked for, as an offset into the script.
    std::size_t ReadOffset() const {
        return m_nOffset + static_cast<std::size_t>(m_pNext - m_pBegin);
    }
    // Whether the reading has come to the end of the text since ForgetReachingEnd, even if it
    // stepped back from it since: what it read there might read otherwise with more text behind.
    bool ReachedEnd() const { return m_bReachedEnd || m_pNext >= m_pEnd; }
    void ForgetReachingEnd() { m_bReachedEnd = false; }

    // Whether the current token is exactly `text`, quoted or not.
    bool TokenIs(std::string_view text) const { return m_token == text; }
    // Whether the current token is an empty quoted string ("").
    bool TokenIsEmptyQuoted() const { return m_bQuoted && m_token.empty(); }

protected:
    // Where the next token is looked for, and where the text ends: for readers that match
    // several tokens' bytes at once.
    const char* ReadPosition() const { return m_pNext; }
    const char* TextEnd() const { return m_pEnd; }
    // Moves on as NextToken would over `tokens` counted tokens with no line feed among them,
    // the last an unquoted word of `size` bytes at `last`.
    void SkipTokens(std::uint32_t tokens, const char* last, std::size_t size) {
        m_token = std::string_view(last, size);
        m_bQuoted = false;
        m_pTokenStart = last;
        m_nTokenStartLine = m_nLine;
        m_pNext = last + size;
        m_nSymbolCount += tokens;
    }

private:
    // Everything but a plain word or a quoted string: comments, the end of the text, and
    // words that start with a slash.
    bool NextSpecialToken(const char* at, int line);
    // A quoted string whose opening quote is at `at`, the token's start already set.
    bool NextQuotedToken(const char* at, int line);
    const char* ReadQuoted(const char* first, int& line, bool& result);

    std::string_view m_token;
    const char* m_pBegin = nullptr;
    const char* m_pEnd = nullptr;
    const char* m_pNext = nullptr;
    const char* m_pTokenStart = nullptr;
    std::size_t m_nOffset = 0;  // of m_pBegin in the script
    bool m_bReachedEnd = false; // an UngetToken stepped back from the end
    int m_nLine = 0;
    int m_nTokenStartLine = 1;
    bool m_bQuoted = false;
    std::uint32_t m_nSymbolCount = 0;
};
