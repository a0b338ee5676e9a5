/*
 * Runs short scripts through the parser and compares whether they are accepted and what they write
 * to the console, message by message and line by line. Tables of cases, one per kind of statement
 * or body item, feed a single parameterized test, and small helpers wrap a fragment in the
 * statement it needs. The separate tests at the end look at what the tables do not show: direct
 * calls of body parsers, the symbol count, the failing line, and the definitions recorded before
 * and after a failure.
 */
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

namespace {

// One script with its expected outcome. The name becomes part of the test's name, so it has to
// differ from the others in its table.
struct ParseCase {
    const char* name;
    std::string script;
    bool accepted;
    // The whole expected output, so an unexpected warning fails the case too. Empty together with
    // accepted false means a failure that writes nothing, as for a script that is just "$DefEnt"
    // without a line break.
    std::string console;
};

// A class header that needs no earlier definition, up to its game list.
const std::string kClass = "$DefEnt [ \"k\" : NULL : @VIRTUAL ] : [] : ";
std::string Ent(const std::string& body) {
    return kClass + "[ G ] { " + body + " }\n";
}
// The blanks inside the braces are needed: a global body written as "{}" is refused with "Missing
// '{'".
std::string Global(const std::string& body) {
    return "$DefGlobal [ \"Q\" ] { " + body + " }\n";
}
// Nests the entries in a flag set inside an entity body, so the script ends in two closing braces,
// the inner one for the set.
std::string Flags(const std::string& entries) {
    return Ent("$DefFlags [ k : s ] { " + entries + " }");
}
std::string E1(std::string_view message) {
    return Err(message, 1);
}

class ParserTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParserTable, ResultAndConsole) {
    const ParseRun run = RunParse(GetParam().script);
    EXPECT_EQ(run.accepted, GetParam().accepted);
    EXPECT_EQ(run.console, GetParam().console);
}

// The tables below copy these strings while they are being initialized. Objects in one source file
// are initialized in the order of their definition, so the constants must stay above the tables.
const std::string kNoGameNames = "No game name(s) specified";
const std::string kUnclosedAtEnd = "Missing ']' before the end of the script";
const std::string kNoGameDefs = "Entity classes must have game defs";

const ParseCase kTopLevel[] = {
    {"empty text is accepted", "", true, ""},
    {"blanks and comments only", " \n// note\n\t\n", true, ""},
    {"unrecognized word on line 3", "\n\ndef_law\n", false,
     Err("\"def_law\" - Unrecognized identifier", 3)},
    {"empty quoted string ends the script", "\"\" anything at all", true, ""},
    {"keyword in quotes is dispatched", "\"$DefNames\" [ \"G\" ]\n", true, ""},
    {"keywords are case sensitive", "$defnames [ G ]\n", false,
     E1("\"$defnames\" - Unrecognized identifier")},
    {"quoted token with a line break keeps it in the message", "\"a\nb\" x\n", false,
     Err("\"a\nb\" - Unrecognized identifier", 2)},
    {"lines after a multi-line string are the lines the user sees",
     "$DefGlobal [ \"Q\" ] {\n def_solid : \"two\nlines\"\n def_point : \"\"\n}\n", false,
     Err("No default point defined", 4)},
};

const ParseCase kNames[] = {
    {"one quoted name", "$DefNames [ \"QUAKE_MAP\" ]\n", true, ""},
    {"three names with and without colons", "$DefNames [ A : \"B\" C ]\n", true, ""},
    {"missing bracket", "$DefNames x ]\n", false, E1("Missing '['")},
    {"empty list", "$DefNames [ ]\n", false, E1(kNoGameNames)},
    {"colons only", "$DefNames [ : ]\n", false, E1(kNoGameNames)},
    {"empty quoted second name", "$DefNames [ A \"\" ]\n", false, E1(kNoGameNames)},
    {"list not closed before the end", "$DefNames [ A B\n", false, Err(kUnclosedAtEnd, 2)},
    {"list cut right after a name", "$DefNames [ A", false, E1(kUnclosedAtEnd)},
};

