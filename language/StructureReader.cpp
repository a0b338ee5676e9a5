/*
 * Builds an outline of a script with a small state machine that takes one token at a time. Feed
 * looks at m_place to decide which part of a statement a token belongs to, and the header and body
 * functions record offsets and move m_place on. Inside bodies a countdown of tokens still due
 * tells where one item ends and the next begins. Expected reads the same state without changing
 * it, so it can be asked between any two tokens. An open statement is always the last one in the
 * outline.
 */
#include "language/StructureReader.h"

#include "language/Keywords.h"

#include <array>

namespace {

// Tokens that follow an item's keyword: "def_key : TYPE : KEY : SMART : VALUE" has eight.
constexpr int kSettingTokens = 2;
constexpr int kDefKeyTokens = 8;
constexpr int kDefAttTokens = 4;
constexpr int kDefFlgTokens = 6;

bool IsStatementKeyword(std::string_view text) {
    return kw::IsOneOf(text, kw::StatementKeywords);
}

bool IsFlagKeyword(const PlacedToken& token) {
    return token.Is(kw::DefFlags) || token.Is(kw::DefOptions);
}

} // namespace

void StructureReader::Feed(const PlacedToken& token) {
    if (m_place == Place::TopLevel) {
        // The checker compares a statement keyword's text whether quoted or not.
        if (IsStatementKeyword(token.text))
            StartStatement(token);
        return;
    }
    // Inside a statement only a bare keyword starts a new one, so a quoted name that reads like a
    // keyword stays a name. The unfinished statement keeps the extent of its own last token, since
    // the extent is moved only further down.
    if (!token.quoted && IsStatementKeyword(token.text)) {
        EndStatement(); // the statement before was left unfinished
        StartStatement(token);
        return;
    }

    // Outside the top level a statement has been pushed, so Current() is valid here.
    Current().extent.end = token.end;
    switch (m_place) {
    case Place::NamesList:
        if (token.Is(kw::CloseBracket) || token.Is(kw::EmptyBrackets))
            EndStatement();
        break;
    case Place::GlobalHeader:
        if (token.Is(kw::OpenBrace) || token.Is(kw::EmptyBraces))
            OpenBody(token, Current().body, Place::GlobalBody);
        break;
    case Place::EntityHeader: FeedEntityHeader(token); break;
    case Place::FlagHeader: FeedFlagHeader(token); break;
    case Place::GlobalBody:
    case Place::EntityBody:
    case Place::FlagBody: FeedBody(token); break;
    case Place::TopLevel: break;
    }
}

void StructureReader::StartStatement(const PlacedToken& token) {
    StatementOutline statement;
    statement.extent = {token.begin, token.end};
    if (token.text == kw::DefNames) {
        statement.kind = StatementKind::Names;
        m_place = Place::NamesList;
    } else if (token.text == kw::DefGlobal) {
        statement.kind = StatementKind::Global;
        m_place = Place::GlobalHeader;
    } else {
        statement.kind = StatementKind::Entity;
        m_place = Place::EntityHeader;
    }
    m_outline.statements.push_back(statement);
    // Starts at -1 because each opening bracket counts up first, which makes the first group 0.
    m_group = -1;
    m_inGroup = false;
    m_tokensInGroup = 0;
}

// Leaves the outline as it is: offsets not reached by now stay unset, and the extent ends at the
// last token fed.
void StructureReader::EndStatement() {
    m_place = Place::TopLevel;
    m_item = Item::None;
    m_itemTokensLeft = 0;
}

// '[' "KEY-NAME" ':' ... ']' ':' ( '[]' | '[' "BASE-CLASS" ']' ) ':' '[' games ']' body
void StructureReader::FeedEntityHeader(const PlacedToken& token) {
    if (token.Is(kw::OpenBrace) || token.Is(kw::EmptyBraces)) {
        OpenBody(token, Current().body, Place::EntityBody);
        return;
    }
    // An empty "[]" counts as a group but opens none. In a header with ["a"] : [] : [ the last
    // bracket therefore still gets group 2, and the base class stays unset.
    if (!m_inGroup && (token.Is(kw::OpenBracket) || token.Is(kw::EmptyBrackets))) {
        ++m_group;
        m_inGroup = token.Is(kw::OpenBracket);
        m_tokensInGroup = 0;
        return;
    }
    if (!m_inGroup)
        return; // the ':' between the groups
    if (token.Is(kw::CloseBracket)) {
        m_inGroup = false;
        // Only a separate closing bracket is recorded; a game list written as "[]" leaves
        // gameListClose unset.
        if (m_group == 2)
            Current().gameListClose = token.begin;
        return;
    }
    // The count rises for every token in the group, so only the first can be the name. A bare
    // first token uses up that chance, and a quoted one behind it is not taken.
    if (m_tokensInGroup++ == 0 && token.quoted) {
        if (m_group == 0) {
            Current().keyName = {token.begin, token.end};
            Current().keyNameText = token.text;
        } else if (m_group == 1) {
            Current().baseClass = {token.begin, token.end};
            Current().baseClassText = token.text;
        }
    }
}

