#pragma once

#include "language/Diagnostic.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Every diagnostic of the checker, in one table: its stable code, its kind and its text.
//
// Codes: "V" and three digits. Errors are V101 to V199, warnings V201 to V299, each kind
// numbered on from the last code it has; the first release numbered them in the order of the
// grammar. A code keeps its meaning for good: a message that goes away leaves its code unused,
// and one whose meaning changes gets a new code. tests/data/diagnostic-codes.txt holds every
// code released, and a test holds the table to it. The user guide has a section per code,
// with the code as its anchor.
//
// One text in two statements is two entries, since the help for each differs ("Missing ':'"
// in a $DefGlobal setting is not the one in a def_att). A text may hold "{}" once: the
// subject goes there, the token that failed, the name warned about or the error limit.
// Several texts end in blanks or in two double quotes on purpose: script authors and their
// tools match these texts.
namespace msg {

// The entries, in the order of the table below. A small integer, so that the parser's token
// helpers pass it as cheaply as a keyword.
enum Id : std::uint8_t {
    // Top level
    UnrecognizedIdentifier,
    ErrorLimit,
    // $DefNames
    NamesMissingOpen,
    NoGameNames,
    NamesUnclosedAtEnd,
    // $DefGlobal
    GlobalMissingOpen,
    GameNameMustBeQuoted,
    NoGameNameDefined,
    GlobalMissingClose,
    GlobalMissingOpenBrace,
    GlobalUnrecognizedIdentifier,
    SettingMissingColon,
    NoDefaultSolid,
    NoDefaultPoint,
    NoPalette,
    NoDataDirectory,
    NoTargetKey,
    NoNameKey,
    IllegalGameFileType,
    DefLawInGlobal,
    // $DefEnt header and body
    EntMissingOpen1,
    KeyNameRequiresQuotes,
    EntMissingKeyName,
    MissingSeparator1,
    EntMissingSmartName,
    MissingSeparator2,
    ExpectingVirtual,
    SmartNameRequiresQuotes,
    EntMissingClose1,
    MissingDivider1,
    EntMissingOpen2,
    BaseClassRequiresQuotes,
    MissingBaseClass,
    EntMissingClose2,
    MissingDivider2,
    NoGameDefs,
    TooManyGames,
    GameListUnclosedAtEnd,
    EntMissingOpenBrace,
    EntUnrecognizedIdentifier,
    // def_att
    MissingDefAtt,
    AttMissingColon,
    UnsupportedAttribute,
    UnrecognizedBooleanValue,
    MissingInitializer,
    // def_key
    MissingDefKey,
    KeyMissingColon1,
    UnrecognizedKeyType,
    KeyMissingColon2,
    KeyMissingKeyName,
    KeyMissingColon3,
    KeyMissingSmartName,
    KeyMissingColon4,
    // $DefFlags / $DefOptions
    MissingFlagsKeyword,
    FlagsMissingOpen,
    FlagsMissingKeyName,
    FlagsMissingColon,
    FlagsMissingSmartName,
    FlagsMissingClose,
    FlagsMissingOpenBrace,
    NoLegalFlags,
    // def_flg
    MissingDefFlg,
    FlagMissingColon1,
    MissingFlagName,
    StrayFlagToken,
    FlagMissingColon2,
    MissingFlagValue,
    FlagMissingColon3,
    UnrecognizedBooleanOperand,
    // Definition tree warnings
    ExceedsMaximumLength,
    BaseClassNotPreviouslyDefined,
    PreviouslyUndefinedBaseClass,
    DuplicateBaseClass,
    DuplicateSmartName,