// The game name must be quoted and not empty, whereas values may be bare words, and a setting may
// be given twice. A value is whatever token comes next, even a brace: in "{ def_solid : } }" the
// first brace is the value and the second closes the body. When the text ends inside the body, the
// empty token read there is reported as an unrecognized identifier.
const ParseCase kGlobal[] = {
    {"empty body", "$DefGlobal [ \"Q\" ] { }\n", true, ""},
    {"missing bracket message ends in a blank", "$DefGlobal ( \"Q\" ]\n", false,
     E1("Missing '[' ")},
    {"bare game name", "$DefGlobal [ Q ] { }\n", false, E1("Game name must have \"\"")},
    {"empty game name", "$DefGlobal [ \"\" ] { }\n", false, E1("No game name defined")},
    {"missing closing bracket", "$DefGlobal [ \"Q\" { }\n", false, E1("Missing ']'")},
    {"braces written together", "$DefGlobal [ \"Q\" ] {}\n", false, E1("Missing '{'")},
    {"every setting filled, one twice",
     Global("def_solid : \"s\" def_point : p palette : \"pal\" def_gft : \"QUAKE2_MAP\" "
            "def_pakdir : d def_etk : t def_etn : n def_solid : again"),
     true, ""},
    {"all game file types",
     Global("def_gft : QUAKE_MAP def_gft : QUAKE2_MAP def_gft : KINGPIN_MAP "
            "def_gft : HEXEN2_MAP def_gft : HALFLIFE_MAP def_gft : QUAKE3_MAP"),
     true, ""},
    {"empty default solid", Global("def_solid : \"\""), false, E1("No default solid defined")},
    {"empty default point", Global("def_point : \"\""), false, E1("No default point defined")},
    {"empty palette", Global("palette : \"\""), false, E1("No palette defined")},
    {"empty data directory", Global("def_pakdir : \"\""), false, E1("No data directory defined")},
    {"empty target key", Global("def_etk : \"\""), false, E1("No target key defined")},
    {"empty name key", Global("def_etn : \"\""), false, E1("No name key defined")},
    {"setting without colon", Global("palette \"x\""), false, E1("Missing ':'")},
    {"missing value takes the closing brace", "$DefGlobal [ \"Q\" ] { def_solid : } }\n", true, ""},
    {"lower-case game file type", Global("def_gft : quake_map"), false,
     E1("Illegal game file type or none defined")},
    {"empty game file type", Global("def_gft : \"\""), false,
     E1("Illegal game file type or none defined")},
    {"game file type without colon", Global("def_gft QUAKE_MAP"), false, E1("Missing ':'")},
    {"def_law refused", Global("def_law : x"), false,
     E1("def_law not allowed in Global statement")},
    {"def_att is not a global item", Global("def_att : size : 1"), false,
     E1("\"def_att\" - Unrecognized identifier")},
    {"key and flag set in a global body",
     Global("def_key : string : k : \"s\" : \"\" "
            "$DefFlags [ f : \"F\" ] { def_flg : \"a\" : 1 : true }"),
     true, ""},
    {"failing key in a global body", Global("def_key :  : \"\" : \"\" : \"\""), false,
     E1("Unrecognized key type.")},
    {"body not closed before the end", "$DefGlobal [ \"Q\" ] {\n", false,
     Err("\"\" - Unrecognized identifier", 2)},
};

