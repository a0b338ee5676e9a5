#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every diagnostic text of the checker, in one place. Several end in blanks or in two
// double quotes on purpose: script authors and their tools match these texts.
namespace msg {

// Top level, $DefGlobal and entity bodies
inline constexpr std::string_view UnrecognizedIdentifier = " - Unrecognized identifier";

// Definition tree warnings (appended to the quoted name)
inline constexpr std::string_view ExceedsMaximumLength = " : Exceeds maximum length";
inline constexpr std::string_view BaseClassNotPreviouslyDefined =
    " - Base class was not previously defined";
inline constexpr std::string_view DuplicateBaseClass = " - Duplicate base class";
inline constexpr std::string_view PreviouslyUndefinedBaseClass =
    " - Previously undefined base class";
inline constexpr std::string_view DuplicateSmartName = " - Duplicate smart name";

// $DefNames, $DefFlags and $DefOptions
inline constexpr std::string_view MissingOpenBracket = "Missing '['";
inline constexpr std::string_view NoGameNames = "No game name(s) specified";
inline constexpr std::string_view NamesUnclosedAtEnd = "Missing ']' before the end of the script";

// $DefGlobal
inline constexpr std::string_view GlobalMissingOpen = "Missing '[' ";
inline constexpr std::string_view GameNameMustBeQuoted = "Game name must have \"\"";
inline constexpr std::string_view NoGameNameDefined = "No game name defined";
inline constexpr std::string_view MissingClose = "Missing ']'";
inline constexpr std::string_view MissingOpenBrace = "Missing '{'";
inline constexpr std::string_view MissingColon = "Missing ':'";
inline constexpr std::string_view NoDefaultSolid = "No default solid defined";
inline constexpr std::string_view NoDefaultPoint = "No default point defined";
inline constexpr std::string_view NoPalette = "No palette defined";
inline constexpr std::string_view IllegalGameFileType = "Illegal game file type or none defined";
inline constexpr std::string_view NoDataDirectory = "No data directory defined";
inline constexpr std::string_view NoTargetKey = "No target key defined";
inline constexpr std::string_view NoNameKey = "No name key defined";
inline constexpr std::string_view DefLawInGlobal = "def_law not allowed in Global statement";

// $DefEnt header and body
inline constexpr std::string_view EntMissingOpen1 = "Missing '[' #1";
inline constexpr std::string_view KeyNameRequiresQuotes = "'KEY-NAME' requires \"\"";
inline constexpr std::string_view MissingKeyName = "Missing 'KEY-NAME'";
inline constexpr std::string_view MissingSeparator1 = "Missing separator ':' #1";
inline constexpr std::string_view MissingSmartName = "Missing 'SMART-NAME'";
inline constexpr std::string_view MissingSeparator2 = "Missing separator ':' #2";
inline constexpr std::string_view ExpectingVirtual = "Expecting '@VIRTUAL'";
inline constexpr std::string_view SmartNameRequiresQuotes = "'SMART-NAME' requires \"\"";
inline constexpr std::string_view EntMissingClose1 = "Missing ']' #1";
inline constexpr std::string_view MissingDivider1 = "Missing divider ':' #1";
inline constexpr std::string_view BaseClassRequiresQuotes = "'BASE-CLASS' requires \"\"";
inline constexpr std::string_view MissingBaseClass = "Missing 'BASE-CLASS'";
inline constexpr std::string_view EntMissingClose2 = "Missing ']' #2";
inline constexpr std::string_view EntMissingOpen2 = "Missing '[' #2";
inline constexpr std::string_view MissingDivider2 = "Missing divider ':' #2";
inline constexpr std::string_view NoGameDefs = "Entity classes must have game defs";
inline constexpr std::string_view TooManyGames = "Entity defined in too many games";
inline constexpr std::string_view GameListUnclosedAtEnd =
    "Missing ']' before the end of the script";

// def_att
inline constexpr std::string_view MissingDefAtt = "Missing 'def_att'";
inline constexpr std::string_view UnsupportedAttribute = " - Unsupported attribute";
inline constexpr std::string_view UnrecognizedBooleanValue = " - Unrecognized boolean value";
inline constexpr std::string_view MissingInitializer = "Missing initializer";

// def_key
inline constexpr std::string_view MissingDefKey = "Missing 'def_key'";
inline constexpr std::string_view MissingColon1 = "Missing ':' #1";
inline constexpr std::string_view UnrecognizedKeyType = "Unrecognized key type.";
inline constexpr std::string_view MissingColon2 = "Missing ':' #2";
inline constexpr std::string_view MissingColon3 = "Missing ':' #3";
inline constexpr std::string_view MissingColon4 = "Missing ':' #4";

// $DefFlags / $DefOptions
inline constexpr std::string_view MissingFlagsKeyword = "Missing '$DefFlags' / '$DefOptions'";
inline constexpr std::string_view NoLegalFlags = "No legal flags/options found";
inline constexpr std::string_view MissingDefFlg = "Missing 'def_flg'";
inline constexpr std::string_view MissingFlagName = "Missing 'FLAG-NAME'";
inline constexpr std::string_view MissingFlagValue = "Missing 'FLAG-VALUE'";
inline constexpr std::string_view UnrecognizedBooleanOperand = " - Unrecognized boolean operand";

// A check that goes on after errors: its last line once it has reported as many as it may.
inline constexpr std::string_view ErrorLimitBefore = "Stopped after ";
inline constexpr std::string_view ErrorLimitAfter =
    " errors; the rest of the script was not checked";

// `text` between double quotes, followed by `suffix`.
inline std::string Quoted(std::string_view text, std::string_view suffix) {
    std::string message;
    message.reserve(text.size() + suffix.size() + 2);
    message += '"';
    message += text;
    message += '"';
    message += suffix;
    return message;
}

// "Stopped after N errors; ...", for a check that reports at most `limit` errors.
inline std::string ErrorLimitReached(std::size_t limit) {
    std::string message(ErrorLimitBefore);
    message += std::to_string(limit);
    message += ErrorLimitAfter;
    return message;
}

} // namespace msg