    kMessageCount
};

struct Entry {
    Id id;
    std::string_view code;
    DiagnosticKind kind;
    std::string_view text;
};

inline constexpr std::string_view kSubject = "{}";

inline constexpr DiagnosticKind kError = DiagnosticKind::Error;
inline constexpr DiagnosticKind kWarning = DiagnosticKind::Warning;

inline constexpr std::array<Entry, kMessageCount> kMessages = {{
    {UnrecognizedIdentifier, "V101", kError, "\"{}\" - Unrecognized identifier"},
    // The last line of a check that goes on after errors, once it has reported its limit.
    {ErrorLimit, "V102", kError, "Stopped after {} errors; the rest of the script was not checked"},

    {NamesMissingOpen, "V103", kError, "Missing '['"},
    {NoGameNames, "V104", kError, "No game name(s) specified"},
    {NamesUnclosedAtEnd, "V105", kError, "Missing ']' before the end of the script"},

    {GlobalMissingOpen, "V106", kError, "Missing '[' "},
    {GameNameMustBeQuoted, "V107", kError, "Game name must have \"\""},
    {NoGameNameDefined, "V108", kError, "No game name defined"},
    {GlobalMissingClose, "V109", kError, "Missing ']'"},
    {GlobalMissingOpenBrace, "V110", kError, "Missing '{'"},
    {GlobalUnrecognizedIdentifier, "V111", kError, "\"{}\" - Unrecognized identifier"},
    {SettingMissingColon, "V112", kError, "Missing ':'"},
    {NoDefaultSolid, "V113", kError, "No default solid defined"},
    {NoDefaultPoint, "V114", kError, "No default point defined"},
    {NoPalette, "V115", kError, "No palette defined"},
    {NoDataDirectory, "V116", kError, "No data directory defined"},
    {NoTargetKey, "V117", kError, "No target key defined"},
    {NoNameKey, "V118", kError, "No name key defined"},
    {IllegalGameFileType, "V119", kError, "Illegal game file type or none defined"},
    {DefLawInGlobal, "V120", kError, "def_law not allowed in Global statement"},

    {EntMissingOpen1, "V121", kError, "Missing '[' #1"},
    {KeyNameRequiresQuotes, "V122", kError, "'KEY-NAME' requires \"\""},
    {EntMissingKeyName, "V123", kError, "Missing 'KEY-NAME'"},
    {MissingSeparator1, "V124", kError, "Missing separator ':' #1"},
    {EntMissingSmartName, "V125", kError, "Missing 'SMART-NAME'"},
    {MissingSeparator2, "V126", kError, "Missing separator ':' #2"},
    {ExpectingVirtual, "V127", kError, "Expecting '@VIRTUAL'"},
    {SmartNameRequiresQuotes, "V128", kError, "'SMART-NAME' requires \"\""},
    {EntMissingClose1, "V129", kError, "Missing ']' #1"},
    {MissingDivider1, "V130", kError, "Missing divider ':' #1"},
    {EntMissingOpen2, "V131", kError, "Missing '[' #2"},
    {BaseClassRequiresQuotes, "V132", kError, "'BASE-CLASS' requires \"\""},
    {MissingBaseClass, "V133", kError, "Missing 'BASE-CLASS'"},
    {EntMissingClose2, "V134", kError, "Missing ']' #2"},
    {MissingDivider2, "V135", kError, "Missing divider ':' #2"},
    {NoGameDefs, "V136", kError, "Entity classes must have game defs"},
    {TooManyGames, "V137", kError, "Entity defined in too many games"},
    {GameListUnclosedAtEnd, "V138", kError, "Missing ']' before the end of the script"},
    {EntMissingOpenBrace, "V139", kError, "Missing '{'"},
    {EntUnrecognizedIdentifier, "V140", kError, "\"{}\" - Unrecognized identifier"},

    // Only a body parser called on its own meets a wrong keyword: the bodies call each one on
    // the keyword it checks.
    {MissingDefAtt, "V141", kError, "Missing 'def_att'"},
    {AttMissingColon, "V142", kError, "Missing ':'"},
    {UnsupportedAttribute, "V143", kError, "{} - Unsupported attribute"},
    {UnrecognizedBooleanValue, "V144", kError, "\"{}\" - Unrecognized boolean value"},
    {MissingInitializer, "V145", kError, "Missing initializer"},

    {MissingDefKey, "V146", kError, "Missing 'def_key'"},
    {KeyMissingColon1, "V147", kError, "Missing ':' #1"},
    {UnrecognizedKeyType, "V148", kError, "Unrecognized key type."},
    {KeyMissingColon2, "V149", kError, "Missing ':' #2"},
    {KeyMissingKeyName, "V150", kError, "Missing 'KEY-NAME'"},
    {KeyMissingColon3, "V151", kError, "Missing ':' #3"},
    {KeyMissingSmartName, "V152", kError, "Missing 'SMART-NAME'"},
    {KeyMissingColon4, "V153", kError, "Missing ':' #4"},

    {MissingFlagsKeyword, "V154", kError, "Missing '$DefFlags' / '$DefOptions'"},
    {FlagsMissingOpen, "V155", kError, "Missing '['"},
    {FlagsMissingKeyName, "V156", kError, "Missing 'KEY-NAME'"},
    {FlagsMissingColon, "V157", kError, "Missing ':'"},
    {FlagsMissingSmartName, "V158", kError, "Missing 'SMART-NAME'"},
    {FlagsMissingClose, "V159", kError, "Missing ']'"},
    {FlagsMissingOpenBrace, "V160", kError, "Missing '{'"},
    {NoLegalFlags, "V161", kError, "No legal flags/options found"},

    {MissingDefFlg, "V162", kError, "Missing 'def_flg'"},
    {FlagMissingColon1, "V163", kError, "Missing ':' #1"},
    {MissingFlagName, "V164", kError, "Missing 'FLAG-NAME'"},
    // The token that stands where the second ':' of an entry belongs, on a line of its own
    // right before FlagMissingColon2's.
    {StrayFlagToken, "V165", kError, "{}"},
    {FlagMissingColon2, "V166", kError, "Missing ':' #2"},
    {MissingFlagValue, "V167", kError, "Missing 'FLAG-VALUE'"},
    {FlagMissingColon3, "V168", kError, "Missing ':' #3"},
    {UnrecognizedBooleanOperand, "V169", kError, "\"{}\" - Unrecognized boolean operand"},

    {ExceedsMaximumLength, "V201", kWarning, "\"{}\" : Exceeds maximum length"},
    {BaseClassNotPreviouslyDefined, "V202", kWarning,
     "\"{}\" - Base class was not previously defined"},
    {PreviouslyUndefinedBaseClass, "V203", kWarning, "\"{}\" - Previously undefined base class"},
    {DuplicateBaseClass, "V204", kWarning, "\"{}\" - Duplicate base class"},
    {DuplicateSmartName, "V205", kWarning, "\"{}\" - Duplicate smart name"},
}};

constexpr const Entry& Of(Id id) {
    return kMessages[id];
}

// The text of `id` with `subject` in place of its "{}".
std::string Format(Id id, std::string_view subject = {});

// "Stopped after N errors; ...", for a check that reports at most `limit` errors.
std::string ErrorLimitReached(std::size_t limit);

namespace detail {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// V, then 1 for an error or 2 for a warning, then two digits, not both 0.
constexpr bool WellFormed(const Entry& entry) {
    const std::string_view code = entry.code;
    const char kindDigit = entry.kind == DiagnosticKind::Error ? '1' : '2';
    return code.size() == 4 && code[0] == 'V' && code[1] == kindDigit && IsDigit(code[2]) &&
           IsDigit(code[3]) && code.substr(2) != "00";
}

constexpr bool AtMostOneSubject(std::string_view text) {
    const std::size_t first = text.find(kSubject);
    return first == std::string_view::npos ||
           text.find(kSubject, first + 1) == std::string_view::npos;
}

constexpr bool TableIsSound() {
    for (std::size_t i = 0; i < kMessages.size(); ++i) {
        const Entry& entry = kMessages[i];
        if (entry.id != i || !WellFormed(entry) || !AtMostOneSubject(entry.text) ||
            entry.text.empty())
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kMessages[j].code == entry.code)
                return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::TableIsSound(),
              "every entry stands at its id, with a code of its kind that no other entry has");

} // namespace msg
