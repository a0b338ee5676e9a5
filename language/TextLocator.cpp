#include "language/TextLocator.h"

#include <algorithm>
#include <cstring>

void TextLocator::SetText(std::string_view text, std::size_t offset, int line,
                          std::size_t lineStart) {
    m_text = text;
    m_nBase = offset;
    m_nBaseLineStart = lineStart;
    m_nAt = offset;
    m_nLine = line;
    m_nLineStart = lineStart;
}

// Forward the line feeds are counted as they are found; backward only counted, and the line's
// start looked for only when a line feed lies between.
TextPosition TextLocator::Locate(std::size_t offset) {
    const char* const text = m_text.data();
    if (offset >= m_nAt) {
        const char* at = text + (m_nAt - m_nBase);
        const char* const end = text + (offset - m_nBase);
        while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            at = static_cast<const char*>(found) + 1;
            ++m_nLine;
            m_nLineStart = m_nBase + static_cast<std::size_t>(at - text);
        }
    } else {
        const long lineFeeds =
            std::count(text + (offset - m_nBase), text + (m_nAt - m_nBase), '\n');
        if (lineFeeds > 0) {
            m_nLine -= static_cast<int>(lineFeeds);
            m_nLineStart = LineStartOf(offset);
        }
    }
    m_nAt = offset;
    return {m_nLine, static_cast<int>(offset - m_nLineStart + 1)};
}

std::size_t TextLocator::LineStartOf(std::size_t offset) const {
    const void* const lineFeed =
        offset > m_nBase ? memrchr(m_text.data(), '\n', offset - m_nBase) : nullptr;
    if (lineFeed == nullptr)
        return m_nBaseLineStart; // the line began before the text, or with it
    return m_nBase + static_cast<std::size_t>(static_cast<const char*>(lineFeed) - m_text.data()) +
           1;
}
