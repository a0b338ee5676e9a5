// The check that goes on after errors: every failing statement reports its errors, records
// nothing, and leaves the statements after it to be checked as if it were not there.
#include "tests/language/ParseHarness.h"
#include "tests/language/RecoveryReference.h"

#include "language/Messages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A complete statement that ends its own line, so each copy moves what follows down by one line.
// Repeating it in a script is still accepted: the second copy gives only the warning "Duplicate
// base class" on its own line. Objects at namespace scope are initialized in the order they are
// defined in a file, so the constants here must stay above the tables kErrorKinds and kScripts
// that are built from them.
const std::string kValidClass = "$DefEnt [ \"after\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";
// A class statement cut off before its game list; the user appends the list and the body. The text
// must end in the two characters ": ", because the row "missing second divider" removes exactly
// those two to get a statement without its second colon.
const std::string kClass = "$DefEnt [ \"k\" : NULL : @VIRTUAL ] : [] : ";

// The result has no line break, so an error in the body is on the line where the statement starts,
// and callers that put another statement behind it add the "\n" themselves.
std::string Ent(const std::string& body) {
    return kClass + "[ G ] { " + body + " }";
}
// The blanks around the body matter: the row "global braces together" shows that "{}" written as
// one word fails with "Missing '{'" in a global statement.
std::string Global(const std::string& body) {
    return "$DefGlobal [ \"Q\" ] { " + body + " }";
}
// Puts the entries two bodies deep, inside the braces of a flag set that is itself inside the
// braces of a class. A failing entry therefore leaves two closing braces behind it that the
// recovery has to pass over without reporting them.
std::string Flags(const std::string& entries) {
    return Ent("$DefFlags [ k : s ] { " + entries + " }");
}

// Only the two fields set here differ from a default CheckOptions. CheckScript called without
// options serves in these tests as the check that stops at the first failing statement.
CheckOptions Recovering(std::size_t errorLimit = CheckOptions::kDefaultErrorLimit) {
    CheckOptions options;
    options.recoverFromErrors = true;
    options.errorLimit = errorLimit;
    return options;
}

// Uses the default error limit, so scripts with more errors than that end in the extra line about
// stopping. Tests that need another limit call CheckScript with Recovering(n) instead.
CheckResult Recover(std::string_view script) {
    return CheckScript(script, Recovering());
}

// Joins the pieces as they are and adds no line breaks: a piece without "\n" shares its line with
// the next one. kClass followed by "[ G ] {\n" is thus one line of script, which matters when
// counting the expected line numbers.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

// The first error of the recovering check is the error of the check that stops, everything
// before it is what that check reported before its failing statement, and the line where the
// check stopped is the same.
void ExpectSameStartAsTheCheckThatStops(std::string_view script) {
    const CheckResult stopping = CheckScript(script);
    const CheckResult recovering = Recover(script);
    // Acceptance and line must agree even though the recovering check reads on: later statements,
    // good or bad, must not change the verdict or move the line away from the first failure.
    EXPECT_EQ(recovering.accepted, stopping.accepted);
    EXPECT_EQ(recovering.line, stopping.line);
    // Index of the first error among the diagnostics of the check that stops. It ends up equal to
    // the size when there is no error line, which is how a failure without a message shows.
    std::size_t first = 0;
    while (first < stopping.diagnostics.size() &&
           stopping.diagnostics[first].kind != DiagnosticKind::Error)
        ++first;
    if (first == stopping.diagnostics.size()) {
        // Failed without a message, on no definition: what came before comes first.
        ASSERT_GE(recovering.diagnostics.size(), first);
        // Only the first entries are compared, because the recovering check may have added more
        // from the statements behind. The size assertion above keeps the index in range.
        for (std::size_t i = 0; i < first; ++i)
            EXPECT_TRUE(SameDiagnostic(recovering.diagnostics[i], stopping.diagnostics[i])) << i;
        return;
    }
    // The recovering check's first error is looked up separately because fewer diagnostics may
    // come before it than in the check that stops; it may not have more. If it has no error at
    // all, this becomes the size of its list and the range assertion in the last loop fails.
    std::size_t recoveredFirst = 0;
    while (recoveredFirst < recovering.diagnostics.size() &&
           recovering.diagnostics[recoveredFirst].kind != DiagnosticKind::Error)
        ++recoveredFirst;
    ASSERT_LE(recoveredFirst, first);
    // Covers only what both checks have before their first error. Entries of the check that stops
    // between recoveredFirst and first have no counterpart and are not compared.
    for (std::size_t i = 0; i < recoveredFirst; ++i)
        EXPECT_TRUE(SameDiagnostic(recovering.diagnostics[i], stopping.diagnostics[i])) << i;
    // Goes to the end of the list, not just to the first error, because one failing statement can
    // write two error lines and both must be there in the same order.
    for (std::size_t i = first; i < stopping.diagnostics.size(); ++i) {
        // Shifts the index by the difference between the two starts. With first = 2 and
        // recoveredFirst = 1, entry 2 of the check that stops is compared with entry 1 of the
        // recovering one. Since i starts at first, the unsigned subtraction cannot go below zero.
        const std::size_t at = recoveredFirst + i - first;
        ASSERT_LT(at, recovering.diagnostics.size());
        EXPECT_TRUE(SameDiagnostic(recovering.diagnostics[at], stopping.diagnostics[i]))
            << FormatDiagnostic(recovering.diagnostics[at]);
    }
}

