// $DefEnt: one class or entity, its base class, its games and its body.
#include "language/Keywords.h"
#include "language/Messages.h"
#include "language/ScriptParser.h"

#include <array>

namespace {
constexpr int kMaxGames = 8;
}

// What a header declares; the views point into the script text.
struct ScriptParser::EntityHeader {
    std::string_view keyName;
    std::string_view smartName; // empty for a class
    std::string_view baseClass; // empty for none
    std::array<std::string_view, kMaxGames> games;
    int gameCount = 0;
};

// def_ent : '$DefEnt' '[' "KEY-NAME" ':' smart_part ']' ':' base_part ':' game_list body
bool ScriptParser::ParseDefEnt() {
    Read(); // the keyword again
    if (!NextToken())
        return false; // the script ends right behind the keyword: no message
    if (!TokenIs(kw::OpenBracket))
        return Fail(msg::EntMissingOpen1);

    EntityHeader header;
    if (!ParseEntityKeyAndSmartName(header) || !Expect(kw::CloseBracket, msg::EntMissingClose1) ||
        !Expect(kw::Colon, msg::MissingDivider1) || !ParseBasePart(header) ||
        !Expect(kw::Colon, msg::MissingDivider2) || !ParseGameList(header))
        return false;

    // Recorded before the body is read: a body that fails later leaves it recorded.
    if (m_pTarget)
        m_pTarget->AddDefinition(header.keyName, header.smartName, header.baseClass,
                                 header.games[0], GetLine());
    return ParseEntityBody();
}

// "KEY-NAME" ':' ( "SMART-NAME" | "" ':' '@VIRTUAL' | NULL ':' '@VIRTUAL' )
bool ScriptParser::ParseEntityKeyAndSmartName(EntityHeader& header) {
    Read();
    if (!IsQuoted())
        return Fail(msg::KeyNameRequiresQuotes);
    if (Token().empty())
        return Fail(msg::MissingKeyName);
    header.keyName = Token();
    if (!Expect(kw::Colon, msg::MissingSeparator1))
        return false;

    Read();
    if (IsQuoted() && !Token().empty()) {
        header.smartName = Token(); // an entity
        return true;
    }
    if (IsQuoted()) {
        Read();
        if (TokenIs(kw::CloseBracket))
            return Fail(msg::MissingSmartName);
        return ParseClassMarker();
    }
    if (!TokenIs(kw::Null))
        return Fail(msg::SmartNameRequiresQuotes);
    Read();
    return ParseClassMarker();
}

// ':' '@VIRTUAL' -- starts on the ':' that the caller has read
bool ScriptParser::ParseClassMarker() {
    if (!TokenIs(kw::Colon))
        return Fail(msg::MissingSeparator2);
    return Expect(kw::Virtual, msg::ExpectingVirtual);
}

// base_part : '[' "BASE-CLASS" ']' | '[]'
bool ScriptParser::ParseBasePart(EntityHeader& header) {
    Read();
    if (TokenIs(kw::EmptyBrackets))
        return true;
    if (!TokenIs(kw::OpenBracket))
        return Fail(msg::EntMissingOpen2);
    Read();
    if (!IsQuoted())
        return Fail(msg::BaseClassRequiresQuotes);
    if (Token().empty())
        return Fail(msg::MissingBaseClass);
    header.baseClass = Token();
    return Expect(kw::CloseBracket, msg::EntMissingClose2);
}

// game_list : OPENER game { [':'] game } ']'   -- one to eight games
// The opener is taken as the bracket without being compared with it.
bool ScriptParser::ParseGameList(EntityHeader& header) {
    Read();
    if (TokenIs(kw::EmptyBrackets))
        return Fail(msg::NoGameDefs);
    Read();
    if (TokenIs(kw::CloseBracket))
        return Fail(msg::NoGameDefs);

    for (;;) {
        if (!TokenIs(kw::Colon)) {
            if (header.gameCount == kMaxGames)
                return Fail(msg::TooManyGames);
            header.games[header.gameCount++] = Token();
        } else if (AtEnd()) { // a ':' that ends the text would be skipped for ever
            return Fail(msg::GameListUnclosedAtEnd);
        }
        Read();
        if (TokenIs(kw::CloseBracket))
            break;
    }
    return header.gameCount > 0 || Fail(msg::NoGameDefs);
}

// body : '{}' | '{' { def_key | def_att | flag_block } '}'
bool ScriptParser::ParseEntityBody() {
    Read();
    if (TokenIs(kw::EmptyBraces))
        return true;
    if (!TokenIs(kw::OpenBrace))
        return Fail(msg::MissingOpenBrace);
    for (Read(); !TokenIs(kw::CloseBrace); Read())
        if (!ParseEntityBodyItem())
            return false;
    return true;
}

bool ScriptParser::ParseEntityBodyItem() {
    if (TokenIs(kw::DefKey)) {
        UngetToken();
        return ParseDefKey();
    }
    if (TokenIs(kw::DefAtt)) {
        UngetToken();
        return ParseDefAtt();
    }
    if (TokenIs(kw::DefFlags) || TokenIs(kw::DefOptions)) {
        UngetToken();
        return ParseDefFlags();
    }
    return FailQuoted(msg::UnrecognizedIdentifier);
}
