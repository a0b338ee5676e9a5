/*
 * Pins the console text of diagnostics, and checks that parsing judges a script the same with
 * errors silenced or with no target given to the parser. Err and Warn call FormatDiagnostic
 * themselves, so only the literal strings of the first test fix the format.
 */
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

TEST(Diagnostic, LinesHaveTheirPrefixSeparatorAndOneLineFeed) {
    EXPECT_EQ(FormatDiagnostic(DiagnosticKind::Error, "\"def_law\" - Unrecognized identifier", 3),
              "ERROR ::   \"def_law\" - Unrecognized identifier   :: On line 3\n");
    EXPECT_EQ(FormatDiagnostic(DiagnosticKind::Warning, "\"base_\" - Duplicate base class", 12),
              "WARNING ::   \"base_\" - Duplicate base class   :: On line 12\n");
    // Blanks and line breaks of the message are kept as they are.
    EXPECT_EQ(FormatDiagnostic(DiagnosticKind::Error, " a\nb ", 0),
              "ERROR ::    a\nb    :: On line 0\n");
}

TEST(Diagnostic, ErrorsAreSilencedButWarningsStillReachTheConsole) {
    // A duplicate class, then a syntax error: with errors off only the warning is written.
    const std::string script = "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                               "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                               "oops\n";
    // Silencing changes the output and not the verdict: the script is still refused.
    const ParseRun silent = RunParse(script, false);
    EXPECT_FALSE(silent.accepted);
    EXPECT_EQ(silent.console, Warn("\"a\" - Duplicate base class", 2));

    const ParseRun loud = RunParse(script, true);
    EXPECT_EQ(loud.console, Warn("\"a\" - Duplicate base class", 2) +
                                Err("\"oops\" - Unrecognized identifier", 3));
}

TEST(Diagnostic, ParserWithoutTargetChecksTheSame) {
    // The same parser takes both scripts, the second breaking off inside its first bracket.
    ScriptParser parser;
    EXPECT_TRUE(parser.Parse("$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"));
    EXPECT_FALSE(parser.Parse("$DefEnt [ a"));
}