// Compares against a second, independent way to get the same result. The reference must be
// complete before it is used; the assertion leaves only this helper when it fails, and the calling
// test goes on.
void ExpectAgreementWithTheReference(std::string_view script) {
    const RecoveredByBlanking reference = RecoverByBlanking(script);
    ASSERT_TRUE(reference.complete);
    EXPECT_TRUE(AgreesWithReference(Recover(script), reference));
}

struct ErrorKind {
    const char* name;
    std::string statement; // one line that fails
    std::string errors;    // the console lines it writes, all on line 1
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failure shows the row's name instead of the bytes of the struct.
void PrintTo(const ErrorKind& c, std::ostream* out) {
    *out << c.name;
}

std::string E1(std::string_view message) {
    return Err(message, 1);
}

// One row per error message of the checker, each a statement that fails on line 1.
const ErrorKind kErrorKinds[] = {
    {"unrecognized word at the top level", "def_law here",
     E1("\"def_law\" - Unrecognized identifier")},
    {"names without bracket", "$DefNames x ]", E1("Missing '['")},
    {"names list empty", "$DefNames [ ]", E1("No game name(s) specified")},
    {"global without bracket", "$DefGlobal ( \"Q\" ]", E1("Missing '[' ")},
    {"bare global game name", "$DefGlobal [ Q ] { }", E1("Game name must have \"\"")},
    {"empty global game name", "$DefGlobal [ \"\" ] { }", E1("No game name defined")},
    {"global without closing bracket", "$DefGlobal [ \"Q\" { }", E1("Missing ']'")},
    {"global braces together", "$DefGlobal [ \"Q\" ] {}", E1("Missing '{'")},
    {"empty default solid", Global("def_solid : \"\""), E1("No default solid defined")},
    {"empty default point", Global("def_point : \"\""), E1("No default point defined")},
    {"empty palette", Global("palette : \"\""), E1("No palette defined")},
    {"empty data directory", Global("def_pakdir : \"\""), E1("No data directory defined")},
    {"empty target key", Global("def_etk : \"\""), E1("No target key defined")},
    {"empty name key", Global("def_etn : \"\""), E1("No name key defined")},
    {"setting without colon", Global("palette \"x\""), E1("Missing ':'")},
    {"illegal game file type", Global("def_gft : quake_map"),
     E1("Illegal game file type or none defined")},
    {"def_law in a global body", Global("def_law : x"),
     E1("def_law not allowed in Global statement")},
    {"bare KEY-NAME", "$DefEnt [ k : NULL : @VIRTUAL ]", E1("'KEY-NAME' requires \"\"")},
    {"empty KEY-NAME", "$DefEnt [ \"\" : NULL : @VIRTUAL ]", E1("Missing 'KEY-NAME'")},
    {"entity without first bracket", "$DefEnt ( \"k\" : NULL : @VIRTUAL ]", E1("Missing '[' #1")},
    {"missing separator after KEY-NAME", "$DefEnt [ \"k\" \"s\" ]", E1("Missing separator ':' #1")},
    {"empty smart name then bracket", "$DefEnt [ \"k\" : \"\" ] : [] : [ G ] {}",
     E1("Missing 'SMART-NAME'")},
    {"NULL then bracket", "$DefEnt [ \"k\" : NULL ] : [] : [ G ] {}",
     E1("Missing separator ':' #2")},
    {"NULL without @VIRTUAL", "$DefEnt [ \"k\" : NULL : VIRTUAL ]", E1("Expecting '@VIRTUAL'")},
    {"bare smart name", "$DefEnt [ \"k\" : Smart ]", E1("'SMART-NAME' requires \"\"")},
    {"missing first closing bracket", "$DefEnt [ \"k\" : \"s\" : x", E1("Missing ']' #1")},
    {"missing first divider", "$DefEnt [ \"k\" : \"s\" ] [] : [ G ] {}",
     E1("Missing divider ':' #1")},
    {"base brackets with a blank", "$DefEnt [ \"k\" : \"s\" ] : [ ] : [ G ] {}",
     E1("'BASE-CLASS' requires \"\"")},
    {"empty base class", "$DefEnt [ \"k\" : \"s\" ] : [ \"\" ] : [ G ] {}",
     E1("Missing 'BASE-CLASS'")},
    {"base class not closed", "$DefEnt [ \"k\" : \"s\" ] : [ \"b\" : [ G ] {}",
     E1("Missing ']' #2")},
    {"base part without brackets", "$DefEnt [ \"k\" : \"s\" ] : \"b\" : [ G ] {}",
     E1("Missing '[' #2")},
    {"missing second divider", kClass.substr(0, kClass.size() - 2) + "[ G ] {}",
     E1("Missing divider ':' #2")},
    {"no game defs", kClass + "[] {}", E1("Entity classes must have game defs")},
    {"nine games", kClass + "[ a b c d e f g h i ] {}", E1("Entity defined in too many games")},
    {"body not braced", kClass + "[ G ] x", E1("Missing '{'")},
    {"misspelt body keyword", Ent("def_ky : string : k : s : v"),
     E1("\"def_ky\" - Unrecognized identifier")},
    {"owner yes", Ent("def_att : owner : yes"), E1("\"yes\" - Unrecognized boolean value")},
    {"capital Owner", Ent("def_att : Owner : true"), E1("Owner - Unsupported attribute")},
    {"empty size", Ent("def_att : size : \"\""), E1("Missing initializer")},
    {"blank key type", Ent("def_key :  : \"\" : \"\" : \"\""), E1("Unrecognized key type.")},
    {"key without first colon", Ent("def_key string"), E1("Missing ':' #1")},
    {"key without second colon", Ent("def_key : string k"), E1("Missing ':' #2")},
    {"empty key name", Ent("def_key : string : \"\" : s : v"), E1("Missing 'KEY-NAME'")},
    {"key without third colon", Ent("def_key : string : k s"), E1("Missing ':' #3")},
    {"empty key smart name", Ent("def_key : string : k : \"\" : v"), E1("Missing 'SMART-NAME'")},
    {"key without fourth colon", Ent("def_key : string : k : s v"), E1("Missing ':' #4")},
    {"flag set with empty key name", Ent("$DefFlags [ \"\" : s ]"), E1("Missing 'KEY-NAME'")},
    {"flag set without entries", Ent("$DefFlags [ k : s ] { }"),
     E1("No legal flags/options found")},
    {"entry without def_flg", Flags("flg : a : 1 : true"), E1("Missing 'def_flg'")},
    {"entry with empty flag name", Flags("def_flg : \"\" : 1 : true"), E1("Missing 'FLAG-NAME'")},
    {"entry without second colon writes two lines", Flags("def_flg : a 1 : true"),
     E1("1") + E1("Missing ':' #2")},
    {"entry with empty flag value", Flags("def_flg : a : \"\" : true"), E1("Missing 'FLAG-VALUE'")},
    {"entry without third colon", Flags("def_flg : a : 1 true"), E1("Missing ':' #3")},
    {"entry with TRUE", Flags("def_flg : a : 1 : TRUE"),
     E1("\"TRUE\" - Unrecognized boolean operand")},
};

// Needs no state of its own; it ties TEST_P and the instantiation together and makes GetParam()
// return a row of the table.
class EveryErrorKind : public testing::TestWithParam<ErrorKind> {};

// The failing statement writes its errors and records nothing (not even a definition whose
// body failed); the valid statement behind it is checked and recorded.
TEST_P(EveryErrorKind, IsFollowedByTheNextStatementAndNothingElse) {
    const std::string script = GetParam().statement + "\n" + kValidClass;
    const CheckResult result = Recover(script);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.line, 1);
    // Compares the whole console text, so an extra error caused by reading the rest of the failed
    // statement as new statements would show here.
    EXPECT_EQ(ConsoleText(result.diagnostics), GetParam().errors);
    EXPECT_EQ(TreeText(*result.tree), "[game]  (line 0)\n  [class] after (line 2)\n");
    ExpectSameStartAsTheCheckThatStops(script);
    ExpectAgreementWithTheReference(script);
}

