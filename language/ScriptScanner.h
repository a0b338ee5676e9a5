#pragma once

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

    // Reads the next token. False when the text offers no further token (the token
    // and its quoted flag then describe what was read last), after a comment that
    // runs into the end of the text or a NUL byte, and for a NUL byte inside a
    // quoted string. At the end of trailing blanks it returns true with an empty token.
    bool NextToken();

    // Steps back so that the next NextToken reads the current token again.
    void UngetToken();

    std::string GetToken() const { return std::string(m_token); }
    std::string_view Token() const { return m_token; }
    bool IsQuoted() const { return m_bQuoted; }
    int GetLine() const { return m_nLine; }
    std::uint32_t GetSymbolCount() const { return m_nSymbolCount; }

    // True once every byte of the text has been read: NextToken then returns false
    // and leaves the token as it is.
    bool AtEnd() const { return m_nPosition >= m_text.size(); }

    // Where the current token lies in the text, its quotes included; nothing at the end of
    // the text, where the token is empty and unquoted.
    std::size_t TokenBegin() const { return m_nTokenStart; }
    std::size_t TokenEnd() const;

    // Whether the current token is exactly `text`, quoted or not.
    bool TokenIs(std::string_view text) const { return m_token == text; }
    // Whether the current token is an empty quoted string ("").
    bool TokenIsEmptyQuoted() const { return m_bQuoted && m_token.empty(); }

private:
    const char* ReadQuoted(const char* first, const char* end, int& line, bool& result);

    std::string_view m_token;
    std::string_view m_text;
    int m_nLine = 0;
    std::size_t m_nPosition = 0;
    std::size_t m_nTokenStart = 0;
    int m_nTokenStartLine = 1;
    bool m_bQuoted = false;
    std::uint32_t m_nSymbolCount = 0;
};

// Separators are the bytes that read as 32 or less when taken as signed 8-bit numbers.
inline bool IsSeparatorByte(char byte) {
    return static_cast<signed char>(byte) <= 32;
}
