/*
 * Checks the formatter against exact expected texts and against rules that hold whatever the
 * layout. Four tests walk kGoldenCases: they compare the output, the kept meaning, reading through
 * a window and the noted statement positions. FormatScript is called for a whole text, with a
 * callback that takes pieces, with a list for the statements and, through FormatThroughWindow, on
 * a source that can be read again. The helpers in format_invariants reduce a script to its tokens,
 * its bytes outside the layout or the check's findings, so that two layouts can be compared.
 */
#include "format/FormatScript.h"
#include "tests/format/FormatInvariants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct GoldenCase {
    const char* name;
    // A std::string, since a script may hold a NUL byte, at which a C string would end.
    std::string script;
    std::string formatted;
};

// A row needs a script that the formatter accepts and a result that stays the same when formatted
// again, as other tests walk this table too. Layout between tokens becomes one blank, or a line
// end where a statement or brace starts a line, with a tab for each open brace. The first line end
// between tokens decides the file's ending: with CR LF inside a string and LF after the bracket,
// LF is used outside the string. Non-ASCII bytes between bare words are kept with the blanks
// beside them.
const GoldenCase kGoldenCases[] = {
    {"names on one line, blanks between tokens", "$DefNames   [ \"Q2\"  :\tQ1 ]\n",
     "$DefNames [ \"Q2\" : Q1 ]\n"},
    {"a quoted name followed directly by ] gets a blank", "$DefNames [ \"Q2\"]\n",
     "$DefNames [ \"Q2\" ]\n"},
    {"names over several lines come together", "$DefNames\n[\n  \"Q2\"\n]\n",
     "$DefNames [ \"Q2\" ]\n"},
    {"global body: braces on their own lines, a tab per level",
     "$DefGlobal [ \"G\" ] { def_solid\t: \"w\"  def_gft :\tQUAKE_MAP\n"
     "def_key : string : \"k\" : \"K\" : \"\" $DefOptions [ \"o\" : \"O\" ] { def_flg : \"a\" : 0 "
     ": true def_flg : \"b\" : 1 : false } }\n",
     "$DefGlobal [ \"G\" ]\n{\n\tdef_solid : \"w\"\n\tdef_gft : QUAKE_MAP\n"
     "\tdef_key : string : \"k\" : \"K\" : \"\"\n\t$DefOptions [ \"o\" : \"O\" ]\n\t{\n"
     "\t\tdef_flg : \"a\" : 0 : true\n\t\tdef_flg : \"b\" : 1 : false\n\t}\n}\n"},
    {"empty global body", "$DefGlobal [ \"G\" ] { }", "$DefGlobal [ \"G\" ]\n{\n}"},
    {"class with [] and {} keeps both as they are",
     "$DefEnt [ \"base_a\":  NULL : @VIRTUAL ] : [] : [ Q ] {}\n",
     "$DefEnt [ \"base_a\" : NULL : @VIRTUAL ] : [] : [ Q ]\n{}\n"},
    {"entity with every body statement, spaces and tabs mixed",
     "$DefEnt [ \"e\" : \"E\" ] : [ \"base_a\" ] : [ Q ]\n{\n  \t def_att : owner : true\n"
     "    def_att : size : \"1 2\"\n\t\t\tdef_key : color : \"_c\" : \"C\" : \"1 1 1\"\n"
     "  $DefFlags [ \"sf\" : \"F\" ]   {\n def_flg : \"x\" : 1 : false }\n}\n",
     "$DefEnt [ \"e\" : \"E\" ] : [ \"base_a\" ] : [ Q ]\n{\n\tdef_att : owner : true\n"
     "\tdef_att : size : \"1 2\"\n\tdef_key : color : \"_c\" : \"C\" : \"1 1 1\"\n"
     "\t$DefFlags [ \"sf\" : \"F\" ]\n\t{\n\t\tdef_flg : \"x\" : 1 : false\n\t}\n}\n"},
    {"class with an empty quoted smart name and a game list without colons",
     "$DefEnt [ \"base_b\" : \"\" : @VIRTUAL ] : [] : [ Q1 Q2 \"Q3\" ] { }\n",
     "$DefEnt [ \"base_b\" : \"\" : @VIRTUAL ] : [] : [ Q1 Q2 \"Q3\" ]\n{\n}\n"},
    {"comment on its own line takes the indentation of what follows",
     "$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ]\n{\n// the owner\n    def_att : owner : true\n"
     "   // closing\n}\n",
     "$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ]\n{\n\t// the owner\n\tdef_att : owner : true\n"
     "// closing\n}\n"},
    {"comment after code stays after it",
     "$DefNames [ Q ]   // the game\t\n$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ] // header\n{ // "
     "open\n"
     "def_att : owner : \"true\"// quoted, then a comment\n} //end\n",
     "$DefNames [ Q ] // the game\t\n$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ] // header\n{ // open\n"
     "\tdef_att : owner : \"true\" // quoted, then a comment\n} //end\n"},
    {"comment inside a statement breaks it where it stands",
     "$DefNames [ Q // first\n R ]\n$DefNames [ Q\n// own line\n: R ]\n",
     "$DefNames [ Q // first\n\tR ]\n$DefNames [ Q\n\t// own line\n\t: R ]\n"},
    {"comments and blank lines before the first statement",
     "\n\n// head\n\n\n// more\n$DefNames [ Q ]\n", "// head\n\n// more\n$DefNames [ Q ]\n"},
    {"up to one blank line where there were several, none added",
     "$DefNames [ Q ]\n\n\n\n$DefNames [ R ]\n$DefNames [ S ]\n\n",
     "$DefNames [ Q ]\n\n$DefNames [ R ]\n$DefNames [ S ]\n"},
    {"CR LF line ends stay CR LF, also where the file mixes them",
     "$DefNames [ Q ] // c\r\n\r\n$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ]\n{\r\n}\r\n",
     "$DefNames [ Q ] // c\r\n\r\n$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ]\r\n{\r\n}\r\n"},
    {"a lone CR separates tokens like a blank", "$DefNames\r[\rQ\r]\n", "$DefNames [ Q ]\n"},
    {"no final line end stays without one", "$DefNames [ Q ]", "$DefNames [ Q ]"},
    {"blanks after the last word keep one, so it is still counted", "$DefNames [ Q ]   ",
     "$DefNames [ Q ] "},
    {"strings keep every byte, line feeds and blanks included",
     "$DefEnt [ \"e\\\\x\" : \"two\n  lines\t\" ] : [] : [ Q ] {}\n",
     "$DefEnt [ \"e\\\\x\" : \"two\n  lines\t\" ] : [] : [ Q ]\n{}\n"},
    {"non-ASCII bytes in quoted names are kept", "$DefNames [ \"Caf\xE9 \xC3\xA9\" ]\n",
     "$DefNames [ \"Caf\xE9 \xC3\xA9\" ]\n"},
    {"non-ASCII bytes between bare words are kept with their blanks", "$DefNames [ Caf\xE9  Q ]\n",
     "$DefNames [ Caf\xE9  Q ]\n"},
    {"a byte order mark at the start is kept", "\xEF\xBB\xBF$DefNames  [ Q ]\n",
     "\xEF\xBB\xBF$DefNames [ Q ]\n"},
    {"an unterminated comment at the end keeps its bytes", "$DefNames [ Q ]\n  // end  ",
     "$DefNames [ Q ]\n// end  "},
    {"a comment ended by a NUL byte keeps it and what follows",
     std::string("$DefNames [ Q ] // a\0b\n  $DefNames [ R ]\n", 37),
     std::string("$DefNames [ Q ] // a\0b\n  $DefNames [ R ]\n", 37)},
    {"what follows an empty quoted string at the top level is not read, and kept",
     "$DefNames [ Q ]\n  \"\" whatever   {\n", "$DefNames [ Q ]\n\"\" whatever   {\n"},
    {"a value that is a closing brace is a value", "$DefGlobal [ \"G\" ] { def_solid : } }\n",
     "$DefGlobal [ \"G\" ]\n{\n\tdef_solid : }\n}\n"},
    {"CRs right before a line end go with it, after a comment too",
     "$DefNames [ Q ] // c\r\r\n$DefNames\r\r\n[ R ]\n",
     "$DefNames [ Q ] // c\r\n$DefNames [ R ]\r\n"},
    {"kept separators take the file's line ending", "$DefNames [ Q ]\n\x01\r\r\n$DefNames [ R ]\n",
     "$DefNames [ Q ]\n\x01\n$DefNames [ R ]\n"},
    {"the line ending is the first one between tokens, not one in a string",
     "$DefNames [ \"a\r\nb\" ]\n$DefNames [ R ]\r\n",
     "$DefNames [ \"a\r\nb\" ]\n$DefNames [ R ]\n"},
    {"a script of one blank is empty", " ", ""},
    {"an empty script stays empty", "", ""},
    {"a script of blank lines keeps one line end", "\n \n\t\n", "\n"},
};

