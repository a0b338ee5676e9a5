// Where the check says each definition's statement lies: the tokens it points at, the nodes it
// belongs to, and the same table from a script read in pieces as from the whole script.
#include "language/StatementPlaces.h"
#include "language/ScriptCheck.h"
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// With recover left false the check stops at the first error, which changes what is recorded after
// a failing statement.
CheckOptions Placing(bool recover = false) {
    CheckOptions options;
    options.recordStatementPlaces = true;
    options.recoverFromErrors = recover;
    return options;
}

// A span that begins at npos stands for a token the statement does not have, such as the base of a
// class with an empty base list. Other slices keep their quotes, as the spans include them.
std::string Slice(std::string_view text, TokenSpan span) {
    if (span.begin == std::string_view::npos)
        return "-";
    return std::string(text.substr(span.begin, span.end - span.begin));
}

// "line:column key base" of one place; lines count LF only, as the checker's do.
std::string Describe(std::string_view text, const StatementPlace& place) {
    // Line and column both count from 1, and the column counts bytes: a statement after one line
    // feed and two blanks is at 2:3. A CR adds no line.
    const std::string_view before = text.substr(0, place.statement);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n') + 1; // npos + 1 is 0
    return std::to_string(line) + ":" + std::to_string(place.statement - lineStart + 1) + " " +
           Slice(text, place.keyName) + " " + Slice(text, place.baseClass);
}

std::vector<std::string> Describe(std::string_view text,
                                  const std::vector<StatementPlace>& places) {
    std::vector<std::string> lines;
    for (const StatementPlace& place : places)
        lines.push_back(Describe(text, place));
    return lines;
}

// The script's expected places in the form Describe gives: recorded for definitions the check took
// in, refused for those it turned down, such as a repeated name or an unknown base.
struct PlacesCase {
    const char* name;
    std::string script;
    bool recover;
    std::vector<std::string> recorded;
    std::vector<std::string> refused;
};

// GoogleTest finds this by argument lookup and prints the name for a failing case, where it would
// otherwise dump the object's bytes.
void PrintTo(const PlacesCase& test, std::ostream* out) {
    *out << test.name;
}

class Places : public testing::TestWithParam<PlacesCase> {};

TEST_P(Places, PointAtTheStatementsTokens) {
    const PlacesCase& c = GetParam();
    const CheckResult result = CheckScript(c.script, Placing(c.recover));
    // Stops here when there is no table, since the next lines dereference it.
    ASSERT_TRUE(result.places);
    EXPECT_EQ(Describe(c.script, result.places->recorded), c.recorded);
    EXPECT_EQ(Describe(c.script, result.places->refused), c.refused);
}

// Ends in a line feed, so what is appended starts on a new line and the line numbers expected
// below can be counted by statements. Its empty base list gives "-", and adding it twice makes the
// second one a repeated name that is refused.
const std::string kBase = "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";

INSTANTIATE_TEST_SUITE_P(
    Check, Places,
    testing::Values(
        PlacesCase{"GameNameHasNoPlace",
                   "$DefNames [ \"G\" ]\n" + kBase +
                       "  $DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] "
                       ": [ G ] {}\n",
                   false,
                   {"2:1 \"base\" -", "3:3 \"e\" \"base\""},
                   {}},
        PlacesCase{"RefusedInTextOrder",
                   kBase + "$DefEnt [ \"x\" : \"X\" ] : [ \"none\" ] : [ G ] {}\n" + kBase +
                       "$DefEnt [ \"y\" : NULL : @VIRTUAL ] : [ \"base\" ] : [ G ] {}\n",
                   false,
                   {"1:1 \"base\" -", "4:1 \"y\" \"base\""},
                   {"2:1 \"x\" \"none\"", "3:1 \"base\" -"}},
        PlacesCase{"HeaderReadTokenByToken",
                   "$DefEnt\n[\r\n\"a\"\r\n:\r\nNULL : @VIRTUAL ] :\r\n[] : [ G ] {}\r\n"
                   "\"$DefEnt\" [ \"b\xC3\xA9\" : \"B\" ] : [ \"a\"\r] : [ G : H ] {}\n",
                   false,
                   {"1:1 \"a\" -", "7:1 \"b\xC3\xA9\" \"a\""},
                   {}},
        PlacesCase{"FailingStatementRecordsNothing",
                   kBase + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] { bad }\n" +
                       "$DefEnt [ \"f\" : \"F\" ] : [ \"base\" ] : [ G ] {}\n",
                   true,
                   {"1:1 \"base\" -", "3:1 \"f\" \"base\""},
                   {}},
        PlacesCase{"StopAtTheFirstErrorKeepsItsDefinition",
                   kBase + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] { bad }\n" +
                       "$DefEnt [ \"f\" : \"F\" ] : [ \"base\" ] : [ G ] {}\n",
                   false,
                   {"1:1 \"base\" -", "2:1 \"e\" \"base\""},
                   {}}),
    [](const testing::TestParamInfo<PlacesCase>& info) { return info.param.name; });

