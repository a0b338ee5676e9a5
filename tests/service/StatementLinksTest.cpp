// The statements that CheckedScript ties to tree nodes by the check's statement places, read
// one at a time, against the slow reference: the whole outline joined to the tree by line and
// name (a CheckedScript whose check noted no places). Every offset, node and statement of
// each script is compared, and so are references and renames.
#include "service/CheckedScript.h"
#include "service/References.h"
#include "service/Rename.h"
#include "tests/service/ServiceScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace service_test;

// Starts from the same options as the recovering check and turns off one switch, so the two
// scripts under comparison differ only in how their statements are tied to nodes.
CheckResult CheckWithoutPlaces(std::string_view text) {
    CheckOptions options = CheckedScript::RecoveringCheck();
    options.recordStatementPlaces = false;
    return CheckScript(text, options);
}

// A node as its position in the tree's node array, so that two trees of one script compare.
long IndexOf(const CheckedScript& script, const DefinitionNode* node) {
    // The subtraction holds only for a node of this script's own tree, whose nodes lie in one
    // array behind the root. The root itself gives 0, so -1 is free to mean no node.
    return node ? static_cast<long>(node - &script.Tree().Root()) : -1;
}

// Pointers and addresses differ between the two scripts, so statements are compared as text made
// of their offsets. A missing statement reads "none", which matches only another missing one.
std::string Describe(const StatementOutline* statement) {
    if (!statement)
        return "none";
    return std::to_string(statement->extent.begin) + "-" + std::to_string(statement->extent.end) +
           " key " + std::to_string(statement->keyName.begin) + " base " +
           std::to_string(statement->baseClass.begin) + " games ] " +
           std::to_string(statement->gameListClose) + " body " +
           std::to_string(statement->body.open) + "-" + std::to_string(statement->body.close);
}

// The script must be the one that the references came from, because the definition is turned into
// an index by its distance from that script's root.
std::string Describe(const std::optional<DefinitionReferences>& references,
                     const CheckedScript& script) {
    if (!references)
        return "none";
    std::string text = std::to_string(IndexOf(script, references->definition)) + " at " +
                       std::to_string(references->declaration.begin) + " used";
    for (const ByteSpan& use : references->uses)
        text += " " + std::to_string(use.begin);
    return text;
}

// Edits are compared by their spans alone; the new text is left out, as both sides are asked for
// the same name. The different leading words keep a refusal from ever matching a list of edits.
std::string Describe(const std::variant<std::vector<TextEdit>, RenameRefusal>& rename) {
    if (const auto* refusal = std::get_if<RenameRefusal>(&rename))
        return "refused: " + refusal->message;
    std::string text = "edits";
    for (const TextEdit& edit : std::get<std::vector<TextEdit>>(rename))
        text += " " + std::to_string(edit.span.begin) + "-" + std::to_string(edit.span.end);
    return text;
}

struct LinksCase {
    const char* name;
    std::string script;
};

void PrintTo(const LinksCase& test, std::ostream* out) {
    *out << test.name;
}

// Members are built in the order they are declared, so the text must stay first: both scripts are
// made from it. The slow script is handed a finished check result, while the fast one is given the
// text alone.
class StatementLinks : public testing::TestWithParam<LinksCase> {
protected:
    const std::string& text = GetParam().script;
    const CheckedScript fast{text};
    const CheckedScript slow{text, CheckWithoutPlaces(text)};
};

TEST_P(StatementLinks, StatementAtEveryOffsetAsTheWholeOutlineHasIt) {
    // These two conditions make the comparison mean something. If both scripts had places, or
    // neither had, the test would compare one way of tying with itself and pass.
    ASSERT_TRUE(fast.Places());
    ASSERT_FALSE(slow.Places());
    // The end offset is included, since a cursor can stand behind the last byte.
    for (std::size_t offset = 0; offset <= text.size(); ++offset)
        EXPECT_EQ(Describe(fast.StatementAt(offset)), Describe(slow.StatementAt(offset)))
            << "offset " << offset;
}

