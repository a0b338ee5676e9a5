#include "ScriptScanner.h"

void ScriptScanner::SetText(std::string_view text) {
    m_text = text;
    m_nLine = 1;
    m_nPosition = 0;
}

bool ScriptScanner::NextToken() {
    if (AtEnd())
        return false;
    m_token = {};
    m_bQuoted = false;

    switch (SkipSeparatorsAndComments()) {
    case Scan::EndOfText:
        return true; // trailing blanks give one empty, uncounted token
    case Scan::Stopped:
        return false; // a comment ran into the end of the text or a NUL byte
    case Scan::Token:
        break;
    }
    if (m_text[m_nPosition] == '"')
        return ReadQuoted();
    return ReadWord();
}

ScriptScanner::Scan ScriptScanner::SkipSeparatorsAndComments() {
    const std::size_t length = m_text.size();
    for (;;) {
        while (m_nPosition < length && IsSeparatorByte(m_text[m_nPosition])) {
            if (m_text[m_nPosition] == '\n')
                ++m_nLine;
            ++m_nPosition;
        }
        if (m_nPosition >= length)
            return Scan::EndOfText;

        m_nTokenStart = m_nPosition;
        m_nTokenStartLine = m_nLine;
        const bool comment = m_text[m_nPosition] == '/' && m_nPosition + 1 < length &&
                             m_text[m_nPosition + 1] == '/';
        if (!comment)
            return Scan::Token;

        // The comment's LF stays in the text so that the loop above counts it.
        while (m_nPosition < length && m_text[m_nPosition] != '\n') {
            if (m_text[m_nPosition] == '\0')
                return Scan::Stopped;
            ++m_nPosition;
        }
        if (m_nPosition >= length)
            return Scan::Stopped;
    }
}

bool ScriptScanner::ReadQuoted() {
    const std::size_t length = m_text.size();
    m_bQuoted = true;
    ++m_nPosition;
    if (m_nPosition >= length)
        return false; // a lone quote as the last byte of the text

    const std::size_t first = m_nPosition;
    while (m_nPosition < length) {
        const char byte = m_text[m_nPosition];
        if (byte == '"') {
            m_token = m_text.substr(first, m_nPosition - first);
            ++m_nPosition;
            ++m_nSymbolCount;
            return true;
        }
        if (byte == '\0') {
            m_token = m_text.substr(first, m_nPosition - first);
            return false;
        }
        if (byte == '\n')
            ++m_nLine;
        ++m_nPosition;
    }
    // Unclosed at the end of the text: what was gathered, not counted.
    m_token = m_text.substr(first);
    return true;
}

bool ScriptScanner::ReadWord() {
    const std::size_t length = m_text.size();
    const std::size_t first = m_nPosition;
    while (m_nPosition < length && !IsSeparatorByte(m_text[m_nPosition]))
        ++m_nPosition;
    m_token = m_text.substr(first, m_nPosition - first);
    if (m_nPosition < length)
        ++m_nSymbolCount; // a word that ends the text is not counted
    return true;
}

void ScriptScanner::UngetToken() {
    m_nPosition = m_nTokenStart;
    m_nLine = m_nTokenStartLine;
    if (m_nSymbolCount > 0)
        --m_nSymbolCount;
}
