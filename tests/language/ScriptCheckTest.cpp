#include "tests/language/ParseHarness.h"

#include "language/TreeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

constexpr std::string_view kBaseClass = "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";

// The text a diagnostic points at, or "(none)".
std::string PointedAt(std::string_view script, const Diagnostic& diagnostic) {
    if (!diagnostic.HasToken())
        return "(none)";
    return std::string(
        script.substr(diagnostic.tokenBegin, diagnostic.tokenEnd - diagnostic.tokenBegin));
}

struct SpanCase {
    const char* name;
    std::string script;
    const char* pointedAt; // by the last diagnostic
};

void PrintTo(const SpanCase& c, std::ostream* out) {
    *out << c.name;
}

const SpanCase kSpans[] = {
    {"unknown word at the top level", "$DefNames [ G ]\n  oops here\n", "oops"},
    {"quoted keyword keeps its quotes", std::string(kBaseClass) + "\"def_law\"\n", "\"def_law\""},
    {"bad boolean operand in a flag",
     "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {\n"
     " $DefFlags [ f : \"F\" ] { def_flg : \"n\" : \"1\" : yes }\n}\n",
     "yes"},
    {"undefined base class",
     std::string(kBaseClass) + "$DefEnt [ \"e\" : \"E\" ] : [ \"nothere\" ] : [ G ] {}\n",
     "\"nothere\""},
    {"duplicate class names the second", std::string(kBaseClass) + kBaseClass.data(), "\"base\""},
    {"over-long game of an entity",
     "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ " + std::string(33, 'g') + " ] {}\n",
     "ggggggggggggggggggggggggggggggggg"},
    {"text runs out after blanks", "$DefEnt [ \"a\" ", "(none)"},
};

class TokenSpans : public testing::TestWithParam<SpanCase> {};

TEST_P(TokenSpans, PointAtTheTokenTheMessageIsAbout) {
    const SpanCase& c = GetParam();
    const CheckResult result = CheckScript(c.script);
    ASSERT_FALSE(result.diagnostics.empty());
    EXPECT_EQ(PointedAt(c.script, result.diagnostics.back()), c.pointedAt);
}

INSTANTIATE_TEST_SUITE_P(Check, TokenSpans, testing::ValuesIn(kSpans),
                         [](const auto& info) { return TestName(info.param.name); });

struct PositionCase {
    const char* name;
    std::string script;
    const char* positions; // of the last diagnostic: "line:column-line:column"
    int line;              // the line the console names
};

void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << c.name;
}

const PositionCase kPositions[] = {
    {"word after blanks", "$DefNames [ G ]\n  oops here\n", "2:3-2:7", 2},
    {"tab counts as one column", "$DefNames [ G ]\n\toops\n", "2:2-2:6", 2},
    {"first byte of the script", "oops", "1:1-1:5", 1},
    {"carriage return is a byte of the line", "$DefNames [ G ]\r\n\r oops\r\n", "2:3-2:7", 2},
    {"high bytes are one column each", "$DefNames [ \"\xE9\xE9\" ]\n\xE9 oops\n", "2:3-2:7", 2},
    {"quoted string over two lines ends on the second",
     "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {\n def_att : owner : \"ye\ns\"\n}\n",
     "2:20-3:3", 3},
    {"header over lines: the warning points back at its base",
     "$DefNames [ \"G\" ]\n$DefEnt [ \"a\" : \"A\" ]\n : [ \"base\" ]\n : [ G ] {}\n", "3:6-3:12",
     4},
    {"statements side by side on one line", "$DefNames [ G ] $DefNames [ H ]  oops\n", "1:34-1:38",
     1},
    {"message without a token", "$DefEnt [ \"a\" ", "0:0-0:0", 1},
};

class TokenPositions : public testing::TestWithParam<PositionCase> {};

