/*
 * Checks which line ranges of a script can be folded. Folds runs a text through LineIndex,
 * ReadOutline and FoldingRanges and reduces the answer to pairs of zero-based start and end lines.
 * The tests compare the whole list, so the order of the folds counts as well as their number.
 */
#include "lsp/Folding.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::pair<int, int>> Folds(const std::string& text) {
    const LineIndex index(text);
    std::vector<std::pair<int, int>> folds;
    for (const auto& range : FoldingRanges(index, ReadOutline(text))) {
        // Checked in the helper, so every fold of every test here has to be a region, whatever
        // lines it covers.
        EXPECT_EQ(range["kind"], "region");
        folds.emplace_back(range["startLine"], range["endLine"]);
    }
    return folds;
}

TEST(Folding, EveryMultiLineBodyAndFlagBlockFolds) {
    const std::string text = "$DefNames [ \"Q\"\n"                                    // 0
                             "  ]\n"                                                  // 1
                             "$DefGlobal [ \"Q\" ]\n"                                 // 2
                             "{\n"                                                    // 3
                             "\t$DefOptions [ \"o\" : \"O\" ] {\n"                    // 4
                             "\t\tdef_flg : \"a\" : 1 : true\n"                       // 5
                             "\t}\n"                                                  // 6
                             "}\n"                                                    // 7
                             "$DefEnt [ \"b\" : NULL : @VIRTUAL ] : [] : [ Q ] {}\n"  // 8
                             "$DefEnt [ \"c\" : NULL : @VIRTUAL ] : [] : [ Q ] { }\n" // 9
                             "$DefEnt [ \"e\" : \"E\" ] : [ \"b\" ] : [ Q ]\n"        // 10
                             "{\n"                                                    // 11
                             "\t$DefFlags [ \"f\" : \"F\" ] { def_flg : \"x\" : 1 : false }\n"
                             "\t$DefFlags [ \"g\" : \"G\" ]\n"                    // 13
                             "\t{\n"                                              // 14
                             "\t\tdef_flg : \"y\" : 2 : false\n"                  // 15
                             "\t}\n"                                              // 16
                             "}\n"                                                // 17
                             "$DefEnt [ \"open\" : \"O\" ] : [ \"b\" ] : [ Q ]\n" // 18
                             "{\n"                                                // 19
                             "\tdef_key : string : \"k\" : \"K\" : v\n";          // 20
    const std::vector<std::pair<int, int>> expected = {{2, 7}, {4, 6}, {10, 17}, {13, 16}};
    EXPECT_EQ(Folds(text), expected);
}

TEST(Folding, NoScriptNoFolds) {
    EXPECT_TRUE(Folds("").empty());
    EXPECT_TRUE(Folds("// only a comment\n{\n}\n").empty()) << "braces outside statements";
}

} // namespace