// GoogleTest allows only letters, digits and underscores in these names and requires them to be
// unique in the suite. The row names contain blanks and other signs, so they go through TestName,
// and two rows must not end up with the same result.
INSTANTIATE_TEST_SUITE_P(Recovery, EveryErrorKind, testing::ValuesIn(kErrorKinds),
                         [](const auto& info) { return TestName(info.param.name); });

// A statement that the check that stops accepts is read alike: every outcome is the same.
TEST(Recovery, AnAcceptedScriptGivesTheResultOfTheCheckThatStops) {
    // Contains a repeated class and an entity with an undefined base on purpose: both give
    // warnings but no error, so the comparison covers diagnostics and not just an empty list.
    const std::string script = "$DefNames [ \"G\" ]\n" + kValidClass + kValidClass +
                               "$DefEnt [ \"e\" : \"E\" ] : [ \"nowhere\" ] : [ G ] {}\n";
    const CheckResult stopping = CheckScript(script);
    const CheckResult recovering = Recover(script);
    // Without this the test could pass on two checks that both fail, which would say nothing about
    // accepted scripts.
    ASSERT_TRUE(stopping.accepted);
    EXPECT_EQ(CheckOutcomeText(recovering), CheckOutcomeText(stopping));
    EXPECT_EQ(recovering.gameName, stopping.gameName);
}

