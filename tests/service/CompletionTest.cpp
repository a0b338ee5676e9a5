// Completion in byte offsets: what is offered, the bytes it replaces, and the ranking of
// class names.
#include "service/Completion.h"

#include "language/DefinitionTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The labels in the order the client shows them: by rank.
std::vector<std::string> Ranked(CompletionList list) {
    // Items of equal rank keep the order of the list, so the expected orders also fix how ties
    // come out. The list is a copy, so the caller's own stays unsorted.
    std::stable_sort(list.items.begin(), list.items.end(),
                     [](const auto& a, const auto& b) { return a.rank < b.rank; });
    std::vector<std::string> labels;
    for (const CompletionItem& item : list.items)
        labels.push_back(item.label);
    return labels;
}

struct RankCase {
    const char* name;
    std::string script; // "|" is the cursor
    std::vector<std::string> ranked;
};

void PrintTo(const RankCase& test, std::ostream* out) {
    *out << test.name;
}

// Definitions on lines 1, 5 and 9; the cursor's line decides which are nearest.
struct Tree {
    Tree() {
        tree.AddDefinition("alpha", "", "", "G", 1);
        tree.AddDefinition("beta", "", "", "G", 5);
        tree.AddDefinition("alpine", "", "", "G", 9);
    }
    DefinitionTree tree;
};

class RankedNames : public testing::TestWithParam<RankCase> {};

TEST_P(RankedNames, PrefixFirstThenNearest) {
    // Built once and shared by the cases of this test, which only read it.
    static const Tree tree;
    std::string text = GetParam().script;
    // Each script needs its "|": without one, find gives npos and the erase throws. Once the mark
    // is erased, the same offset is the cursor's place in the real text.
    const std::size_t cursor = text.find('|');
    text.erase(cursor, 1);
    EXPECT_EQ(Ranked(CompleteAt(text, cursor, &tree.tree)), GetParam().ranked);
}

// Ends inside the list of base classes, where class names are offered. It holds no line break, so
// the text put before it alone decides the cursor's line.
const std::string kHeader = "$DefEnt [ \"n\" : \"N\" ] : [ ";

// Given the script from the start of a line on, with that line's number, the names rank as
// they do for the whole script: an editor need not hand over all of a large script.
TEST(CompletionOfAPart, RanksAsTheWholeScriptWhenToldItsFirstLine) {
    static const Tree tree;
    const std::string skipped = "$DefNames [ \"G\" ]\n\n\n\n\n\n";
    const std::string part = "$DefNames [ \"G\" ]\n\n" + kHeader;
    const std::string whole = skipped + part;
    EXPECT_EQ(Ranked(CompleteAt(part, part.size(), &tree.tree, 7)),
              Ranked(CompleteAt(whole, whole.size(), &tree.tree)));
    // Pins the order itself, since two equally wrong lists would satisfy the comparison above.
    EXPECT_EQ(Ranked(CompleteAt(whole, whole.size(), &tree.tree)),
              (std::vector<std::string>{"alpine", "beta", "alpha"}));
}

INSTANTIATE_TEST_SUITE_P(
    Completion, RankedNames,
    testing::Values(
        RankCase{"NearLineOne", kHeader + "|", {"alpha", "beta", "alpine"}},
        RankCase{"NearLineNine", "\n\n\n\n\n\n\n\n" + kHeader + "|", {"alpine", "beta", "alpha"}},
        RankCase{
            "PrefixBeatsDistance", "\n\n\n\n" + kHeader + "\"al|", {"alpha", "alpine", "beta"}},
        RankCase{"CrLfLinesCount",
                 "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + kHeader + "|",
                 {"alpine", "beta", "alpha"}}),
    [](const testing::TestParamInfo<RankCase>& info) { return info.param.name; });

TEST(Completion, ItemsReplaceTheTypedWordInBytes) {
    // The é takes two bytes, so a replacement range counted in characters would start one too
    // early.
    const std::string text = "\xC3\xA9\n$DefGlobal [ \"G\" ]\n{\n\tdef_key : col";
    const CompletionList list = CompleteAt(text, text.size(), nullptr);
    // Stops the test here if the list is shorter, as the next line reads the third item by index.
    // That index follows the list's own order, not the rank.
    ASSERT_EQ(list.items.size(), 5u);
    const CompletionItem& color = list.items[2];
    EXPECT_EQ(color.label, "color");
    EXPECT_EQ(color.kind, CompletionKind::KeyType);
    EXPECT_EQ(color.replace.begin, text.size() - 3);
    EXPECT_EQ(color.replace.end, text.size());
    EXPECT_EQ(color.newText, "color");
}

