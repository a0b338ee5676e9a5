/*
 * Cuts a script into tokens and works out from where each token's text lies which bytes of the
 * script it covers.
 */
#include "language/ScriptTokens.h"

ScriptTokens::ScriptTokens(std::string_view text) : m_text(text) {
    m_scanner.SetText(text);
}

std::optional<PlacedToken> ScriptTokens::Next() {
    if (m_done || !m_scanner.NextToken()) {
        m_done = true;
        return std::nullopt;
    }
    PlacedToken token;
    token.text = m_scanner.Token();
    token.quoted = m_scanner.IsQuoted();
    if (!token.quoted && token.text.empty()) {
        m_done = true; // only blanks were left
        return std::nullopt;
    }
    token.begin = static_cast<std::size_t>(token.text.data() - m_text.data());
    token.end = token.begin + token.text.size();
    if (token.quoted) {
        // The view starts behind the opening quote, so begin steps back over it: "ab" at offset 5
        // has its text at 6, begin 5 and end 9, or end 8 when unclosed.
        --token.begin;
        token.closed = token.end < m_text.size() && m_text[token.end] == '"';
        token.end += token.closed ? 1 : 0;
    }
    return token;
}