// Warnings and errors come in the order of the statements that found them, and the tree's
// warnings of later statements are there.
TEST(Recovery, WarningsAndErrorsOfEveryStatementInScriptOrder) {
    const std::string script = Lines({
        "$DefNames [ \"G\" ]\n",
        kValidClass,
        kValidClass,
        "$DefEnt [ \"x\" : \"X\" ] : [ \"after\" ] : [ G ] { bad }\n",
        "$DefEnt [ \"y\" : \"Y\" ] : [ \"nowhere\" ] : [ G ] {}\n",
        "oops\n",
        "$DefEnt [ \"z\" : \"Z\" ] : [ \"after\" ] : [ G ] {}\n",
    });
    const CheckResult result = Recover(script);
    EXPECT_EQ(ConsoleText(result.diagnostics),
              Warn("\"after\" - Duplicate base class", 3) +
                  Err("\"bad\" - Unrecognized identifier", 4) +
                  Warn("\"nowhere\" - Previously undefined base class", 5) +
                  Err("\"oops\" - Unrecognized identifier", 6));
    EXPECT_EQ(TreeText(*result.tree), "[game] G (line 1)\n"
                                      "  [class] after (line 2)\n"
                                      "    [entity] z \"Z\" (line 7)\n");
    EXPECT_EQ(result.line, 4);
    ExpectAgreementWithTheReference(script);
}

