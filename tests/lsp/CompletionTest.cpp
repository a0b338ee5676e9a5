/*
 * Tests what completion offers at a cursor written as "|" inside a script. Complete takes the bar
 * out, turns its byte offset into a protocol position and calls CompletionAt with the text and a
 * definition tree, which may be null. The table compares the offered labels, order included, while
 * the single tests after it look at the text edits, the missing tree and the limit on long lists.
 * No server or check runs here: the trees are filled by hand.
 */
#include "lsp/Completion.h"

#include "language/DefinitionTree.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A script with "|" where the cursor is, and the labels expected there, in order.
struct CompletionCase {
    // Becomes part of the googletest name unchanged, so it may hold just letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    // Needs a bar: without one, Complete would call erase with npos, which throws
    // std::out_of_range.
    std::string script;
    std::vector<std::string> labels;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompletionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CompletionCase& test, std::ostream* out) {
    *out << test.name;
}

const std::vector<std::string> kStatementKeywords = {"$DefNames", "$DefGlobal", "$DefEnt"};
const std::vector<std::string> kGlobalItems = {"def_solid",  "def_point",  "palette", "def_gft",
                                               "def_pakdir", "def_etn",    "def_etk", "def_key",
                                               "$DefFlags",  "$DefOptions"};
const std::vector<std::string> kEntityItems = {"def_key", "def_att", "$DefFlags", "$DefOptions"};
const std::vector<std::string> kFileTypes = {"QUAKE_MAP",  "QUAKE2_MAP",   "KINGPIN_MAP",
                                             "HEXEN2_MAP", "HALFLIFE_MAP", "QUAKE3_MAP"};
const std::vector<std::string> kKeyTypes = {"string", "integer", "color", "colorb", "vector"};
// The order is a walk down the tree and not the order of definition: base_a, then ent_a below it,
// then base_b. The second base_a, below base_b, is left out because its name has been offered
// already.
const std::vector<std::string> kNames = {"base_a", "ent_a", "base_b"};

// Both openings leave the body unclosed, as it is while someone types, and end where an item would
// start. A case that needs a closed body adds the brace itself.
const std::string kGlobal = "$DefGlobal [ \"Q\" ]\n{\n\t";
const std::string kEntity = "$DefEnt [ \"x\" : NULL : @VIRTUAL ] : [] : [ G ]\n{\n\t";

// The tree of the last check that the completion offers names from.
struct Tree {
    // The third argument is the base: "ent_a" goes below "base_a", and the second "base_a" below
    // "base_b". The smart name "Entity A" comes back in the detail text that a later test reads.
    Tree() {
        tree.AddDefinition("base_a", "", "", "G", 1);
        tree.AddDefinition("base_b", "", "", "G", 2);
        tree.AddDefinition("ent_a", "Entity A", "base_a", "G", 3);
        tree.AddDefinition("base_a", "", "base_b", "G", 4); // same name again, deeper
    }
    DefinitionTree tree;
};

struct Completed {
    nlohmann::json list;
    std::vector<std::string> labels;
};

// The bar's own offset is the cursor once the bar is erased, since the text behind it moves up by
// one byte. PositionOf then turns the byte offset into the line and column that CompletionAt
// takes.
Completed Complete(const std::string& script, const DefinitionTree* tree) {
    std::string text = script;
    const std::size_t cursor = text.find('|');
    text.erase(cursor, 1);
    const TextSnapshot snapshot(text);
    Completed completed{CompletionAt(snapshot, snapshot.Index().PositionOf(cursor), tree), {}};
    for (const auto& item : completed.list["items"])
        completed.labels.push_back(item["label"]);
    return completed;
}

class Completions : public testing::TestWithParam<CompletionCase> {};

TEST_P(Completions, OfferWhatTheStructureExpects) {
    // Built once and shared by the cases, which is fine as long as they just read it.
    static const Tree tree;
    EXPECT_EQ(Complete(GetParam().script, &tree.tree).labels, GetParam().labels);
}

