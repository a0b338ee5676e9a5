/*
 * Checks a fast matcher for $DefEnt headers against a table of header texts. A row gives the text,
 * whether the matcher should accept it, and the parts it should then find. The test calls the
 * matcher directly first, then runs the full check on scripts built around the header, once with
 * matching switched on and once off, and compares the two outcomes as text. Refused rows take that
 * second step too, because a header the matcher gives up on must leave no trace in the result.
 */
#include "language/UsualHeader.h"

#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

namespace {

// Reduces a whole check to one string, so two runs that differ in this single option can be
// compared with EXPECT_EQ and a mismatch prints as readable text.
std::string Outcome(const std::string& script, bool matchUsualHeaders) {
    CheckOptions options;
    options.matchUsualHeaders = matchUsualHeaders;
    return CheckOutcomeText(CheckScript(script, options));
}

struct HeaderCase {
    const char* name;
    std::string header; // what follows "$DefEnt"
    bool matched;       // whether it is matched as bytes
    // A NULL smart name and empty base brackets both give an empty field, as in
    // "c|||QUAKE_MAP|13". Rows with matched == false leave this empty, since the test does not
    // read it for them.
    std::string texts;  // of a match: "key|smart|base|game|tokens"
};

class UsualHeaderTable : public testing::TestWithParam<HeaderCase> {};

// Defines "base", so that headers naming it find a class; the "undefined base" row uses "nobase"
// to take the other path. Both lines end in a line feed, so the tested statement starts on a line
// of its own.
const std::string kScript = "$DefNames [ \"QUAKE_MAP\" ]\n"
                            "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ] {}\n";

// The byte matcher takes the forms it is meant for and nothing else, and wherever it stops the
// check reads on exactly as the token reader does: same messages, spans, lines, counts, tree.
TEST_P(UsualHeaderTable, MatchesOnlyItsFormsAndChecksLikeTheTokenReader) {
    const HeaderCase& c = GetParam();
    // The matcher gets a body after the header here, so it has to find the header's end by itself
    // and not by running out of bytes.
    const std::string header = c.header + " {}";
    UsualHeader usual;
    // An assertion and not an expectation: after a wrong answer the fields of `usual` would mean
    // nothing to the comparisons below.
    ASSERT_EQ(MatchUsualHeader(header.data(), header.data() + header.size(), usual), c.matched);
    if (c.matched) {
        EXPECT_EQ(std::string(usual.keyName) + "|" + std::string(usual.smartName) + "|" +
                      std::string(usual.baseClass) + "|" + std::string(usual.game) + "|" +
                      std::to_string(usual.tokens),
                  c.texts);
        EXPECT_EQ(*usual.closingBracket, ']');
    }
    const std::string statement = kScript + "$DefEnt" + c.header;
    EXPECT_EQ(Outcome(statement, true), Outcome(statement, false)) << "ends the text";
    // The bodies vary what follows the header: braces on the same line, braces on lines of their
    // own, a body with a bare item in it, and no body, where the next $DefEnt comes straight after
    // the header.
    for (const std::string& body : {std::string(" {}\n"), std::string("\n{\n}\n"),
                                    std::string(" { def_law }\n"), std::string("")}) {
        // The extra statement shows where reading resumes. If the two ways left off at different
        // tokens or lines, its own result would differ as well.
        const std::string script =
            statement + body + "$DefEnt [ \"x\" : \"X\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n";
        EXPECT_EQ(Outcome(script, true), Outcome(script, false)) << script;
    }
}

// Token counts start after $DefEnt and take "[]" as one token. The class without a base has 7 for
// its first brackets, then ":", "[]" and ":", then 3 for the game list, which makes 13; the same
// class under a base has 15, because "[ "base" ]" counts as 3.
const HeaderCase kHeaderCases[] = {
    {"entity under a base", R"( [ "e" : "Thing" ] : [ "base" ] : [ QUAKE_MAP ])", true,
     "e|Thing|base|QUAKE_MAP|13"},
    {"class without a base", R"( [ "c" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ])", true,
     "c|||QUAKE_MAP|13"},
    {"class under a base", R"( [ "c" : NULL : @VIRTUAL ] : [ "base" ] : [ G ])", true,
     "c||base|G|15"},
    {"entity without a base", R"( [ "e" : "E" ] : [] : [ QUAKE_MAP ])", true, "e|E||QUAKE_MAP|11"},
    {"blanks inside quotes", R"( [ "a b" : "Big thing" ] : [ "base" ] : [ X ])", true,
     "a b|Big thing|base|X|13"},
    {"a quoted NULL is a smart name", R"( [ "e" : "NULL" ] : [ "base" ] : [ G ])", true,
     "e|NULL|base|G|13"},
    {"a game of odd bytes", R"( [ "e" : "E" ] : [ "base" ] : [ Q"2:] ])", true,
     "e|E|base|Q\"2:]|13"},
    {"tab between tokens", "\t[ \"e\" : \"E\" ] : [ \"base\" ] : [ G ]", false, ""},
    {"two blanks", R"( [  "e" : "E" ] : [ "base" ] : [ G ])", false, ""},
    {"token on the next line", " [ \"e\" :\n\"E\" ] : [ \"base\" ] : [ G ]", false, ""},
    {"line feed inside a name", " [ \"e\n\" : \"E\" ] : [ \"base\" ] : [ G ]", false, ""},
    {"NUL inside a name", std::string(" [ \"e\0\" : \"E\" ] : [ \"base\" ] : [ G ]", 33), false,
     ""},
    {"empty key name", R"( [ "" : "E" ] : [ "base" ] : [ G ])", false, ""},
    {"empty smart name", R"( [ "e" : "" : @VIRTUAL ] : [] : [ G ])", false, ""},
    {"empty base class", R"( [ "e" : "E" ] : [ "" ] : [ G ])", false, ""},
    {"unquoted key name", R"( [ e : "E" ] : [ "base" ] : [ G ])", false, ""},
    {"quoted class marker", R"( [ "c" : NULL : "@VIRTUAL" ] : [] : [ G ])", false, ""},
    {"no blank after a name", R"( [ "e": "E" ] : [ "base" ] : [ G ])", false, ""},
    {"two games", R"( [ "e" : "E" ] : [ "base" ] : [ G : H ])", false, ""},
    {"quoted game", R"( [ "e" : "E" ] : [ "base" ] : [ "G" ])", false, ""},
    {"colon for a game", R"( [ "e" : "E" ] : [ "base" ] : [ : ])", false, ""},
    {"no game", R"( [ "e" : "E" ] : [ "base" ] : [ ] ])", false, ""},
    {"comment for a game", R"( [ "e" : "E" ] : [ "base" ] : [ //G ])", false, ""},
    {"other game list opener", R"( [ "e" : "E" ] : [ "base" ] : ( G ])", false, ""},
    {"undefined base", R"( [ "e" : "E" ] : [ "nobase" ] : [ G ])", true, "e|E|nobase|G|13"},
    {"closing bracket glued to the body", R"( [ "e" : "E" ] : [ "base" ] : [ G ]{})", false, ""},
};

// The row names contain blanks, which googletest does not accept in the name of a parameterized
// test, so they pass through TestName first.
INSTANTIATE_TEST_SUITE_P(UsualHeader, UsualHeaderTable, testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return TestName(info.param.name); });

} // namespace