// Unlike an ErrorKind, a row holds a whole script with the complete console text and tree expected
// from it, so errors may be on any line and there may be none, one or several.
struct ScriptCase {
    const char* name;
    std::string script;
    std::string console;
    std::string tree;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

// The tree text's first line when no game name was recorded. The rows append the nodes they expect
// to it.
const std::string kNoGame = "[game]  (line 0)\n";

const ScriptCase kScripts[] = {
    {"error deep in a flag set, more entries and items behind it",
     Lines({kClass, "[ G ] {\n", " def_att : size : 1\n",
            " $DefFlags [ f : \"F\" ] {\n  def_flg : a : 1 : yes\n",
            "  def_flg : b : 2 : true\n }\n", " def_key : string : k : K : v\n}\n", kValidClass}),
     Err("\"yes\" - Unrecognized boolean operand", 4), kNoGame + "  [class] after (line 9)\n"},
    {"error in a key of a global body",
     Lines({"$DefGlobal [ \"Q\" ] {\n def_solid : s\n def_key : strung : k : K : v\n",
            " def_point : p\n}\n", kValidClass}),
     Err("Unrecognized key type.", 3), kNoGame + "  [class] after (line 6)\n"},
    {"a body left open fails on the next statement's keyword, which is then read",
     Lines({kClass, "[ G ] {\n def_att : size : 1\n", kValidClass}),
     Err("\"$DefEnt\" - Unrecognized identifier", 3), kNoGame + "  [class] after (line 3)\n"},
    {"error in the last statement", Lines({kValidClass, "$DefEnt [ \"k\" : \"s\" ] : oops\n"}),
     Err("Missing '[' #2", 2), kNoGame + "  [class] after (line 1)\n"},
    {"error in the last statement with no line break behind it",
     Lines({kValidClass, kClass, "[ G ] { def_att : owner : maybe"}),
     Err("\"maybe\" - Unrecognized boolean value", 2), kNoGame + "  [class] after (line 1)\n"},
    {"a body not closed before the end", Lines({kValidClass, kClass, "[ G ] {\n"}),
     Err("\"\" - Unrecognized identifier", 3), kNoGame + "  [class] after (line 1)\n"},
    {"a keyword that ends the script fails without a message",
     Lines({"bad\n", kValidClass, "$DefEnt"}), Err("\"bad\" - Unrecognized identifier", 1),
     kNoGame + "  [class] after (line 2)\n"},
    {"an unterminated string swallows the rest of the script",
     Lines({kValidClass, "$DefEnt [ \"k\" : \"open ] : [] : [ G ] {}\n", "$DefNames [ G ]\n",
            "$DefNames [ H ]\n"}),
     Err("Missing ']' #1", 5), kNoGame + "  [class] after (line 1)\n"},
    {"a game list left open runs into the statement behind it, up to its first bracket",
     Lines({"$DefNames [ G H\n", kValidClass, kValidClass}),
     Err("\":\" - Unrecognized identifier", 2), "[game] G (line 1)\n  [class] after (line 3)\n"},
    {"a game list that runs to the end keeps the keyword it took as a name",
     "$DefNames [ G\n$DefEnt \n", Err("Missing ']' before the end of the script", 3), kNoGame},
    {"a string cut by a NUL right behind $DefEnt fails without a message, and the rest goes on",
     Lines({kValidClass, "$DefEnt \"a", std::string(1, '\0'), " b\n", kValidClass}),
     Warn("\"after\" - Duplicate base class", 3), kNoGame + "  [class] after (line 1)\n"},
    {"keywords in strings and comments are not statements",
     Lines({"oops \"$DefEnt\" [ \"k\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n",
            "// $DefEnt [ \"c\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n", "x$DefEnt y\n",
            kValidClass}),
     Err("\"oops\" - Unrecognized identifier", 1), kNoGame + "  [class] after (line 4)\n"},
    {"statements go on past a NUL that ends a string",
     Lines({"oops \"a", std::string(1, '\0'), " b\n", kValidClass}),
     Err("\"oops\" - Unrecognized identifier", 1), kNoGame + "  [class] after (line 2)\n"},
    {"a failed game list records no game name",
     Lines({"$DefNames [ G \"\" ]\n", "$DefNames [ H ]\n", "$DefNames [ I : \"\" ]\n"}),
     Err("No game name(s) specified", 1) + Err("No game name(s) specified", 3),
     "[game] H (line 2)\n"},
};

class RecoveryScripts : public testing::TestWithParam<ScriptCase> {};

TEST_P(RecoveryScripts, ConsoleAndTree) {
    const ScriptCase& c = GetParam();
    const CheckResult result = Recover(c.script);
    // Holds for every row, also for the one whose console shows only a warning: a statement that
    // fails without a message still makes the script fail.
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(ConsoleText(result.diagnostics), c.console);
    EXPECT_EQ(TreeText(*result.tree), c.tree);
    ExpectSameStartAsTheCheckThatStops(c.script);
    ExpectAgreementWithTheReference(c.script);
}

INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryScripts, testing::ValuesIn(kScripts),
                         [](const auto& info) { return TestName(info.param.name); });