// `braces` refers into the outline, so nothing may be added to the vector that holds it before the
// last write here.
void StructureReader::OpenBody(const PlacedToken& token, BodyBraces& braces, Place bodyPlace) {
    braces.open = token.begin;
    m_item = Item::None;
    m_itemTokensLeft = 0;
    if (token.Is(kw::OpenBrace)) {
        m_place = bodyPlace;
        return;
    }
    // Both braces are one token, so open and close share its offset. No closing brace will follow:
    // an empty flag block returns to its owner's body at once, and any other empty body ends the
    // statement.
    braces.close = token.begin; // "{}"
    if (bodyPlace == Place::FlagBody)
        m_place = m_flagOwner;
    else
        EndStatement();
}

void StructureReader::FeedBody(const PlacedToken& token) {
    // A '}' always closes: inside an unfinished item it is what the author meant.
    if (token.Is(kw::CloseBrace)) {
        // Closes the flag block only. The statement stays open until the owner's body meets its
        // own closing brace.
        if (m_place == Place::FlagBody) {
            m_outline.flagBlocks.back().body.close = token.begin;
            m_place = m_flagOwner;
            m_item = Item::None;
            m_itemTokensLeft = 0;
        } else {
            Current().body.close = token.begin;
            EndStatement();
        }
        return;
    }
    // Tokens still due are counted without a look at their text, so a value that reads like an
    // item keyword starts no item. The item is over when the count reaches 0.
    if (m_itemTokensLeft > 0) {
        if (--m_itemTokensLeft == 0)
            m_item = Item::None;
        return;
    }
    StartBodyItem(token);
}

// Called only between items. A token that starts no known item leaves the count at 0 and is passed
// over alone, so the next token is tried as an item again.
void StructureReader::StartBodyItem(const PlacedToken& token) {
    m_item = Item::Other;
    m_itemTokensLeft = 0;
    if (m_place != Place::FlagBody && IsFlagKeyword(token)) {
        // The block is added before its body is seen, so that FeedFlagHeader and FeedBody can fill
        // in the last entry of flagBlocks.
        m_outline.flagBlocks.push_back({token.begin, {}});
        m_flagOwner = m_place;
        m_place = Place::FlagHeader;
        m_item = Item::None;
        return;
    }
    // What counts as an item depends on the body: the last two branches below are reached only in
    // a global body.
    if (m_place == Place::FlagBody) {
        if (token.Is(kw::DefFlg))
            m_itemTokensLeft = kDefFlgTokens;
    } else if (token.Is(kw::DefKey)) {
        m_item = Item::Key;
        m_itemTokensLeft = kDefKeyTokens;
    } else if (m_place == Place::EntityBody) {
        if (token.Is(kw::DefAtt))
            m_itemTokensLeft = kDefAttTokens;
    } else if (token.Is(kw::DefGft)) {
        m_item = Item::FileType;
        m_itemTokensLeft = kSettingTokens;
    } else if (!token.quoted && kw::IsOneOf(token.text, kw::GlobalSettings)) {
        m_itemTokensLeft = kSettingTokens;
    }
    if (m_itemTokensLeft == 0)
        m_item = Item::None;
}

void StructureReader::FeedFlagHeader(const PlacedToken& token) {
    if (token.Is(kw::OpenBrace) || token.Is(kw::EmptyBraces)) {
        OpenBody(token, m_outline.flagBlocks.back().body, Place::FlagBody);
        return;
    }
    // The owner is a global or entity body, so FeedBody takes this brace as that body's end and
    // ends the statement. The flag block keeps its unset body. Other tokens in this header are
    // passed over.
    if (token.Is(kw::CloseBrace)) { // the block never got a body: this closes its owner
        m_place = m_flagOwner;
        FeedBody(token);
    }
}

ExpectedToken StructureReader::Expected() const {
    switch (m_place) {
    case Place::TopLevel: return ExpectedToken::StatementKeyword;
    case Place::GlobalBody:
        if (m_itemTokensLeft == 0)
            return ExpectedToken::GlobalBodyItem;
        // "def_gft" sets the count to 2 and the ':' behind it brings it to 1, so the file type is
        // the token due next.
        if (m_item == Item::FileType && m_itemTokensLeft == 1)
            return ExpectedToken::GameFileType;
        return KeyTypeOrNothing();
    case Place::EntityBody:
        return m_itemTokensLeft == 0 ? ExpectedToken::EntityBodyItem : KeyTypeOrNothing();
    case Place::FlagBody:
        return m_itemTokensLeft == 0 ? ExpectedToken::FlagEntry : ExpectedToken::Nothing;
    case Place::EntityHeader:
        // True only right behind the opening bracket of the second group; once a token has been
        // read there, no name is offered.
        return m_group == 1 && m_inGroup && m_tokensInGroup == 0 ? ExpectedToken::BaseClassName
                                                                 : ExpectedToken::Nothing;
    case Place::NamesList:
    case Place::GlobalHeader:
    case Place::FlagHeader: break;
    }
    return ExpectedToken::Nothing;
}

// "def_key :" has been read: the key's type comes next.
ExpectedToken StructureReader::KeyTypeOrNothing() const {
    // "def_key" sets the count to 8 and the ':' lowers it to 7. At 8 the ':' itself is still due,
    // and below 7 the type has already been read.
    return m_item == Item::Key && m_itemTokensLeft == kDefKeyTokens - 1 ? ExpectedToken::KeyType
                                                                        : ExpectedToken::Nothing;
}

ScriptOutline StructureReader::TakeOutline() {
    // Returning to the top level first means that a later token cannot reach Current() in the
    // outline that was moved away.
    EndStatement();
    return std::move(m_outline);
}
