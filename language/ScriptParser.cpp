// The script checker's grammar: the top-level loop, then one function per statement,
// each with the rule it reads as its first comment.
#include "language/ScriptParser.h"

#include "language/Keywords.h"
#include "language/Messages.h"
#include "language/UsualHeader.h"

#include <algorithm>
#include <array>
#include <utility>

// script : { '$DefNames' ... | '$DefGlobal' ... | '$DefEnt' ... }
bool ScriptParser::Parse(std::string_view text) {
    SetText(text);
    for (;;) {
        const Step step = ParseStatement();
        if (step != Step::Next)
            return step == Step::End;
    }
}

ScriptParser::Step ScriptParser::ParseStatement() {
    if (!NextToken())
        return Step::End;
    if (Token().empty())
        return Step::End; // an empty token ends the script; the rest is not read
    m_nStatementBegin = TokenBegin();

    bool accepted;
    if (TokenIs(kw::DefNames)) {
        UngetToken();
        accepted = ParseDefNames();
    } else if (TokenIs(kw::DefGlobal)) {
        UngetToken();
        accepted = ParseDefGlobal();
    } else if (TokenIs(kw::DefEnt)) {
        accepted = ParseDefEntAfterKeyword(); // the most common statement, read once
    } else {
        accepted = Fail(msg::UnrecognizedIdentifier);
    }
    return accepted ? Step::Next : Step::Failed;
}

// A statement left open often fails on the keyword of the next one, so the failing token is
// the first candidate; the failed statement's own keyword is not.
bool ScriptParser::SkipToNextStatement() {
    if (TokenBegin() > m_nStatementBegin && TokenIsStatementKeyword()) {
        UngetToken();
        return true;
    }
    while (!AtEnd()) {
        NextToken(); // past a NUL that ends a comment or a string, the words are script again
        if (TokenIsStatementKeyword()) {
            UngetToken();
            return true;
        }
    }
    return false;
}

// Quoted, a keyword is a name, however the top level reads it.
bool ScriptParser::TokenIsStatementKeyword() const {
    return !IsQuoted() && (TokenIs(kw::DefEnt) || TokenIs(kw::DefNames) || TokenIs(kw::DefGlobal));
}

void ScriptParser::ReportError(msg::Id id, std::string_view subject) {
    if (m_bReportErrors && m_pTarget)
        m_pTarget->ReportErrorLine(id, msg::Format(id, subject), GetLine(), CurrentTokenSpan());
}

TokenSpan ScriptParser::CurrentTokenSpan() const {
    const std::size_t begin = TokenBegin();
    const std::size_t end = TokenEnd();
    if (end <= begin)
        return {}; // the text ran out: no token to point at
    return {begin, end};
}

bool ScriptParser::Fail(msg::Id message) {
    ReportError(message, Token());
    return false;
}

// ---- $DefNames and $DefGlobal: the game a script is written for.