// Read whole and through windows of every size up to the script's, with reads of one byte: the
// window moves on in every place, also between a line's start and the token.
TEST_P(TokenPositions, CountLinesAndBytesFromOne) {
    const PositionCase& c = GetParam();
    CheckOptions options;
    options.recoverFromErrors = true;
    const CheckResult whole = CheckScript(c.script, options);
    ASSERT_FALSE(whole.diagnostics.empty());
    const Diagnostic& last = whole.diagnostics.back();
    EXPECT_EQ(PositionText(last.tokenFrom) + "-" + PositionText(last.tokenTo), c.positions);
    EXPECT_EQ(last.line, c.line);
    EXPECT_TRUE(PositionsAgreeWithReference(c.script, whole));
    for (std::size_t window = 1; window <= c.script.size(); ++window) {
        SCOPED_TRACE(testing::Message() << "window " << window);
        EXPECT_EQ(CheckOutcomeText(CheckInPieces(c.script, window, {1}, options)),
                  CheckOutcomeText(whole));
    }
}

INSTANTIATE_TEST_SUITE_P(Check, TokenPositions, testing::ValuesIn(kPositions),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(Check, ErrorSpanAndLineAgreeWithTheConsoleLine) {
    const std::string script = std::string(kBaseClass) + "\n$DefEnt [ \"x\" : \"X\" ] : bad\n";
    const CheckResult result = CheckScript(script);
    ASSERT_EQ(result.diagnostics.size(), 1u);
    const Diagnostic& error = result.diagnostics.front();
    EXPECT_EQ(error.kind, DiagnosticKind::Error);
    EXPECT_EQ(FormatDiagnostic(error), Err("Missing '[' #2", 3));
    EXPECT_EQ(PointedAt(script, error), "bad");
    EXPECT_EQ(result.line, 3);
}

TEST(Check, GameNameFallsBackAndTheRootKeepsAnEarlierLabel) {
    CheckOptions options;
    options.gameNameFallback = "FIELD";
    options.previousRootGame = "EARLIER";
    options.previousRootLine = 4;

    const CheckResult without = CheckScript(kBaseClass, options);
    EXPECT_FALSE(without.gameNameRecorded);
    EXPECT_EQ(without.gameName, "FIELD");
    EXPECT_EQ(without.tree->RootGame(), "EARLIER");
    EXPECT_EQ(without.tree->Root().m_nLine, 4);

    // Recorded even when a later statement fails.
    const CheckResult with = CheckScript("\n$DefNames [ NEW ]\nbad\n", options);
    EXPECT_FALSE(with.accepted);
    EXPECT_TRUE(with.gameNameRecorded);
    EXPECT_EQ(with.gameName, "NEW");
    EXPECT_EQ(with.tree->Root().m_nLine, 2);
}

// The last statements of a script are recorded before the result is read from the tree, however
// many of them the check held back: the game name, the counts and the tree all hold them.
TEST(Check, TheLastDefinitionsOfAScriptAreInTheResult) {
    const std::string entity = "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n";
    struct Case {
        std::string script;
        int classes;
        int entities;
    };
    const Case cases[] = {
        {"$DefNames [ \"G\" ]\n", 0, 0},
        {"$DefNames [ \"G\" ]\n" + std::string(kBaseClass), 1, 0},
        {"$DefNames [ \"G\" ]\n" + std::string(kBaseClass) + entity, 1, 1},
        {"$DefNames [ \"G\" ]\n" + std::string(kBaseClass) + entity + "oops\n", 1, 1},
    };
    for (const Case& c : cases) {
        for (const CheckResult& result :
             {CheckScript(c.script), CheckInPieces(c.script, 16, {3})}) {
            EXPECT_TRUE(result.gameNameRecorded) << c.script;
            EXPECT_EQ(result.gameName, "G") << c.script;
            EXPECT_EQ(result.tree->RootGame(), "G") << c.script;
            EXPECT_EQ(result.ClassCount(), c.classes) << c.script;
            EXPECT_EQ(result.EntityCount(), c.entities) << c.script;
        }
    }
}

// A definition is recorded, with its warnings, before an error in its own body or in the
// next statement's header is reported.
TEST(Check, WarningsOfADefinitionPrecedeTheErrorThatFollowsIt) {
    const std::string duplicate = std::string(kBaseClass) +
                                  "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n"
                                  "$DefEnt [ \"f\" : \"E\" ] : [ \"base\" ] : [ G ] ";
    EXPECT_EQ(ConsoleText(CheckScript(duplicate + "{ oops }\n").diagnostics),
              Warn("\"E\" - Duplicate smart name", 3) +
                  Err("\"oops\" - Unrecognized identifier", 3));
    EXPECT_EQ(ConsoleText(CheckScript(duplicate + "{}\n$DefEnt ( \n").diagnostics),
              Warn("\"E\" - Duplicate smart name", 3) + Err("Missing '[' #1", 4));
}

TEST(Check, SilentCheckFailsAlikeWithoutTheErrorLine) {
    const std::string script = std::string(kBaseClass) + kBaseClass.data() + "oops\n";
    CheckOptions silent;
    silent.reportErrors = false;
    const CheckResult quiet = CheckScript(script, silent);
    const CheckResult loud = CheckScript(script);
    EXPECT_FALSE(quiet.accepted);
    EXPECT_EQ(quiet.line, loud.line);
    ASSERT_EQ(quiet.diagnostics.size(), 1u);
    EXPECT_EQ(quiet.diagnostics[0].kind, DiagnosticKind::Warning);
    EXPECT_EQ(loud.diagnostics.size(), 2u);
}

// A script read piece by piece through a small window is checked as if it were held whole:
// every statement that runs into the window's end is read again once more of it is there. The
// windows here cut every statement, token and comment in every place, and make the window grow
// for the long ones.
TEST(Check, ScriptReadInPiecesGivesTheResultOfTheWholeScript) {
    const std::string longName(40, 'n');
    const std::vector<std::string> scripts = {
        "$DefNames [ \"" + longName + "\" : \"G\" ]\n" + std::string(kBaseClass) +
            "// a comment\n$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {\n"
            " def_key : string : \"k\" : \"K\" : \"v\"\n def_att : size : 16\n"
            " $DefFlags [ f : \"F\" ] { def_flg : \"n\" : \"1\" : true }\n}\n"
            "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n"
            "$DefEnt [ \"" +
            longName +
            "\" : \"L\" ] : [ \"none\" ] : [ G ] {}\n"
            "$DefGlobal [ \"G\" ]\n{\n def_solid : \"w\"\n}\n$DefNames [ \"H\" ]\n",
        std::string(kBaseClass) + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] { bad }\n",
        std::string(kBaseClass) + "$DefEnt [ \"e\" : \"E\" ] : [ \"elsewhere\" ] : [ G ] {}\n",
        std::string(kBaseClass) + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n  ",
        std::string(kBaseClass) + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}",
        std::string(kBaseClass) + "$DefEnt [ \"e\" : \"E\" ] : [ \"ba",
        std::string(kBaseClass) + "// comment to the end",
        std::string(kBaseClass) + std::string("// comment\0 with a NUL\n$DefEnt", 30),
        "$DefNames [ G : H : ",
        "$DefNames [\"G\" ]\n", // "[\"G\"" is one word, cut short it is a bracket
        "$DefGlobal [ \"G\" ] { def_gft : QUAKE_MAP def_etn : \"\" }",
        "$DefEnt",
    };
    for (const std::string& script : scripts) {
        for (const bool reportErrors : {true, false}) {
            CheckOptions options;
            options.reportErrors = reportErrors;
            const CheckResult whole = CheckScript(script, options);
            for (std::size_t window = 1; window <= 80; ++window) {
                // Pieces of one byte, or as many as the window takes: reads come short.
                for (const std::vector<std::size_t>& pieces : {std::vector<std::size_t>{1}, {}}) {
                    SCOPED_TRACE(testing::Message() << script << "\nwindow " << window
                                                    << ", pieces of " << pieces.size());
                    const CheckResult read = CheckInPieces(script, window, pieces, options);
                    EXPECT_EQ(CheckOutcomeText(read), CheckOutcomeText(whole));
                    EXPECT_EQ(read.gameName, whole.gameName);
                    EXPECT_EQ(read.gameNameRecorded, whole.gameNameRecorded);
                }
            }
        }
    }
}

} // namespace
