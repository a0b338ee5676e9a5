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
    EXPECT_EQ(without.tree->Root().m_strGame, "EARLIER");
    EXPECT_EQ(without.tree->Root().m_nLine, 4);

    // Recorded even when a later statement fails.
    const CheckResult with = CheckScript("\n$DefNames [ NEW ]\nbad\n", options);
    EXPECT_FALSE(with.accepted);
    EXPECT_TRUE(with.gameNameRecorded);
    EXPECT_EQ(with.gameName, "NEW");
    EXPECT_EQ(with.tree->Root().m_nLine, 2);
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

// A caller told how far the check has read may let go of the bytes before that offset. Here
// they are overwritten the moment they are let go: a check that read any of them again would
// find another script, and its result would differ from the check of the intact bytes. The
// class "f" is held back over the $DefGlobal statements, which record nothing.
TEST(Check, BytesBehindTheReportedProgressAreNotReadAgain) {
    const std::string script = "$DefNames [ \"G\" ]\n" + std::string(kBaseClass) +
                               "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n"
                               "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n"
                               "$DefEnt [ \"f\" : NULL : @VIRTUAL ] : [ \"base\" ] : [ G ] {}\n"
                               "$DefGlobal [ \"G\" ]\n{\n}\n$DefGlobal [ \"G\" ]\n{\n}\n"
                               "$DefEnt [ \"g\" : \"F\" ] : [ \"f\" ] : [ G ] { bad }\n";
    for (const bool reportErrors : {true, false}) {
        CheckOptions options;
        options.reportErrors = reportErrors;
        const CheckResult intact = CheckScript(script, options);

        std::string bytes = script;
        std::vector<std::size_t> offsets;
        options.progress = [&](std::size_t offset) {
            ASSERT_TRUE(offsets.empty() || offset > offsets.back());
            std::fill_n(bytes.begin(), offset, '#');
            offsets.push_back(offset);
        };
        options.progressStep = 1;
        const CheckResult overwritten = CheckScript(bytes, options);

        EXPECT_GE(offsets.size(), 4u);
        EXPECT_EQ(overwritten.accepted, intact.accepted);
        EXPECT_EQ(overwritten.line, intact.line);
        EXPECT_EQ(overwritten.symbolCount, intact.symbolCount);
        EXPECT_EQ(overwritten.gameName, intact.gameName);
        EXPECT_EQ(ConsoleText(overwritten.diagnostics), ConsoleText(intact.diagnostics));
        EXPECT_EQ(TreeText(*overwritten.tree), TreeText(*intact.tree));
    }
}

} // namespace