// Each statement takes one line and fails at "oops" with the single error "Missing '[' #2".
// Statement i is thus on line i + 1, and whatever is appended to Failing(n) starts on line n + 1.
std::string Failing(int count) {
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "$DefEnt [ \"k" + std::to_string(i) + "\" : NULL : @VIRTUAL ] : oops\n";
    return script;
}

// Past the limit the check stops with one more line that says so, on the line of the first
// error it did not report; nothing behind it is recorded.
TEST(Recovery, StopsAtTheErrorLimitWithALineThatSaysSo) {
    const std::string script = Failing(1001) + kValidClass;
    const CheckResult result = Recover(script);
    ASSERT_EQ(result.diagnostics.size(), 1001u);
    // Index 999 holds the 1000th and last error reported in full. The entry behind it is the line
    // about stopping, which makes 1001 entries in all.
    EXPECT_EQ(FormatDiagnostic(result.diagnostics[999]), Err("Missing '[' #2", 1000));
    EXPECT_EQ(FormatDiagnostic(result.diagnostics.back()),
              Err("Stopped after 1000 errors; the rest of the script was not checked", 1001));
    // The closing line is about the check as a whole, so it has no token in the script to point
    // to.
    EXPECT_FALSE(result.diagnostics.back().HasToken());
    EXPECT_EQ(TreeText(*result.tree), kNoGame);

    // As many errors as the limit: the whole script is checked.
    const CheckResult atLimit = Recover(Failing(1000) + kValidClass);
    ASSERT_EQ(atLimit.diagnostics.size(), 1000u);
    EXPECT_EQ(atLimit.diagnostics.back().message, "Missing '[' #2");
    EXPECT_EQ(TreeText(*atLimit.tree), kNoGame + "  [class] after (line 1001)\n");
}

// A statement that writes two lines, only one of which fits, writes that one.
TEST(Recovery, TheLimitCountsLinesNotStatements) {
    const std::string script =
        "bad\n" + Flags("def_flg : a 1 : true") + "\n" + Flags("def_flg : a 2 : true") + "\n";
    const CheckResult result = CheckScript(script, Recovering(2));
    EXPECT_EQ(ConsoleText(result.diagnostics), Err("\"bad\" - Unrecognized identifier", 1) +
                                                   Err("1", 2) + Err(msg::ErrorLimitReached(2), 2));
    // Fixes the default limit at 1000 together with the wording, which the test of the default
    // limit also relies on.
    EXPECT_EQ(msg::ErrorLimitReached(CheckOptions::kDefaultErrorLimit),
              "Stopped after 1000 errors; the rest of the script was not checked");
}