TEST_P(StatementLinks, NodesAndStatementsAsTheJoinTiesThem) {
    const std::size_t nodes = fast.Tree().NodeCount();
    // Stops the test on a mismatch, because the loop below uses one index for both node arrays and
    // would run past the end of the shorter one.
    ASSERT_EQ(nodes, slow.Tree().NodeCount());
    // Index 0 is the root, which defines nothing to look up, so the nodes run from 1 up to and
    // including the count.
    for (std::size_t i = 1; i <= nodes; ++i)
        EXPECT_EQ(Describe(fast.StatementOf(&fast.Tree().Root() + i)),
                  Describe(slow.StatementOf(&slow.Tree().Root() + i)))
            << "node " << i;
    // The statements come from the slow script's outline and are passed to both scripts, so the
    // fast one has to answer for statement objects that it did not hand out itself.
    for (const StatementOutline& statement : slow.Outline().statements) {
        EXPECT_EQ(IndexOf(fast, fast.NodeOf(statement)), IndexOf(slow, slow.NodeOf(statement)))
            << Describe(&statement);
        EXPECT_EQ(IndexOf(fast, fast.BaseOf(statement)), IndexOf(slow, slow.BaseOf(statement)))
            << Describe(&statement);
    }
}

// Runs through offsets inside names and between them alike, so both scripts must also agree on
// where there is nothing to find or to rename.
TEST_P(StatementLinks, ReferencesAndRenamesAtEveryOffset) {
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        EXPECT_EQ(Describe(ReferencesAt(fast, offset), fast),
                  Describe(ReferencesAt(slow, offset), slow))
            << "offset " << offset;
        // No script in the table contains the name "renamed", so the new name never meets an
        // existing one.
        EXPECT_EQ(Describe(Rename(fast, offset, "renamed")),
                  Describe(Rename(slow, offset, "renamed")))
            << "offset " << offset;
    }
}

const std::string kBase = "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";

// The cases aim at places where a line and a name are a weak key. LoneCr leaves the whole chain on
// one line; DuplicateNames repeats "base" and "e"; the failing cases have statements with a bad
// body, a missing bracket or a missing colon between good ones. The last case puts a keyword at
// the start of a line inside a string, quotes a keyword, and parts a keyword from its bracket by a
// line end.
INSTANTIATE_TEST_SUITE_P(
    Service, StatementLinks,
    testing::Values(
        LinksCase{"LineFeeds", kChain}, LinksCase{"CrLf", WithLineEnds(kChain, "\r\n")},
        LinksCase{"LoneCr", WithLineEnds(kChain, "\r")},
        LinksCase{"DuplicateNames", kBase + kBase +
                                        "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n" +
                                        "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n" +
                                        "$DefEnt [ \"base\" : \"B\" ] : [ \"base\" ] : [ G ] {}\n" +
                                        "$DefEnt [ \"f\" : \"F\" ] : [ \"base\" ] : [ G ] {}\n"},
        LinksCase{"FailingStatements",
                  kBase + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] { bad }\n" +
                      "$DefEnt [ \"f\" : \"F\" ] : [ \"base\" ] : [ G ] {}\n" +
                      "$DefEnt [ \"g\" : \"G\" \n" +
                      "$DefEnt [ \"h\" : \"H\" ] : [ \"f\" ] : [ G ] {}\n"},
        LinksCase{"FailingStatementsWriteAndNameAClass",
                  kBase + "$DefEnt [ \"base\" : \"B\" ] : [ \"base\" ] : [ G ] { bad }\n" +
                      "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n" +
                      "$DefEnt [ \"f\" : \"F\" ] : [ \"base\" ] [ G ] {}\n" +
                      "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {}\n"},
        LinksCase{"UndefinedBase",
                  kBase + "$DefEnt [ \"x\" : \"X\" ] : [ \"later\" ] : [ G ] {}\n" +
                      "$DefEnt [ \"later\" : NULL : @VIRTUAL ] : [ \"base\" ] : [ G ] {}\n"},
        LinksCase{"NonAscii",
                  "$DefNames [ \"G\xC3\xA9\" ]\n"
                  "$DefEnt [ \"b\xC3\xA4se\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                  "// \xE2\x86\x92 a comment \"$DefEnt\n"
                  "$DefEnt [ \"\xE2\x82\xAC\" : \"\xC3\xA9\" ] : [ \"b\xC3\xA4se\" ] : [ G ] {}\n"},
        LinksCase{"KeywordsInStringsAndQuoted",
                  kBase + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] {\n"
                          " def_key : string : \"k\" : \"two\n$DefEnt lines\" : \"\"\n}\n"
                          "\"$DefEnt\" [ \"q\" : \"Q\" ] : [ \"base\" ] : [ G ] {}\n"
                          "  $DefEnt\n[ \"s\" : \"S\" ] : [ \"base\" ] : [ G ] {}\n"}),
    [](const testing::TestParamInfo<LinksCase>& info) { return info.param.name; });

} // namespace
