// Quick fixes: each one, applied, mends its finding and changes nothing outside the failing
// statement; guesses are offered only where they could be meant.
#include "service/CodeActions.h"
#include "tests/service/ApplyEdits.h"
#include "tests/service/ServiceScripts.h"

#include <gtest/gtest.h>

namespace {

using namespace service_test;

// Puts one broken statement among good ones, asks for the code actions over its range and applies
// the first one's edits as a client would. The result must equal the expected script byte for byte
// and pass a fresh check with no findings. A second table holds broken statements that must yield
// findings but no action. Two single tests cover the range filter and byte offsets in a CRLF
// script with non-ASCII names. The two definitions here supply the base classes that the broken
// statements name, so these must stay valid and keep their names.
const std::string kBase = "$DefEnt [ \"base_item\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                          "$DefEnt [ \"base_light\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";
// Stands behind the failing statement, so the whole-text comparison also shows that a fix leaves
// what follows alone. It must check without findings, as the mended script may have none.
const std::string kTail = "$DefEnt [ \"after\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";

struct FixCase {
    const char* name;
    std::string broken; // the failing statement, between kBase and kTail
    std::string code;   // of the finding it fixes
    std::string title;  // of the first fix offered
    std::string mended; // the statement after the first fix
    // True unless a case says otherwise; only DidYouMean passes false, because a similar name is
    // still a guess.
    bool preferred = true;
};

// GoogleTest finds this overload through the type's namespace and prints the case by name in its
// messages, not as raw bytes.
void PrintTo(const FixCase& test, std::ostream* out) {
    *out << test.name;
}

class Fixes : public testing::TestWithParam<FixCase> {};

TEST_P(Fixes, MendTheStatementAndNothingElse) {
    const FixCase& test = GetParam();
    const std::string script = kBase + test.broken + kTail;
    const CheckedScript checked(script);
    const std::size_t statement = kBase.size();
    // The range covers just the failing statement: it starts where kBase ends and stops where
    // kTail begins.
    const auto actions = CodeActionsIn(checked, {statement, statement + test.broken.size()});
    ASSERT_FALSE(actions.empty());
    const CodeAction& fix = actions.front();
    EXPECT_EQ(fix.title, test.title);
    EXPECT_EQ(fix.preferred, test.preferred);
    // A fix refers to its finding by index into the diagnostics of the same CheckedScript, so the
    // index means nothing for another check's list.
    EXPECT_EQ(checked.Findings().diagnostics[fix.diagnostic].code, test.code);
    // The text comparison below would miss an edit that rewrote neighbouring bytes with the same
    // text; these bounds catch it. An edit's end is exclusive, so it may equal the statement's
    // end.
    for (const TextEdit& edit : fix.edits) {
        EXPECT_GE(edit.span.begin, statement);
        EXPECT_LE(edit.span.end, statement + test.broken.size());
    }
    const std::string after = ApplyEdits(script, fix.edits);
    EXPECT_EQ(after, kBase + test.mended + kTail);
    const CheckResult again = CheckScript(after);
    EXPECT_TRUE(again.accepted);
    // The streamed message is evaluated only when the expectation fails, which is when the list
    // has a front element.
    EXPECT_TRUE(again.diagnostics.empty()) << again.diagnostics.front().message;
}

// The "Insert" titles name one character, but the expected text gains two bytes, the character and
// a space: `"e" "E"` becomes `"e" : "E"`, and `"E" : [` becomes `"E" ] : [`. Each case's name
// becomes part of its test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    CodeActions, Fixes,
    testing::Values(
        FixCase{"DidYouMean", "$DefEnt [ \"e\" : \"E\" ] : [ \"base_itme\" ] : [ G ] {}\n", "V203",
                "Did you mean \"base_item\"?",
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n", false},
        FixCase{"BareKeyName", "$DefEnt [ e : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n", "V122",
                "Put \"e\" in quotes",
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n"},
        FixCase{"BareBaseClass", "$DefEnt [ \"e\" : \"E\" ] : [ base_light ] : [ G ] {}\n", "V132",
                "Put \"base_light\" in quotes",
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base_light\" ] : [ G ] {}\n"},
        FixCase{"BareSmartName", "$DefEnt [ \"e\" : Lamp ] : [ \"base_light\" ] : [ G ] {}\n",
                "V128", "Put \"Lamp\" in quotes",
                "$DefEnt [ \"e\" : \"Lamp\" ] : [ \"base_light\" ] : [ G ] {}\n"},
        FixCase{"MissingSeparator", "$DefEnt [ \"e\" \"E\" ] : [ \"base_item\" ] : [ G ] {}\n",
                "V124", "Insert ':'", "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n"},
        FixCase{"MissingDividerBeforeBase",
                "$DefEnt [ \"e\" : \"E\" ] [ \"base_item\" ] : [ G ] {}\n", "V130", "Insert ':'",
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n"},
        FixCase{"MissingDividerBeforeGames",
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] [ G ] {}\n", "V135", "Insert ':'",
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n"},
        FixCase{"MissingCloseAfterSmartName",
                "$DefEnt [ \"e\" : \"E\" : [ \"base_item\" ] : [ G ] {}\n", "V129", "Insert ']'",
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n"},
        FixCase{"MissingCloseAfterBase", "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" : [ G ] {}\n",
                "V134", "Insert ']'", "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n"},
        FixCase{"MissingSeparatorBeforeVirtual",
                "$DefEnt [ \"c\" : NULL @VIRTUAL ] : [ \"base_item\" ] : [ G ] {}\n", "V126",
                "Insert ':'",
                "$DefEnt [ \"c\" : NULL : @VIRTUAL ] : [ \"base_item\" ] : [ G ] {}\n"}),
    [](const testing::TestParamInfo<FixCase>& info) { return info.param.name; });

struct NoFixCase {
    const char* name;
    std::string broken;
};

class NoFixes : public testing::TestWithParam<NoFixCase> {};

// Where the fix is not certain, none is offered.
TEST_P(NoFixes, AreOfferedWhereTheFixIsAGuess) {
    const std::string script = kBase + GetParam().broken;
    const CheckedScript checked(script);
    // Without a finding there would be nothing to fix and the next expectation would pass for the
    // wrong reason.
    EXPECT_FALSE(checked.Findings().diagnostics.empty());
    EXPECT_TRUE(CodeActionsIn(checked, {kBase.size(), script.size()}).empty());
}

// In these cases no defined name is close to "zzzzzzzz", there is no word to put in quotes, the
// stray x stands where the ':' belongs, and oops is an unknown word in the body.
INSTANTIATE_TEST_SUITE_P(
    CodeActions, NoFixes,
    testing::Values(NoFixCase{"NothingNearTheUndefinedName",
                              "$DefEnt [ \"e\" : \"E\" ] : [ \"zzzzzzzz\" ] : [ G ] {}\n"},
                    NoFixCase{"KeyNameMissingNotBare",
                              "$DefEnt [ : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n"},
                    NoFixCase{"DividerBeforeAnUnexpectedToken",
                              "$DefEnt [ \"e\" : \"E\" ] x [ \"base_item\" ] : [ G ] {}\n"},
                    NoFixCase{"UnknownBodyWord",
                              "$DefEnt [ \"e\" : \"E\" ] : [ \"base_item\" ] : [ G ] { oops }\n"}),
    [](const testing::TestParamInfo<NoFixCase>& info) { return info.param.name; });

TEST(CodeActions, OnlyForFindingsInTheRange) {
    const std::string script = kBase + "$DefEnt [ e : \"E\" ] : [ \"base_item\" ] : [ G ] {}\n";
    const CheckedScript checked(script);
    // Bytes 0 to 9 are `$DefEnt [ ` of the first good statement, far from the finding in the
    // third.
    EXPECT_TRUE(CodeActionsIn(checked, {0, 10}).empty());
    // An empty range, its begin equal to its end, still meets the finding whose token starts
    // there.
    EXPECT_EQ(CodeActionsIn(checked, {script.find("e :"), script.find("e :")}).size(), 1u)
        << "a cursor on the token";
}

TEST(CodeActions, DidYouMeanWithNonAsciiNamesInACrLfScript) {
    const std::string script = WithLineEnds("$DefEnt [ \"caf\xC3\xA9\" : NULL : @VIRTUAL ] : [] : "
                                            "[ G ] {}\n$DefEnt [ \"e\" : \"E\" ] : "
                                            "[ \"cafe\" ] : [ G ] {}\n",
                                            "\r\n");
    const CheckedScript checked(script);
    // The two-byte é and the CR on the first line put this name two bytes further on than a count
    // of characters with LF line ends would. An edit placed by such a count would damage the
    // script, and the check below would report it.
    const auto actions = CodeActionsIn(checked, {script.find("\"cafe\""), script.size()});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].title, "Did you mean \"caf\xC3\xA9\"?");
    const std::string after = ApplyEdits(script, actions[0].edits);
    EXPECT_TRUE(CheckScript(after).diagnostics.empty());
}

} // namespace