TEST(Places, BelongToTheNodesInTheirOrder) {
    const std::string script = kBase +
                               "$DefEnt [ \"c\" : NULL : @VIRTUAL ] : [ \"base\" ] : [ G ] {}\n" +
                               "$DefEnt [ \"d\" : \"D\" ] : [ \"c\" ] : [ G ] {}\n" +
                               "$DefEnt [ \"top\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";
    const CheckResult result = CheckScript(script, Placing());
    // NodeCount leaves out the root, so four definitions give four nodes and four places.
    ASSERT_EQ(result.places->recorded.size(), result.tree->NodeCount());
    for (std::size_t i = 0; i < result.tree->NodeCount(); ++i) {
        // The nodes lie in one array behind the root, hence i + 1: place 0 belongs to the first
        // node after the root. The order is that of the array, which must match the table entry
        // for entry.
        const DefinitionNode& node = (&result.tree->Root())[i + 1];
        const StatementPlace& place = result.places->recorded[i];
        EXPECT_EQ(Slice(script, place.keyName), "\"" + node.m_strName.str() + "\"");
        // A node directly under the root was written with an empty base list. The root is the node
        // without a parent, so a parent that has none itself means "-" and not a name.
        const DefinitionNode* parent = node.Parent();
        EXPECT_EQ(Slice(script, place.baseClass),
                  parent->Parent() ? "\"" + parent->m_strName.str() + "\"" : "-");
    }
}

TEST(Places, RecordedOnlyOnRequest) {
    // Recovery alone must not switch recording on; the two options are independent.
    CheckOptions recovering;
    recovering.recoverFromErrors = true;
    EXPECT_FALSE(CheckScript(kBase).places);
    EXPECT_FALSE(CheckScript(kBase, recovering).places);
    EXPECT_TRUE(CheckScript(kBase, Placing()).places);
}

// A statement that runs into the window's end is read again: what it placed the first time is
// dropped with it. Small windows cut every statement and token somewhere.
TEST(Places, ScriptReadInPiecesPlacesTheSame) {
    // The first script has a body with a key, a repeated name and an unknown base; the second a
    // failing body and no line feed at its end; the third breaks off inside a quoted base name.
    const std::vector<std::string> scripts = {
        kBase + "// a comment\n$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {\n"
                " def_key : string : \"k\" : \"K\" : \"v\"\n}\n"
                "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\r\n"
                "$DefEnt\n[ \"n\xC3\xA9\" : NULL : @VIRTUAL ] : [ \"none\" ] : [ G ] {}\n",
        kBase + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] { bad }\n" + kBase +
            "$DefEnt [ \"f\" : \"F\" ] : [ \"base\" ] : [ G ] {}",
        kBase + "$DefEnt [ \"e\" : \"E\" ] : [ \"ba",
    };
    for (const std::string& script : scripts) {
        for (const bool recover : {false, true}) {
            // The reference for the windows below, made with the same options, because recovery
            // changes which places are kept.
            const CheckResult whole = CheckScript(script, Placing(recover));
            for (std::size_t window = 1; window <= 70; ++window) {
                // The type is spelled out once so that the bare {} becomes an empty vector; the
                // braces around 1 make a list holding the number 1, not a list of one zero.
                for (const std::vector<std::size_t>& pieces : {std::vector<std::size_t>{1}, {}}) {
                    SCOPED_TRACE(testing::Message()
                                 << script << "\nwindow " << window << ", pieces of "
                                 << pieces.size() << (recover ? ", recovering" : ""));
                    const CheckResult read =
                        CheckInPieces(script, window, pieces, Placing(recover));
                    ASSERT_TRUE(read.places);
                    // Both tables are described against the full script, so a place counted from
                    // the start of a window instead of the start of the script would show up as a
                    // difference.
                    EXPECT_EQ(Describe(script, read.places->recorded),
                              Describe(script, whole.places->recorded));
                    EXPECT_EQ(Describe(script, read.places->refused),
                              Describe(script, whole.places->refused));
                }
            }
        }
    }
}

} // namespace
