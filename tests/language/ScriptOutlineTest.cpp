/*
 * Checks the outline read from a script's text: where its statements, their bodies and the parts
 * of an entity header lie, as byte offsets into that text. Each test builds a script, passes it to
 * ReadOutline and compares the result. LineOf turns an offset into a line and Spanned turns a span
 * back into its text, so that expectations can be read against the script. The scripts hold
 * finished statements, an unfinished one, and braces and quotes in unusual places.
 */
#include "language/ScriptOutline.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts the line breaks before the offset, so the first line is 0, as in the numbers beside the
// script below. The offset must not lie past the end of the text.
int LineOf(const std::string& text, std::size_t offset) {
    return static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The end of a span is exclusive, so its length is end minus begin. The returned view points into
// the caller's string and must not outlive it.
std::string_view Spanned(const std::string& text, ByteSpan span) {
    return std::string_view(text).substr(span.begin, span.end - span.begin);
}

TEST(ScriptOutline, FindsTheStatementsAndTheirParts) {
    const std::string text = "$DefNames [ \"QUAKE_MAP\" ]\n"                      // 0
                             "$DefGlobal [ \"QUAKE_MAP\" ]\n"                     // 1
                             "{\n"                                                // 2
                             "\tdef_gft : QUAKE_MAP\n"                            // 3
                             "}\n"                                                // 4
                             "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] :\n"    // 5
                             "  [ QUAKE_MAP\n"                                    // 6
                             "  ] {}\n"                                           // 7
                             "// a comment with { and \"$DefEnt\"\n"              // 8
                             "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ]\n" // 9
                             "{\n"                                                // 10
                             "\t$DefFlags [ \"f\" : \"F\" ]\n"                    // 11
                             "\t{\n"                                              // 12
                             "\t\tdef_flg : \"a\" : 1 : false\n"                  // 13
                             "\t}\n"                                              // 14
                             "}\n";                                               // 15
    const ScriptOutline outline = ReadOutline(text);

    ASSERT_EQ(outline.statements.size(), 4u);
    EXPECT_EQ(outline.statements[0].kind, StatementKind::Names);
    EXPECT_EQ(outline.statements[1].kind, StatementKind::Global);
    EXPECT_EQ(LineOf(text, outline.statements[1].body.open), 2);
    EXPECT_EQ(LineOf(text, outline.statements[1].body.close), 4);

    const StatementOutline& base = outline.statements[2];
    EXPECT_EQ(base.kind, StatementKind::Entity);
    // The text comes without quotes, while the span on the next line still covers them.
    EXPECT_EQ(base.keyNameText, "base");
    EXPECT_EQ(Spanned(text, base.keyName), "\"base\"");
    EXPECT_FALSE(base.baseClass.Found());
    EXPECT_EQ(LineOf(text, base.gameListClose), 7) << "the line the checker records";
    EXPECT_EQ(base.body.open, base.body.close) << "a \"{}\" body";
    EXPECT_EQ(Spanned(text, base.extent), "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] :\n"
                                          "  [ QUAKE_MAP\n  ] {}");

    const StatementOutline& entity = outline.statements[3];
    EXPECT_EQ(entity.keyNameText, "e");
    EXPECT_EQ(entity.baseClassText, "base");
    EXPECT_EQ(Spanned(text, entity.baseClass), "\"base\"");
    EXPECT_EQ(LineOf(text, entity.body.close), 15);

    ASSERT_EQ(outline.flagBlocks.size(), 1u);
    EXPECT_EQ(LineOf(text, outline.flagBlocks[0].keyword), 11);
    EXPECT_EQ(LineOf(text, outline.flagBlocks[0].body.open), 12);
    EXPECT_EQ(LineOf(text, outline.flagBlocks[0].body.close), 14);
}

TEST(ScriptOutline, AnUnfinishedStatementEndsAtTheNextStatementKeyword) {
    const std::string text = "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ]\n"
                             "{\n"
                             "\tdef_key : string :\n"
                             "$DefEnt [ \"b\" : \"B\" ] : [ \"a\" ] : [ G ]\n"
                             "{\n"
                             "}\n";
    const ScriptOutline outline = ReadOutline(text);
    ASSERT_EQ(outline.statements.size(), 2u);
    EXPECT_FALSE(outline.statements[0].body.Closed());
    EXPECT_EQ(Spanned(text, outline.statements[0].extent).substr(0, 7), "$DefEnt");
    // The search finds the line break before the second statement. The end is exclusive, so the
    // extent stops right after the last colon of the unfinished def_key line.
    EXPECT_EQ(outline.statements[0].extent.end, text.find("\n$DefEnt [ \"b\""));
    EXPECT_EQ(outline.statements[1].keyNameText, "b");
    EXPECT_TRUE(outline.statements[1].body.Closed());
}

TEST(ScriptOutline, ReadsBracesAndQuotesAsTheCheckerDoes) {
    // A quoted "}" is a value, not a brace; "}x" is one word; a quoted keyword at the top
    // level starts a statement, as the checker compares the text alone there.
    const std::string text = "\"$DefEnt\" [ \"k\" : NULL : @VIRTUAL ] : [] : [ G ]\n"
                             "{\n"
                             "\tdef_key : string : \"}\" : \"S\" : }x\n"
                             "}\n";
    const ScriptOutline outline = ReadOutline(text);
    ASSERT_EQ(outline.statements.size(), 1u);
    EXPECT_EQ(outline.statements[0].keyNameText, "k");
    // Searching from the back skips the quoted brace and the one in "}x", and gives the brace on
    // the last line.
    EXPECT_EQ(outline.statements[0].body.close, text.rfind('}'));
}

} // namespace