TEST(Completion, QuotedFileTypeKeepsTheClosingQuote) {
    const std::string text = "$DefGlobal [ \"G\" ]\n{\n\tdef_gft : \"QU\"";
    // The cursor is between the U and the closing quote. The replacement therefore starts at Q,
    // three bytes before the end, and the new text brings no quotes of its own.
    const CompletionList list = CompleteAt(text, text.size() - 1, nullptr);
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(list.items[0].kind, CompletionKind::FileType);
    EXPECT_EQ(list.items[0].newText, "QUAKE_MAP") << "the quote after the cursor stays";
    EXPECT_EQ(list.items[0].replace.begin, text.size() - 3) << "inside the open quote";
}

// Everything a list offers, in one line per item, for comparing two lists.
std::vector<std::string> Offered(const CompletionList& list) {
    // The first line tells whether the list is incomplete, so two lists without items still differ
    // if only that flag does. Items follow in list order, which makes a changed order a difference
    // too.
    std::vector<std::string> lines{list.incomplete ? "incomplete" : "complete"};
    for (const CompletionItem& item : list.items)
        lines.push_back(item.label + " " + std::to_string(static_cast<int>(item.kind)) + " " +
                        std::to_string(item.replace.begin) + "-" +
                        std::to_string(item.replace.end) + " " + item.newText + " " + item.detail +
                        " " + std::to_string(item.rank));
    return lines;
}

struct ScriptCase {
    const char* name;
    std::string script;
};

void PrintTo(const ScriptCase& test, std::ostream* out) {
    *out << test.name;
}

class EveryCursor : public testing::TestWithParam<ScriptCase> {};

// Completion reads from a statement keyword near the cursor; reading from the first byte must
// offer the same at every cursor position.
TEST_P(EveryCursor, OffersWhatReadingTheWholeScriptOffers) {
    static const Tree tree;
    const std::string& text = GetParam().script;
    // The end of the text is a cursor position as well, hence `<=`. The assertion ends the test at
    // the first cursor where the two lists differ.
    for (std::size_t cursor = 0; cursor <= text.size(); ++cursor)
        ASSERT_EQ(Offered(CompleteAt(text, cursor, &tree.tree)),
                  Offered(CompleteAtReadingAll(text, cursor, &tree.tree)))
            << "cursor " << cursor;
}

// The scripts put statement keywords where a search for a nearby start could go wrong: nested in a
// body, indented, behind an unfinished statement, at the start of a line inside a string, in a
// comment, in quotes, joined to a bracket and after a lone CR. NulByte passes its length because a
// string built from a plain literal would stop at the zero byte. The 81 is 50 bytes for the first
// line, 5 for the comment line and 26 for the rest, and must change with the text.
INSTANTIATE_TEST_SUITE_P(
    Completion, EveryCursor,
    testing::Values(
        ScriptCase{"Statements",
                   "$DefNames [ \"G\" ]\n$DefGlobal [ \"G\" ]\n{\n\tdef_gft : QUAKE_MAP\n"
                   "\tdef_key : string : \"k\" : \"K\" : \"\"\n}\n"
                   "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ]\n{\n"
                   "\t$DefFlags [ \"f\" : \"F\" ]\n\t{\n\t\tdef_flg : \"a\" : 1 : false\n\t}\n}\n"
                   "  $DefEnt [ \"b\" : \"B\" ] : [ \"a\" ] : [ G ] {}\r\n"
                   "$DefEnt [ \"c\" : \"C\" ] : [ \"al"},
        ScriptCase{"UnfinishedStatements",
                   "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [ \n$DefEnt [ \"b\" : \"B\" ] : [ "
                   "\"a\" ] : [ G ] {\n\tdef_key : \n$DefEnt\n$DefEnt [ \"c\" : "},
        ScriptCase{"KeywordLinesInStringsAndComments",
                   "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {\n"
                   "\tdef_key : string : \"k\" : \"two\n$DefEnt [ lines\" : \"\"\n"
                   "\tdef_key : \n}\n// $DefEnt [ \"x\" : \"X\" ] : [ \n"
                   "\"$DefEnt\" [ \"q\" : \"Q\" ] : [ \"a\" ] : [ G ] {\n"
                   "\tdef_att : owner : true\n\tdef_key : }\n$DefGlobal[\n$DefNames\r$DefEnt"},
        ScriptCase{"NulByte",
                   std::string("$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n// \0\n"
                               "$DefEnt [ \"b\" : \"B\" ] : [ ",
                               81)}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

} // namespace