// The numbers in the messages tell apart the repeated brackets and colons of the header, counted
// from its start. Bare NULL or an empty smart name followed by a colon leads to @VIRTUAL and makes
// a class, while quoted "NULL" is an ordinary smart name. As base part, "[]" in one token means no
// base class, but "[ ]" with a blank is an error. A game list holds one to eight names, and a list
// that runs into the end of the text after a name also reports too many games. Cases with a base
// define it first.
const ParseCase kEntity[] = {
    {"entity with a base class",
     "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
     "$DefEnt [ \"k\" : \"Smart\" ] : [ \"base\" ] : [ QUAKE_MAP ] { }\n",
     true, ""},
    {"quoted NULL is a smart name",
     "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
     "$DefEnt [ \"k\" : \"NULL\" ] : [ \"base\" ] : [ G ] {}\n",
     true, ""},
    {"empty quoted smart name marks a class",
     "$DefEnt [ \"k\" : \"\" : @VIRTUAL ] : [] : [ G ] {}\n", true, ""},
    {"keyword as the very last bytes fails silently", "$DefEnt", false, ""},
    {"keyword then a line break", "$DefEnt\n", false, Err("Missing '[' #1", 2)},
    {"bare KEY-NAME", "$DefEnt [ k : NULL : @VIRTUAL ]\n", false, E1("'KEY-NAME' requires \"\"")},
    {"empty KEY-NAME", "$DefEnt [ \"\" : NULL : @VIRTUAL ]\n", false, E1("Missing 'KEY-NAME'")},
    {"missing separator after KEY-NAME", "$DefEnt [ \"k\" \"s\" ]\n", false,
     E1("Missing separator ':' #1")},
    {"header cut after KEY-NAME", "$DefEnt [ \"k\"\n", false, Err("Missing separator ':' #1", 2)},
    {"empty smart name then bracket", "$DefEnt [ \"k\" : \"\" ] : [] : [ G ] {}\n", false,
     E1("Missing 'SMART-NAME'")},
    {"empty smart name without colon", "$DefEnt [ \"k\" : \"\" @VIRTUAL ]\n", false,
     E1("Missing separator ':' #2")},
    {"NULL then bracket", "$DefEnt [ \"k\" : NULL ] : [] : [ G ] {}\n", false,
     E1("Missing separator ':' #2")},
    {"NULL without @VIRTUAL", "$DefEnt [ \"k\" : NULL : VIRTUAL ]\n", false,
     E1("Expecting '@VIRTUAL'")},
    {"bare smart name", "$DefEnt [ \"k\" : Smart ]\n", false, E1("'SMART-NAME' requires \"\"")},
    {"missing first closing bracket", "$DefEnt [ \"k\" : \"s\" : x\n", false, E1("Missing ']' #1")},
    {"missing first divider", "$DefEnt [ \"k\" : \"s\" ] [] : [ G ] {}\n", false,
     E1("Missing divider ':' #1")},
    {"base brackets with a blank", "$DefEnt [ \"k\" : \"s\" ] : [ ] : [ G ] {}\n", false,
     E1("'BASE-CLASS' requires \"\"")},
    {"empty base class", "$DefEnt [ \"k\" : \"s\" ] : [ \"\" ] : [ G ] {}\n", false,
     E1("Missing 'BASE-CLASS'")},
    {"base class not closed", "$DefEnt [ \"k\" : \"s\" ] : [ \"b\" : [ G ] {}\n", false,
     E1("Missing ']' #2")},
    {"base part without brackets", "$DefEnt [ \"k\" : \"s\" ] : \"b\" : [ G ] {}\n", false,
     E1("Missing '[' #2")},
    {"missing second divider", "$DefEnt [ \"k\" : NULL : @VIRTUAL ] : [] [ G ] {}\n", false,
     E1("Missing divider ':' #2")},
    {"game list as one token", kClass + "[] {}\n", false, E1(kNoGameDefs)},
    {"game list with brackets only", kClass + "[ ] {}\n", false, E1(kNoGameDefs)},
    {"game list with a colon only", kClass + "[ : ] {}\n", false, E1(kNoGameDefs)},
    {"eight games with colons", kClass + "[ a : b : c : d : e : f : g : \"h\" ] {}\n", true, ""},
    {"nine games", kClass + "[ a b c d e f g h i ] {}\n", false,
     E1("Entity defined in too many games")},
    {"game list not closed before the end", kClass + "[ a\n", false,
     Err("Entity defined in too many games", 2)},
    {"game list ending in a colon at the very end", kClass + "[ a :", false, E1(kUnclosedAtEnd)},
    {"body not braced", kClass + "[ G ] x\n", false, E1("Missing '{'")},
    {"body of three braces", kClass + "[ G ] {{{\n", false, E1("Missing '{'")},
    {"empty body as two tokens", kClass + "[ G ] { }\n", true, ""},
    {"def_flg directly in a body", Ent("def_flg : \"a\" : 1 : true"), false,
     E1("\"def_flg\" - Unrecognized identifier")},
    {"misspelt body keyword", Ent("def_ky : string : k : s : v"), false,
     E1("\"def_ky\" - Unrecognized identifier")},
    {"body not closed before the end", kClass + "[ G ] {\n", false,
     Err("\"\" - Unrecognized identifier", 2)},
};