TEST(FormatScriptTest, GoldenTable) {
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        const FormatResult result = FormatScript(c.script);
        EXPECT_TRUE(result.formatted) << result.error.message;
        EXPECT_EQ(result.text, c.formatted);
    }
}

// Whatever the layout, formatting keeps the tokens, the bytes that are not layout and what
// the check finds, and formatting again changes nothing.
TEST(FormatScriptTest, GoldenCasesKeepMeaningAndAreStable) {
    using namespace format_invariants;
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        const std::string once = FormatScript(c.script).text;
        EXPECT_EQ(Tokens(once), Tokens(c.script));
        // Content leaves out blanks inside strings and comments as well; changed blanks in a
        // string show up in Tokens instead, which compares the strings as read.
        EXPECT_EQ(Content(once), Content(c.script));
        EXPECT_EQ(CheckSummary(once), CheckSummary(c.script));
        const FormatResult twice = FormatScript(once);
        // A refused script gives an empty text, so the comparison below would say nothing useful
        // about the second pass.
        ASSERT_TRUE(twice.formatted);
        EXPECT_EQ(twice.text, once);
    }
}

TEST(FormatScriptTest, ScriptThatFailsIsRefusedWithItsFirstError) {
    const struct {
        const char* name;
        const char* script;
        const char* message;
        int line;
        const char* code;
    } cases[] = {
        {"missing divider", "$DefNames [ Q ]\n$DefEnt [ \"e\" : \"E\" ]\n[] : [ Q ] {}\n",
         "Missing divider ':' #1", 3, "V130"},
        {"unrecognized word at the top", "\n\ndef_law\n", "\"def_law\" - Unrecognized identifier",
         3, "V101"},
        {"flag entry without its boolean",
         "$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ]\n{\n$DefFlags [ a : b ] {\ndef_flg : x : 1 : "
         "yes\n}\n}\n",
         "\"yes\" - Unrecognized boolean operand", 4, "V169"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FormatResult result = FormatScript(c.script);
        EXPECT_FALSE(result.formatted);
        EXPECT_TRUE(result.text.empty());
        EXPECT_EQ(result.error.message, c.message);
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_EQ(result.error.code, c.code);
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps CR LF as it is in the file on platforms that would translate it. A file
    // that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(FormatScriptTest, ExamplesThatVerifyFormatStablyAndKeepTheirMeaning) {
    using namespace format_invariants;
    for (const auto& entry : std::filesystem::directory_iterator(VARNEL_EXAMPLES)) {
        SCOPED_TRACE(entry.path().string());
        const std::string script = ReadFile(entry.path());
        const FormatResult result = FormatScript(script);
        // The check and the formatter have to agree: an example that the check refuses must be
        // refused here as well, and then has no text to compare.
        if (!CheckScript(script).accepted) {
            EXPECT_FALSE(result.formatted);
            continue;
        }
        ASSERT_TRUE(result.formatted);
        EXPECT_EQ(Tokens(result.text), Tokens(script));
        EXPECT_EQ(CheckSummary(result.text), CheckSummary(script));
        EXPECT_EQ(FormatScript(result.text).text, result.text);
    }
}

// Handed over in pieces between statements, the formatted script is the one made whole.
TEST(FormatScriptTest, PiecesMakeTheWholeFormattedScript) {
    std::string script = "// many statements\r\n";
    // About 47 bytes a statement make some 1.9 MB, enough that the text has to come in more than
    // one piece.
    for (int i = 0; i < 40000; ++i)
        script += "$DefEnt [ \"e" + std::to_string(i) + "\" : \"E\" ] : [] : [ Q ] {   }\r\n";
    std::string joined;
    int pieces = 0;
    const FormatResult streamed = FormatScript(script, [&](std::string_view piece) {
        joined += piece;
        ++pieces;
    });
    ASSERT_TRUE(streamed.formatted);
    EXPECT_TRUE(streamed.text.empty());
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(joined, FormatScript(script).text);
}

// Read through a window, a script formats as it does held whole, wherever the window ends: in a
// statement, a comment, a string, a run of blanks, or before the first line end.
TEST(FormatScriptTest, ReadThroughAWindowFormatsAsTheWholeText) {
    using namespace format_invariants;
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const GoldenCase& c : kGoldenCases)
        scripts.emplace_back(c.name, c.script);
    const std::string entity = "$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ] {  }";
    // The first line end follows 300 blanks and a comment of 4 bytes, so windows of up to 64 bytes
    // end long before it; yet it has to be known before a line is broken at the braces. The LF
    // after the first entity must come out as CR LF.
    scripts.emplace_back("the line end is decided late",
                         std::string(300, ' ') + "// x\r\n" + entity + "\n" + entity + "\r\n");
    // Reading stops at the empty string, so the 500 bytes behind it are not scanned, but they
    // still have to be fetched and copied.
    scripts.emplace_back("what the check never read is kept",
                         entity + "\n\"\" " + std::string(500, 'x') + "\n");
    // The first statement is fine and the second is not. FormatThroughWindow adds a note when a
    // piece was written before the refusal, which would break the match with FormatWhole, so the
    // whole script has to be checked before output begins.
    scripts.emplace_back("a refused script", entity + "\n$DefEnt [ \"e\" ] {}\n");
    // 60 lines of 35 or 36 bytes make 2150 bytes: more than the four smaller windows hold, but
    // less than 4096.
    std::string body;
    for (int i = 0; i < 60; ++i)
        body += "def_key : string : \"k" + std::to_string(i) + "\" : \"K\" : \"\"\n";
    scripts.emplace_back("a statement longer than the window",
                         "$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ] {\n" + body + "}\n// end");
    for (const auto& [name, script] : scripts) {
        const std::string whole = FormatWhole(script);
        // Five windows and three read sizes give 15 runs for each script. Reads of 1 or 5 bytes
        // show that a short read is not taken for the end, which is a read of 0 bytes; 1 << 20 is
        // larger than any script here, so it cuts no read short.
        for (const std::size_t window : {1, 2, 7, 64, 4096})
            for (const std::size_t piece : {1, 5, 1 << 20}) {
                SCOPED_TRACE(name + ", window " + std::to_string(window) + ", reads of " +
                             std::to_string(piece));
                EXPECT_EQ(FormatThroughWindow(script, window, piece), whole);
            }
    }
}

// Each statement is found in both texts, as the same tokens, and begins a line of the formatted
// script (or follows the bytes before the first token that are kept as they stand).
TEST(FormatScriptTest, StatementsAreNotedWhereTheyStandInBothTexts) {
    using namespace format_invariants;
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        std::vector<FormattedStatement> statements;
        const FormatResult result = FormatScript(c.script, statements);
        ASSERT_TRUE(result.formatted);
        // Tokens adds the symbol count as a last entry, so a size of 1 means that the script has
        // no token, as in the empty and the blank rows; just those may give no statements.
        EXPECT_EQ(statements.empty(), Tokens(c.script).size() == 1) << "only the count";
        for (const FormattedStatement& s : statements) {
            const std::string_view before =
                std::string_view(c.script).substr(s.begin, s.end - s.begin);
            const std::string_view after =
                std::string_view(result.text)
                    .substr(s.formattedBegin, s.formattedEnd - s.formattedBegin);
            EXPECT_EQ(Tokens(after), Tokens(before)) << before;
            // This is all the text before the statement, not just its line. Its last byte is LF
            // for CR LF too, and the last alternative can hold only while no token came before,
            // that is, for the first statement.
            const std::string_view lineBefore =
                std::string_view(result.text).substr(0, s.formattedBegin);
            EXPECT_TRUE(lineBefore.empty() || lineBefore.back() == '\n' ||
                        Tokens(lineBefore).size() == 1) // behind bytes kept as they stand
                << lineBefore;
        }
    }
}

