// $DefNames and $DefGlobal: the game a script is written for.
#include "language/Keywords.h"
#include "language/Messages.h"
#include "language/ScriptParser.h"

#include <array>
#include <utility>

namespace {

// The quoted-value settings of a $DefGlobal body and the message for an empty value.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kGlobalSettings = {{
    {kw::DefSolid, msg::NoDefaultSolid},
    {kw::DefPoint, msg::NoDefaultPoint},
    {kw::Palette, msg::NoPalette},
    {kw::DefPakDir, msg::NoDataDirectory},
    {kw::DefEtk, msg::NoTargetKey},
    {kw::DefEtn, msg::NoNameKey},
}};

} // namespace

// def_names : '$DefNames' '[' game { [':'] game } ']'
// Only the first game name is recorded; it becomes the game of the definition tree.
bool ScriptParser::ParseDefNames() {
    Read(); // the keyword again
    if (!Expect(kw::OpenBracket, msg::MissingOpenBracket))
        return false;
    Read();
    if (TokenIs(kw::CloseBracket))
        return Fail(msg::NoGameNames);

    int names = 0;
    for (;;) {
        if (!TokenIs(kw::Colon)) {
            if (TokenIsEmptyQuoted())
                return Fail(msg::NoGameNames);
            if (names == 0 && m_pTarget)
                m_pTarget->AddDefinition({}, {}, {}, Token(), GetLine());
            ++names;
        }
        if (AtEnd()) // the list would repeat its last token for ever
            return Fail(msg::NamesUnclosedAtEnd);
        Read();
        if (TokenIs(kw::CloseBracket))
            break;
    }
    return names > 0 || Fail(msg::NoGameNames);
}

// def_global : '$DefGlobal' '[' "game" ']' '{' { global_item } '}'
bool ScriptParser::ParseDefGlobal() {
    Read(); // the keyword again
    if (!Expect(kw::OpenBracket, msg::GlobalMissingOpen))
        return false;
    Read();
    if (!IsQuoted())
        return Fail(msg::GameNameMustBeQuoted);
    if (Token().empty())
        return Fail(msg::NoGameNameDefined);
    if (!Expect(kw::CloseBracket, msg::MissingClose) ||
        !Expect(kw::OpenBrace, msg::MissingOpenBrace))
        return false;

    for (Read(); !TokenIs(kw::CloseBrace); Read())
        if (!ParseGlobalBodyItem())
            return false;
    return true;
}

// global_item : setting ':' value | 'def_gft' ':' file_type | def_key | flag_block
bool ScriptParser::ParseGlobalBodyItem() {
    for (const auto& [keyword, emptyValueMessage] : kGlobalSettings)
        if (TokenIs(keyword))
            return ParseGlobalSetting(emptyValueMessage);
    if (TokenIs(kw::DefGft))
        return ParseGameFileType();
    if (TokenIs(kw::DefKey)) {
        UngetToken();
        return ParseDefKey();
    }
    if (TokenIs(kw::DefLaw))
        return Fail(msg::DefLawInGlobal);
    if (TokenIs(kw::DefFlags) || TokenIs(kw::DefOptions)) {
        UngetToken();
        return ParseDefFlags();
    }
    return FailQuoted(msg::UnrecognizedIdentifier);
}

// setting ':' value -- any value but an empty quoted string
bool ScriptParser::ParseGlobalSetting(std::string_view emptyValueMessage) {
    return Expect(kw::Colon, msg::MissingColon) && ExpectNotEmptyQuoted(emptyValueMessage);
}

// 'def_gft' ':' ( QUAKE_MAP | QUAKE2_MAP | KINGPIN_MAP | HEXEN2_MAP | HALFLIFE_MAP | QUAKE3_MAP )
bool ScriptParser::ParseGameFileType() {
    if (!Expect(kw::Colon, msg::MissingColon))
        return false;
    Read();
    return kw::IsOneOf(Token(), kw::GameFileTypes) || Fail(msg::IllegalGameFileType);
}