// With error reporting off the check goes on alike: the same tree and warnings, no error line,
// and the line of the first failing statement.
TEST(Recovery, SilentRecoveryRecordsTheSameTree) {
    const std::string script = Lines({"bad\n", kValidClass, kValidClass, "worse\n"});
    CheckOptions silent = Recovering();
    // Turns off only the error lines; warnings are still reported and the failing statements are
    // still skipped.
    silent.reportErrors = false;
    const CheckResult quiet = CheckScript(script, silent);
    const CheckResult loud = Recover(script);
    EXPECT_FALSE(quiet.accepted);
    // With no error lines, the verdict and this line are what is left to tell that and where the
    // script failed.
    EXPECT_EQ(quiet.line, 1);
    EXPECT_EQ(TreeText(*quiet.tree), TreeText(*loud.tree));
    EXPECT_EQ(ConsoleText(quiet.diagnostics), Warn("\"after\" - Duplicate base class", 3));
}

// A script read piece by piece through a small window gives what the whole script gives, when
// a failing statement and the script skipped behind it are cut anywhere as well.
TEST(Recovery, ScriptReadInPiecesGivesTheResultOfTheWholeScript) {
    // The scripts put keywords where a cut can mislead: in a string, in a comment, glued to
    // another word, shortened by a letter, and as the last word of the script. Others end in an
    // open string or leave a body open before the next statement.
    const std::vector<std::string> scripts = {
        Lines({"$DefNames [ \"G\" ]\nbad \"quoted $DefEnt\" // $DefEnt\n", kValidClass, kClass,
               "[ G ] {\n def_att : size : 1\n", kValidClass,
               "$DefEnt [ \"e\" : \"E\" ] : [ \"after\" ] : [ G ] { def_key : x }\n",
               "$DefEnt [ \"f\" : \"F\" ] : [ \"after\" ] : [ G ] {}\n"}),
        Lines({"bad\n", kValidClass, "$DefEnt"}),
        Lines({"bad\n", kValidClass, "$DefEnt [ \"k\" : \"open"}),
        Failing(5) + kValidClass,
        "bad$DefEnt $DefEn $DefEnt",
    };
    for (const std::string& script : scripts) {
        // The limit of 2 makes the script with five failures stop early, so the line about
        // stopping is compared across all the cuts as well.
        for (const std::size_t limit : {std::size_t{2}, CheckOptions::kDefaultErrorLimit}) {
            // Checked once for each script and limit, with the same limit as the reads in pieces,
            // since another limit could end the check at another place.
            const CheckResult whole = CheckScript(script, Recovering(limit));
            // Trying each size from 1 to 80 moves the cuts through words, strings and comments.
            // With five scripts, two limits and two piece lists this makes 1600 checks in pieces.
            for (std::size_t window = 1; window <= 80; ++window) {
                for (const std::vector<std::size_t>& pieces : {std::vector<std::size_t>{1}, {}}) {
                    // Names the script and window of a failure among the many rounds. The last
                    // number is the length of the piece list: 1 for the list that holds a 1, 0 for
                    // the empty one.
                    SCOPED_TRACE(testing::Message() << script << "\nwindow " << window
                                                    << ", pieces of " << pieces.size());
                    const CheckResult read =
                        CheckInPieces(script, window, pieces, Recovering(limit));
                    EXPECT_EQ(CheckOutcomeText(read), CheckOutcomeText(whole));
                    EXPECT_EQ(read.gameName, whole.gameName);
                }
            }
        }
    }
}

// One error per statement, 100,000 of them, all reported when the limit allows, and the
// statement behind them recorded: the recovery resumes where it stopped, not at the start.
TEST(Recovery, AHundredThousandErrorsAreAllReported) {
    // The limit is set well above the number of failures, because the default of 1000 would end
    // the check long before the valid class.
    const std::string script = Failing(100'000) + kValidClass;
    const CheckResult result = CheckScript(script, Recovering(200'000));
    // The exact count also shows that no line about stopping was added. It is asserted before
    // back() is called, which needs a list that is not empty.
    ASSERT_EQ(result.diagnostics.size(), 100'000u);
    EXPECT_EQ(FormatDiagnostic(result.diagnostics.back()), Err("Missing '[' #2", 100'000));
    EXPECT_EQ(TreeText(*result.tree), kNoGame + "  [class] after (line 100001)\n");
}

} // namespace