namespace {

// The quoted-value settings of a $DefGlobal body and the message for an empty value.
constexpr std::array<std::pair<std::string_view, msg::Id>, 6> kGlobalSettings = {{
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
    if (!Expect(kw::OpenBracket, msg::NamesMissingOpen))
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
                m_pTarget->AddDefinition({{}, {}, {}, Token(), GetLine(), m_nStatementBegin});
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
    if (!Expect(kw::CloseBracket, msg::GlobalMissingClose) ||
        !Expect(kw::OpenBrace, msg::GlobalMissingOpenBrace))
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
    return Fail(msg::GlobalUnrecognizedIdentifier);
}

// setting ':' value -- any value but an empty quoted string
bool ScriptParser::ParseGlobalSetting(msg::Id emptyValueMessage) {
    return Expect(kw::Colon, msg::SettingMissingColon) && ExpectNotEmptyQuoted(emptyValueMessage);
}

// 'def_gft' ':' ( QUAKE_MAP | QUAKE2_MAP | KINGPIN_MAP | HEXEN2_MAP | HALFLIFE_MAP | QUAKE3_MAP )
bool ScriptParser::ParseGameFileType() {
    if (!Expect(kw::Colon, msg::SettingMissingColon))
        return false;
    Read();
    return kw::IsOneOf(Token(), kw::GameFileTypes) || Fail(msg::IllegalGameFileType);
}

// ---- $DefEnt: one class or entity, its base class, its games and its body.

namespace {
constexpr int kMaxGames = 8;
}

// What a header declares; the views point into the script text.
struct ScriptParser::EntityHeader {
    std::string_view keyName;
    std::string_view smartName; // empty for a class
    std::string_view baseClass; // empty for none
    std::string_view firstGame; // the one the tree records; the others are only counted
    int gameCount = 0;
};

// def_ent : '$DefEnt' '[' "KEY-NAME" ':' smart_part ']' ':' base_part ':' game_list body
bool ScriptParser::ParseDefEnt() {
    Read(); // the keyword again
    return ParseDefEntAfterKeyword();
}

bool ScriptParser::ParseDefEntAfterKeyword() {
    EntityHeader header;
    if (!MatchHeader(header) && !ParseHeader(header))
        return false;

    // Recorded whatever becomes of the body: a body that fails later leaves it recorded, its
    // warnings before the body's error.
    if (m_pTarget)
        m_pTarget->AddDefinition({header.keyName, header.smartName, header.baseClass,
                                  header.firstGame, GetLine(), m_nStatementBegin});
    return ParseEntityBody();
}

// A header written the usual way, matched as bytes; false, with nothing read, for any other.
bool ScriptParser::MatchHeader(EntityHeader& header) {
    UsualHeader usual;
    if (!m_bMatchUsualHeaders || !MatchUsualHeader(ReadPosition(), TextEnd(), usual))
        return false;
    header.keyName = usual.keyName;
    header.smartName = usual.smartName;
    header.baseClass = usual.baseClass;
    header.firstGame = usual.game;
    header.gameCount = 1;
    SkipTokens(usual.tokens, usual.closingBracket, kw::CloseBracket.size());
    return true;
}

// '[' "KEY-NAME" ':' smart_part ']' ':' base_part ':' game_list, token by token.
bool ScriptParser::ParseHeader(EntityHeader& header) {
    if (!NextToken())
        return false; // the script ends right behind the keyword: no message
    if (!TokenIs(kw::OpenBracket))
        return Fail(msg::EntMissingOpen1);
    return ParseEntityKeyAndSmartName(header) && Expect(kw::CloseBracket, msg::EntMissingClose1) &&
           Expect(kw::Colon, msg::MissingDivider1) && ParseBasePart(header) &&
           Expect(kw::Colon, msg::MissingDivider2) && ParseGameList(header);
}

// "KEY-NAME" ':' ( "SMART-NAME" | "" ':' '@VIRTUAL' | NULL ':' '@VIRTUAL' )
bool ScriptParser::ParseEntityKeyAndSmartName(EntityHeader& header) {
    Read();
    if (!IsQuoted())
        return Fail(msg::KeyNameRequiresQuotes);
    if (Token().empty())
        return Fail(msg::EntMissingKeyName);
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
            return Fail(msg::EntMissingSmartName);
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
            if (header.gameCount++ == 0)
                header.firstGame = Token();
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
        return Fail(msg::EntMissingOpenBrace);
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
    return Fail(msg::EntUnrecognizedIdentifier);
}

// ---- Body statements: attributes, keys, and flag or option sets.

bool ScriptParser::ParseDefAtt() {
    if (!Expect(kw::DefAtt, msg::MissingDefAtt) || !Expect(kw::Colon, msg::AttMissingColon))
        return false;
    Read();
    const bool owner = TokenIs(kw::AttributeOwner);
    if (!owner && !TokenIs(kw::AttributeSize))
        return Fail(msg::UnsupportedAttribute);
    if (!Expect(kw::Colon, msg::AttMissingColon))
        return false;
    Read();
    if (owner)
        return kw::IsOneOf(Token(), kw::OwnerValues) || Fail(msg::UnrecognizedBooleanValue);
    return !Token().empty() || Fail(msg::MissingInitializer);
}

// def_key : 'def_key' ':' TYPE ':' KEY-NAME ':' SMART-NAME ':' VALUE
bool ScriptParser::ParseDefKey() {
    if (!Expect(kw::DefKey, msg::MissingDefKey) || !Expect(kw::Colon, msg::KeyMissingColon1))
        return false;
    Read();
    if (!kw::IsOneOf(Token(), kw::KeyTypes))
        return Fail(msg::UnrecognizedKeyType);
    if (!Expect(kw::Colon, msg::KeyMissingColon2) ||
        !ExpectNotEmptyQuoted(msg::KeyMissingKeyName) ||
        !Expect(kw::Colon, msg::KeyMissingColon3) ||
        !ExpectNotEmptyQuoted(msg::KeyMissingSmartName) ||
        !Expect(kw::Colon, msg::KeyMissingColon4))
        return false;
    Read(); // the initial value: any token, even an empty one
    return true;
}

// flag_block : ( '$DefFlags' | '$DefOptions' ) '[' KEY-NAME ':' SMART-NAME ']'
//              '{' flag_entry { flag_entry } '}'
bool ScriptParser::ParseDefFlags() {
    Read();
    if (!TokenIs(kw::DefFlags) && !TokenIs(kw::DefOptions))
        return Fail(msg::MissingFlagsKeyword);
    if (!Expect(kw::OpenBracket, msg::FlagsMissingOpen))
        return false;
    Read();
    if (Token().empty())
        return Fail(msg::FlagsMissingKeyName);
    if (!Expect(kw::Colon, msg::FlagsMissingColon))
        return false;
    Read();
    if (Token().empty())
        return Fail(msg::FlagsMissingSmartName);
    if (!Expect(kw::CloseBracket, msg::FlagsMissingClose) ||
        !Expect(kw::OpenBrace, msg::FlagsMissingOpenBrace))
        return false;
    Read();
    if (TokenIs(kw::CloseBrace))
        return Fail(msg::NoLegalFlags);
    do {
        if (!ParseFlagEntry())
            return false;
        Read();
    } while (!TokenIs(kw::CloseBrace));
    return true;
}

// flag_entry : 'def_flg' ':' FLAG-NAME ':' FLAG-VALUE ':' ( 'true' | 'false' )
// Starts on the entry's first token, which the caller has read.
bool ScriptParser::ParseFlagEntry() {
    if (!TokenIs(kw::DefFlg))
        return Fail(msg::MissingDefFlg);
    if (!Expect(kw::Colon, msg::FlagMissingColon1) || !ExpectNotEmptyQuoted(msg::MissingFlagName))
        return false;
    Read();
    if (!TokenIs(kw::Colon)) {
        ReportError(msg::StrayFlagToken, Token()); // the stray token gets a line of its own
        return Fail(msg::FlagMissingColon2);
    }
    if (!ExpectNotEmptyQuoted(msg::MissingFlagValue) || !Expect(kw::Colon, msg::FlagMissingColon3))
        return false;
    Read();
    return TokenIs(kw::True) || TokenIs(kw::False) || Fail(msg::UnrecognizedBooleanOperand);
}