const ParseCase kAttribute[] = {
    {"owner @FORCE", Ent("def_att : owner : @FORCE"), true, ""},
    {"every owner value, quoted or bare",
     Ent("def_att : owner : true def_att : owner : false "
         "def_att : \"owner\" : \"@FORCE-DERIVATION\""),
     true, ""},
    {"owner yes", Ent("def_att : owner : yes"), false, E1("\"yes\" - Unrecognized boolean value")},
    {"capital Owner", Ent("def_att : Owner : true"), false, E1("Owner - Unsupported attribute")},
    {"empty size", Ent("def_att : size : \"\""), false, E1("Missing initializer")},
    {"any size value", Ent("def_att : size : \"-16 -16 0, 16 16 32\""), true, ""},
    {"attribute without colon", Ent("def_att size : 1"), false, E1("Missing ':'")},
    {"attribute without second colon", Ent("def_att : size 1"), false, E1("Missing ':'")},
    {"size cut at the end", kClass + "[ G ] { def_att : size :\n", false,
     Err("Missing initializer", 2)},
};

const ParseCase kKey[] = {
    {"blank key template", Ent("def_key :  : \"\" : \"\" : \"\""), false,
     E1("Unrecognized key type.")},
    {"every key type, any value",
     Ent("def_key : string : a : \"A\" : \"\" def_key : integer : b : B : 1 "
         "def_key : color : c : C : x def_key : colorb : d : D : \"\" "
         "def_key : vector : e : E : \"1 2 3\""),
     true, ""},
    {"key without first colon", Ent("def_key string"), false, E1("Missing ':' #1")},
    {"key without second colon", Ent("def_key : string k"), false, E1("Missing ':' #2")},
    {"empty key name", Ent("def_key : string : \"\" : s : v"), false, E1("Missing 'KEY-NAME'")},
    {"key without third colon", Ent("def_key : string : k s"), false, E1("Missing ':' #3")},
    {"empty key smart name", Ent("def_key : string : k : \"\" : v"), false,
     E1("Missing 'SMART-NAME'")},
    {"key without fourth colon", Ent("def_key : string : k : s v"), false, E1("Missing ':' #4")},
    {"key without value takes the closing brace", kClass + "[ G ] { def_key : string : k : s : }\n",
     false, Err("\"\" - Unrecognized identifier", 2)},
};

