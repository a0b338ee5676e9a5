#include "language/UsualHeader.h"

#include "language/ByteScan.h"
#include "language/Keywords.h"

#include <cstddef>
#include <cstring>

namespace {

// Steps through a header one token at a time; each step takes a blank and the token behind
// it, and fails without moving when they are not there.
class HeaderCursor {
public:
    HeaderCursor(const char* at, const char* end) : m_at(at), m_end(end) {}

    // A word that is exactly `mark`.
    bool Mark(std::string_view mark) {
        const char* const first = m_at + 1;
        if (m_end - first <= static_cast<std::ptrdiff_t>(mark.size()) || *m_at != ' ' ||
            std::memcmp(first, mark.data(), mark.size()) != 0 ||
            !IsSeparatorByte(first[mark.size()]))
            return false;
        Take(first, first + mark.size());
        return true;
    }

    // A quoted text that is not empty and holds no line feed (which would count a line) or
    // NUL (which ends the text with an error).
    bool Quoted(std::string_view& text) {
        if (m_end - m_at < 4 || m_at[0] != ' ' || m_at[1] != '"')
            return false;
        const char* const first = m_at + 2;
        const char* const last = bytescan::QuoteLineOrNul(first, m_end);
        if (last == m_end || *last != '"' || last == first)
            return false;
        text = std::string_view(first, static_cast<std::size_t>(last - first));
        Take(m_at + 1, last + 1);
        return true;
    }

    // An unquoted word that starts no comment and does not end the text (a word that does is
    // not counted).
    bool Word(std::string_view& text) {
        if (m_end - m_at < 3 || m_at[0] != ' ')
            return false;
        const char* const first = m_at + 1;
        if (IsSeparatorByte(*first) || *first == '"' || *first == '/')
            return false;
        const char* const last = bytescan::WordEnd(first + 1, m_end);
        if (last == m_end)
            return false;
        text = std::string_view(first, static_cast<std::size_t>(last - first));
        Take(first, last);
        return true;
    }

    const char* TokenStart() const { return m_tokenStart; }
    std::uint32_t Tokens() const { return m_tokens; }

private:
    void Take(const char* tokenStart, const char* next) {
        m_tokenStart = tokenStart;
        m_at = next;
        ++m_tokens;
    }

    const char* m_at;
    const char* const m_end;
    const char* m_tokenStart = nullptr;
    std::uint32_t m_tokens = 0;
};

// ':' SMART-NAME, or ':' NULL ':' '@VIRTUAL' for a class.
bool MatchSmartPart(HeaderCursor& cursor, UsualHeader& header) {
    if (!cursor.Mark(kw::Colon))
        return false;
    if (cursor.Quoted(header.smartName))
        return true;
    header.smartName = {};
    return cursor.Mark(kw::Null) && cursor.Mark(kw::Colon) && cursor.Mark(kw::Virtual);
}

// '[]', or '[' "BASE-CLASS" ']'.
bool MatchBasePart(HeaderCursor& cursor, UsualHeader& header) {
    if (cursor.Mark(kw::EmptyBrackets)) {
        header.baseClass = {};
        return true;
    }
    return cursor.Mark(kw::OpenBracket) && cursor.Quoted(header.baseClass) &&
           cursor.Mark(kw::CloseBracket);
}

// '[' GAME ']': a colon in the place of the game would be skipped, a bracket would close an
// empty list.
bool MatchGameList(HeaderCursor& cursor, UsualHeader& header) {
    return cursor.Mark(kw::OpenBracket) && cursor.Word(header.game) && header.game != kw::Colon &&
           header.game != kw::CloseBracket && cursor.Mark(kw::CloseBracket);
}

} // namespace

bool MatchUsualHeader(const char* at, const char* end, UsualHeader& header) {
    HeaderCursor cursor(at, end);
    if (!cursor.Mark(kw::OpenBracket) || !cursor.Quoted(header.keyName) ||
        !MatchSmartPart(cursor, header) || !cursor.Mark(kw::CloseBracket) ||
        !cursor.Mark(kw::Colon) || !MatchBasePart(cursor, header) || !cursor.Mark(kw::Colon) ||
        !MatchGameList(cursor, header))
        return false;
    header.closingBracket = cursor.TokenStart();
    header.tokens = cursor.Tokens();
    return true;
}
