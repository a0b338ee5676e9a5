// Body statements: attributes, keys, and flag or option sets.
#include "language/Keywords.h"
#include "language/Messages.h"
#include "language/ScriptParser.h"

// def_att : 'def_att' ':' ( 'owner' ':' owner_value | 'size' ':' value )
bool ScriptParser::ParseDefAtt() {
    if (!Expect(kw::DefAtt, msg::MissingDefAtt) || !Expect(kw::Colon, msg::MissingColon))
        return false;
    Read();
    const bool owner = TokenIs(kw::AttributeOwner);
    if (!owner && !TokenIs(kw::AttributeSize)) {
        ReportError(std::string(Token()).append(msg::UnsupportedAttribute));
        return false;
    }
    if (!Expect(kw::Colon, msg::MissingColon))
        return false;
    Read();
    if (owner)
        return kw::IsOneOf(Token(), kw::OwnerValues) || FailQuoted(msg::UnrecognizedBooleanValue);
    return !Token().empty() || Fail(msg::MissingInitializer);
}

// def_key : 'def_key' ':' TYPE ':' KEY-NAME ':' SMART-NAME ':' VALUE
bool ScriptParser::ParseDefKey() {
    if (!Expect(kw::DefKey, msg::MissingDefKey) || !Expect(kw::Colon, msg::MissingColon1))
        return false;
    Read();
    if (!kw::IsOneOf(Token(), kw::KeyTypes))
        return Fail(msg::UnrecognizedKeyType);
    if (!Expect(kw::Colon, msg::MissingColon2) || !ExpectNotEmptyQuoted(msg::MissingKeyName) ||
        !Expect(kw::Colon, msg::MissingColon3) || !ExpectNotEmptyQuoted(msg::MissingSmartName) ||
        !Expect(kw::Colon, msg::MissingColon4))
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
    if (!Expect(kw::OpenBracket, msg::MissingOpenBracket))
        return false;
    Read();
    if (Token().empty())
        return Fail(msg::MissingKeyName);
    if (!Expect(kw::Colon, msg::MissingColon))
        return false;
    Read();
    if (Token().empty())
        return Fail(msg::MissingSmartName);
    if (!Expect(kw::CloseBracket, msg::MissingClose) ||
        !Expect(kw::OpenBrace, msg::MissingOpenBrace))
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
    if (!Expect(kw::Colon, msg::MissingColon1) || !ExpectNotEmptyQuoted(msg::MissingFlagName))
        return false;
    Read();
    if (!TokenIs(kw::Colon)) {
        ReportError(std::string(Token())); // the stray token gets a line of its own
        return Fail(msg::MissingColon2);
    }
    if (!ExpectNotEmptyQuoted(msg::MissingFlagValue) || !Expect(kw::Colon, msg::MissingColon3))
        return false;
    Read();
    return TokenIs(kw::True) || TokenIs(kw::False) || FailQuoted(msg::UnrecognizedBooleanOperand);
}