// A flag set needs at least one entry, and its braces must be separate tokens, so "{}" fails here
// although an entity body accepts it. Flag values are not checked as numbers: "-2" and "x" both
// pass, and just an empty one is refused. The operand must be lower-case true or false. A missing
// second colon is the odd case that writes two error lines, the first holding the token found in
// its place.
const ParseCase kFlags[] = {
    {"flag set with several entries",
     Flags("def_flg : \"a\" : 1 : false def_flg : \"b\" : -2 : true def_flg : c : x : false"), true,
     ""},
    {"option set with one entry",
     Ent("$DefOptions [ \"style\" : \"Style\" ] { def_flg : \"a\" : 0 : true }"), true, ""},
    {"flag set missing bracket", Ent("$DefFlags ( k : s ]"), false, E1("Missing '['")},
    {"flag set with empty key name", Ent("$DefFlags [ \"\" : s ]"), false,
     E1("Missing 'KEY-NAME'")},
    {"flag set missing colon", Ent("$DefFlags [ k s ]"), false, E1("Missing ':'")},
    {"flag set with empty smart name", Ent("$DefFlags [ k : \"\" ]"), false,
     E1("Missing 'SMART-NAME'")},
    {"flag set missing closing bracket", Ent("$DefFlags [ k : s {"), false, E1("Missing ']'")},
    {"flag set braces together", Ent("$DefFlags [ k : s ] {}"), false, E1("Missing '{'")},
    {"flag set without entries", Ent("$DefFlags [ k : s ] { }"), false,
     E1("No legal flags/options found")},
    {"entry without def_flg", Flags("flg : a : 1 : true"), false, E1("Missing 'def_flg'")},
    {"entry without first colon", Flags("def_flg a : 1 : true"), false, E1("Missing ':' #1")},
    {"entry with empty flag name", Flags("def_flg : \"\" : 1 : true"), false,
     E1("Missing 'FLAG-NAME'")},
    {"entry without second colon writes two lines", Flags("def_flg : a 1 : true"), false,
     E1("1") + E1("Missing ':' #2")},
    {"entry with empty flag value", Flags("def_flg : a : \"\" : true"), false,
     E1("Missing 'FLAG-VALUE'")},
    {"entry without third colon", Flags("def_flg : a : 1 true"), false, E1("Missing ':' #3")},
    {"entry with TRUE", Flags("def_flg : a : 1 : TRUE"), false,
     E1("\"TRUE\" - Unrecognized boolean operand")},
    {"flag set cut between entries",
     kClass + "[ G ] { $DefFlags [ k : s ] { def_flg : a : 1 : true\n", false,
     Err("Missing 'def_flg'", 2)},
};

// GoogleTest accepts letters, digits and underscores in parameter names, so the descriptive case
// names go through TestName first.
auto CaseName = [](const auto& info) { return TestName(info.param.name); };
// A table is run only if it is instantiated here. The first argument keeps the instantiations of
// the shared fixture apart and shows up in the test names, which makes it possible to filter by
// table.
INSTANTIATE_TEST_SUITE_P(TopLevel, ParserTable, testing::ValuesIn(kTopLevel), CaseName);
INSTANTIATE_TEST_SUITE_P(Names, ParserTable, testing::ValuesIn(kNames), CaseName);
INSTANTIATE_TEST_SUITE_P(Global, ParserTable, testing::ValuesIn(kGlobal), CaseName);
INSTANTIATE_TEST_SUITE_P(Entity, ParserTable, testing::ValuesIn(kEntity), CaseName);
INSTANTIATE_TEST_SUITE_P(Attribute, ParserTable, testing::ValuesIn(kAttribute), CaseName);
INSTANTIATE_TEST_SUITE_P(Key, ParserTable, testing::ValuesIn(kKey), CaseName);
INSTANTIATE_TEST_SUITE_P(Flags, ParserTable, testing::ValuesIn(kFlags), CaseName);

} // namespace

// Body parsers check their own keyword when called directly.
TEST(Parser, BodyParsersCheckTheirKeyword) {
    struct Case {
        // A pointer to a member function, so that one loop can call each body parser without going
        // through the statement that normally leads to it.
        bool (ScriptParser::*parse)();
        const char* message;
        // Checked on the diagnostic itself, because the expected console line is built from the
        // message and the line number alone.
        std::string_view code;
    };
    const Case cases[] = {
        {&ScriptParser::ParseDefAtt, "Missing 'def_att'", "V141"},
        {&ScriptParser::ParseDefKey, "Missing 'def_key'", "V146"},
        {&ScriptParser::ParseDefFlags, "Missing '$DefFlags' / '$DefOptions'", "V154"},
    };
    for (const Case& c : cases) {
        // A word that none of the three parsers takes as its keyword.
        const std::string_view script = "x\n";
        // A fresh target for each case, so that it holds the diagnostics of one call. The parser
        // is given its address; being declared first, the target is destroyed after the parser.
        ScriptTarget target(script);
        ScriptParser parser;
        parser.SetTarget(&target);
        parser.SetText(script);
        // The parentheses around the member access are required, since a call binds more tightly
        // than the .* operator.
        EXPECT_FALSE((parser.*c.parse)());
        EXPECT_EQ(ConsoleText(target.Diagnostics()), Err(c.message, 1));
        // Stops the test before the element access below if there is no diagnostic to read.
        ASSERT_EQ(target.Diagnostics().size(), 1u);
        EXPECT_EQ(target.Diagnostics()[0].code, c.code);
    }
}