// A word already typed does not shorten the list: "$De" still gets three keywords and "st" five
// key types, so narrowing is left to the client. The cases with empty labels are places where
// similar text must offer nothing, such as the game list, which looks like base class brackets but
// comes one colon later.
INSTANTIATE_TEST_SUITE_P(
    Completion, Completions,
    testing::Values(
        CompletionCase{"EmptyScript", "|", kStatementKeywords},
        CompletionCase{"TypedKeyword", "$De|", kStatementKeywords},
        CompletionCase{"AfterAStatement", kEntity + "}\n|", kStatementKeywords},
        CompletionCase{"InAComment", "// $De|", {}},
        CompletionCase{"GlobalBodyStart", kGlobal + "|", kGlobalItems},
        CompletionCase{"GlobalBodyAfterASetting", kGlobal + "def_solid : \"w\"\n\t|", kGlobalItems},
        CompletionCase{"GlobalBodyAfterAFlagBlock",
                       kGlobal + "$DefOptions [ \"o\" : \"O\" ]\n\t{\n\t\tdef_flg : \"a\" : 1 : "
                                 "true\n\t}\n\t|",
                       kGlobalItems},
        CompletionCase{"FileTypeAfterColon", kGlobal + "def_gft : |", kFileTypes},
        CompletionCase{"FileTypeInsideQuotes", kGlobal + "def_gft : \"QU|", kFileTypes},
        CompletionCase{"FileTypeBeforeColon", kGlobal + "def_gft |", {}},
        CompletionCase{"KeyTypeAfterDefKey", kGlobal + "def_key : |", kKeyTypes},
        CompletionCase{"KeyTypeInAnEntity", kEntity + "def_key : st|", kKeyTypes},
        CompletionCase{"InsideADefKey", kGlobal + "def_key : string : |", {}},
        CompletionCase{"EntityBodyStart", kEntity + "|", kEntityItems},
        CompletionCase{"EntityBodyAfterDefAtt", kEntity + "def_att : owner : true\n\t|",
                       kEntityItems},
        CompletionCase{
            "FlagBlockBody", kEntity + "$DefFlags [ \"f\" : \"F\" ]\n\t{\n\t\t|", {"def_flg"}},
        CompletionCase{"BaseClassBrackets", "$DefEnt [ \"y\" : \"Y\" ] : [ |", kNames},
        CompletionCase{"BaseClassInsideQuotes", "$DefEnt [ \"y\" : \"Y\" ] : [ \"ba|", kNames},
        CompletionCase{"GameListIsNoBaseClass", "$DefEnt [ \"y\" : \"Y\" ] : [] : [ |", {}},
        CompletionCase{"KeyNameIsNoBaseClass", "$DefEnt [ |", {}},
        CompletionCase{"QuotedTextAtTheTopLevel", "\"$De|", {}}),
    [](const testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

// Gives a null value when the label is not offered. Indexing that with "newText" yields null
// again, so a missing item shows up as a failed comparison.
nlohmann::json EditOf(const Completed& completed, const std::string& label) {
    for (const auto& item : completed.list["items"])
        if (item["label"] == label)
            return item["textEdit"];
    return nullptr;
}

// Columns are UTF-16 units: "é" is two bytes but one unit, so "$De" runs from 2 to 5, where bytes
// would give 3 to 6.
TEST(Completion, EditsReplaceTheTypedWord) {
    const Tree tree;
    const Completed keyword = Complete("x\n\xC3\xA9 $De|", &tree.tree);
    EXPECT_EQ(EditOf(keyword, "$DefEnt"), nlohmann::json::parse(R"({"newText":"$DefEnt","range":{
                  "start":{"line":1,"character":2},"end":{"line":1,"character":5}}})"));

    const Completed bare = Complete("$DefEnt [ \"y\" : \"Y\" ] : [ |", &tree.tree);
    EXPECT_EQ(EditOf(bare, "ent_a")["newText"], "\"ent_a\"") << "a base class needs quotes";

    // With the quote already open, the edit replaces just "ba", columns 27 to 29, and adds the
    // closing quote. The next case has that quote behind the cursor, so adding another would
    // double it.
    const Completed openQuote = Complete("$DefEnt [ \"y\" : \"Y\" ] : [ \"ba|", &tree.tree);
    EXPECT_EQ(EditOf(openQuote, "base_b"), nlohmann::json::parse(R"({"newText":"base_b\"","range":{
                  "start":{"line":0,"character":27},"end":{"line":0,"character":29}}})"));

    const Completed closedAfter = Complete("$DefEnt [ \"y\" : \"Y\" ] : [ \"|\" ]", &tree.tree);
    EXPECT_EQ(EditOf(closedAfter, "base_a")["newText"], "base_a") << "the quote is there";

    const Completed entity = Complete("$DefEnt [ \"y\" : \"Y\" ] : [ |", &tree.tree);
    EXPECT_EQ(entity.list["items"][1]["detail"], "entity \"Entity A\"");
    EXPECT_EQ(entity.list["isIncomplete"], false);
}

TEST(Completion, WithoutACheckThereAreNoNames) {
    EXPECT_TRUE(Complete("$DefEnt [ \"y\" : \"Y\" ] : [ |", nullptr).labels.empty());
}

// The list stops at 1000 names and says it is incomplete, which makes the client ask again as the
// user types. The typed word has to be applied before the cut: class_2990 to class_2999 lie beyond
// the first 1000 names, so cutting first would leave class_299 alone.
TEST(Completion, ManyNamesAreCutToThoseStartingWithTheTypedWord) {
    DefinitionTree tree;
    for (int i = 0; i < 3000; ++i)
        tree.AddDefinition("class_" + std::to_string(i), "", "", "G", i + 1);
    const Completed all = Complete("$DefEnt [ \"y\" : \"Y\" ] : [ \"|", &tree);
    EXPECT_EQ(all.labels.size(), 1000u);
    EXPECT_EQ(all.list["isIncomplete"], true);

    const Completed typed = Complete("$DefEnt [ \"y\" : \"Y\" ] : [ \"class_299|", &tree);
    EXPECT_EQ(typed.labels.size(), 11u) << "class_299 and class_2990 ... class_2999";
    EXPECT_EQ(typed.labels.front(), "class_299");
}

} // namespace