TEST(FormatScriptTest, RefusedScriptHandsOverNothing) {
    // The first statement is correct, so this also shows that it is not handed over before the
    // second has been checked.
    bool written = false;
    const FormatResult result = FormatScript("$DefNames [ Q ]\n$DefEnt [ \"e\" ] {}\n",
                                             [&](std::string_view) { written = true; });
    EXPECT_FALSE(result.formatted);
    EXPECT_FALSE(written);
}

// The guide's before-and-after example is what the formatter makes of it.
std::string GuideExample(const std::string& guide, const std::string& id) {
    const std::string open = "<pre id=\"" + id + "\">";
    const std::size_t begin = guide.find(open);
    // The returned text names the id, so if both examples were absent the two strings would still
    // differ and could not pass as a match.
    if (begin == std::string::npos)
        return "(no example " + id + ")";
    const std::size_t first = begin + open.size();
    // The text is taken as it stands in the page: HTML entities are not decoded, and a line feed
    // right after the opening tag counts as part of the example. Without a closing tag the rest of
    // the page is taken.
    return guide.substr(first, guide.find("</pre>", first) - first);
}

TEST(FormatScriptTest, UserGuideExampleIsWhatTheFormatterMakes) {
    const std::string guide = ReadFile(VARNEL_USER_GUIDE);
    const FormatResult result = FormatScript(GuideExample(guide, "layout-before"));
    ASSERT_TRUE(result.formatted) << result.error.message;
    EXPECT_EQ(result.text, GuideExample(guide, "layout-after"));
}

} // namespace