// The header up to the closing bracket of the game list has 14 tokens, with "[]" counted as one,
// and the two braces make 16. Without the line break the last brace ends the text and is not
// counted, which leaves 15, yet the script is accepted either way.
TEST(Parser, SymbolCountSkipsATokenThatEndsTheText) {
    const std::string script = "$DefEnt [ \"k\" : NULL : @VIRTUAL ] : [] : [ G ] { }";
    const ParseRun bare = RunParse(script);
    const ParseRun withBreak = RunParse(script + "\n");
    EXPECT_TRUE(bare.accepted);
    EXPECT_EQ(withBreak.symbols, 16u);
    EXPECT_EQ(bare.symbols, 15u);
}

TEST(Parser, FailingLineIsTheLineOfTheOffendingToken) {
    const ParseRun run = RunParse("$DefNames [ \"G\" ]\n\n// comment\n$DefEnt [ \"k\"\n  x\n");
    EXPECT_FALSE(run.accepted);
    EXPECT_EQ(run.line, 5);
}

TEST(Parser, WholeScriptRecordsGameClassesAndEntities) {
    const ParseRun run =
        RunParse("$DefNames [ \"QUAKE_MAP\" : other ]\n"
                 "$DefEnt [ \"base_light\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ]\n{\n}\n"
                 "$DefEnt [ \"light\" : \"Light\" ] : [ \"base_light\" ] : [ QUAKE_MAP ]\n"
                 "{\n\tdef_att : size : \"-8 -8 -8, 8 8 8\"\n}\n"
                 "$DefEnt [ \"torch\" : \"Torch\" ] : [ \"base_light\" ] : [ \"QUAKE_MAP\" ] {}\n");
    EXPECT_TRUE(run.accepted);
    // The first name in the list becomes the game; "other" appears neither here nor in the tree.
    EXPECT_EQ(run.game, "QUAKE_MAP");
    // The @VIRTUAL definition counts as a class and the two with smart names count as entities, so
    // the counts do not overlap.
    EXPECT_EQ(run.classes, 1);
    EXPECT_EQ(run.entities, 2);
    // Entities are nested under the class they name as base. Each header here fits on one line, so
    // the recorded line is also the one where its statement starts: 2, 5 and 9.
    EXPECT_EQ(run.tree, "[game] QUAKE_MAP (line 1)\n"
                        "  [class] base_light (line 2)\n"
                        "    [entity] light \"Light\" (line 5)\n"
                        "    [entity] torch \"Torch\" (line 9)\n");
}

TEST(Parser, DefinitionsBeforeAFailureStayRecorded) {
    const ParseRun run = RunParse("$DefNames [ G1 \"\" ]\n"
                                  "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] { bad }\n");
    EXPECT_FALSE(run.accepted);
    EXPECT_EQ(run.game, "G1"); // recorded before the empty second name failed
    // The parse stops at the failing name list, so the class on the next line is never reached.
    EXPECT_EQ(run.classes, 0);

    // The same class without the failing statement before it: its header is complete, so it is
    // counted although the word in its body is refused.
    const ParseRun body = RunParse("$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] { bad }\n");
    EXPECT_EQ(body.classes, 1); // recorded before its body failed
}
