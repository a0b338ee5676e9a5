// The codes of the checker's messages: every code released keeps its kind and text, and each
// finding carries the code of the place that reported it.
#include "language/Messages.h"
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace {

// One line of the released list, with the kind kept as the word in the file so that it can be
// compared with KindName. A retired entry stays listed, which is what lets the table test notice
// that its code is used again.
struct Released {
    std::string kind;
    std::string text;
    bool retired = false;
};

// tests/data/diagnostic-codes.txt: "CODE KIND |TEXT|", " retired" behind a removed message.
std::map<std::string, Released> ReadReleasedCodes(std::vector<std::string>& problems) {
    // EXPECT_TRUE lets the function go on, since ASSERT_TRUE only works where the function returns
    // void. If the file can't be opened, the map comes back empty and each code of the table is
    // then reported as missing too.
    std::ifstream file(std::string(VARNEL_TEST_DATA) + "/diagnostic-codes.txt");
    EXPECT_TRUE(file) << "no diagnostic-codes.txt";
    std::map<std::string, Released> codes;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t kindAt = line.find(' ');
        const std::size_t open = line.find('|');
        // The last bar closes the text, so a message may hold bars itself. A line with a single
        // bar gives close == open and is reported as unreadable.
        const std::size_t close = line.rfind('|');
        if (kindAt == std::string::npos || open == std::string::npos || close == open) {
            problems.push_back("unreadable line: " + line);
            continue;
        }
        const std::string code = line.substr(0, kindAt);
        // The length of the kind leaves out the blank on either side of it. In "X1 error |a|b|"
        // the blank is at 2 and the bars that count are at 9 and 13: the kind is 5 characters from
        // 3, "error", and the text 3 characters from 10, "a|b". Anything but exactly " retired"
        // behind the last bar leaves the code in force.
        Released released{line.substr(kindAt + 1, open - kindAt - 2),
                          line.substr(open + 1, close - open - 1),
                          line.substr(close + 1) == " retired"};
        // emplace keeps the first entry of a repeated code, so the later checks compare against
        // that one.
        if (!codes.emplace(code, released).second)
            problems.push_back(code + " is listed twice");
    }
    return codes;
}

// The words must be spelled as in the released list, because the table test compares them as text.
std::string KindName(DiagnosticKind kind) {
    return kind == DiagnosticKind::Error ? "error" : "warning";
}

// A code never changes meaning: the table may only add codes to the released ones, and a
// retired code is never handed out again.
TEST(DiagnosticCodes, TheTableKeepsEveryReleasedCode) {
    // Deviations are collected rather than asserted one by one, so a single run names all of them.
    std::vector<std::string> problems;
    const std::map<std::string, Released> released = ReadReleasedCodes(problems);
    std::set<std::string> inTable;
    for (const msg::Entry& entry : msg::kMessages) {
        const std::string code(entry.code);
        inTable.insert(code);
        const auto found = released.find(code);
        // The order of the branches matters: a retired code is reported as reused even when its
        // kind and text still match.
        if (found == released.end())
            problems.push_back(code + " is missing from diagnostic-codes.txt");
        else if (found->second.retired)
            problems.push_back(code + " was retired and is used again");
        else if (found->second.kind != KindName(entry.kind) || found->second.text != entry.text)
            problems.push_back(code + " was " + found->second.kind + " |" + found->second.text +
                               "| and is now " + KindName(entry.kind) + " |" +
                               std::string(entry.text) + "|");
    }
    // The loop above goes from the table to the list; this one goes back, to catch codes that were
    // dropped from the table. Only a retired entry may be absent there.
    for (const auto& [code, entry] : released)
        if (!entry.retired && !inTable.contains(code))
            problems.push_back(code + " left the table without being marked retired");
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// Quotes around a subject belong to the message text, so "def_law" gets them and Owner does not. A
// message that is nothing but its subject becomes empty with an empty subject, and one without
// braces ignores the subject.
TEST(DiagnosticCodes, TheSubjectTakesThePlaceOfTheBraces) {
    EXPECT_EQ(msg::Format(msg::UnrecognizedIdentifier, "def_law"),
              "\"def_law\" - Unrecognized identifier");
    EXPECT_EQ(msg::Format(msg::UnsupportedAttribute, "Owner"), "Owner - Unsupported attribute");
    EXPECT_EQ(msg::Format(msg::StrayFlagToken, "1"), "1");
    EXPECT_EQ(msg::Format(msg::StrayFlagToken, ""), "");
    EXPECT_EQ(msg::Format(msg::GlobalMissingOpen, "ignored"), "Missing '[' ");
    // A subject that holds braces itself is written as it is.
    EXPECT_EQ(msg::Format(msg::EntUnrecognizedIdentifier, "{}"),
              "\"{}\" - Unrecognized identifier");
}

// The script is a std::string because most rows are put together from kClass, Ent and Global.
struct CodeCase {
    const char* name;
    std::string script;
    std::vector<std::string_view> codes; // of the diagnostics, in order
};

// A complete class header that still lacks its body. It must stay defined above kSameTextCases,
// whose rows read it through Ent while the file's globals are initialized in order of definition.
const std::string kClass = "$DefEnt [ \"k\" : NULL : @VIRTUAL ] : [] : [ G ] ";
// Wraps a body in a valid class, so that the first error can only come from the body.
std::string Ent(const std::string& body) {
    return kClass + "{ " + body + " }\n";
}
std::string Global(const std::string& body) {
    return "$DefGlobal [ \"Q\" ] { " + body + " }\n";
}

// One text in several statements: each place has a code of its own.
const CodeCase kSameTextCases[] = {
    {"open bracket missing in DefNames", "$DefNames x ]\n", {"V103"}},
    {"open bracket missing in a flag set", Ent("$DefFlags ( k : s ]"), {"V155"}},
    {"close bracket missing in DefGlobal", "$DefGlobal [ \"Q\" { }\n", {"V109"}},
    {"close bracket missing in a flag set", Ent("$DefFlags [ k : s {"), {"V159"}},
    {"open brace missing in DefGlobal", "$DefGlobal [ \"Q\" ] {}\n", {"V110"}},
    {"open brace missing in DefEnt", kClass + "x\n", {"V139"}},
    {"open brace missing in a flag set", Ent("$DefFlags [ k : s ] {}"), {"V160"}},
    {"colon missing in a setting", Global("palette \"x\""), {"V112"}},
    {"colon missing after def_gft", Global("def_gft QUAKE_MAP"), {"V112"}},
    {"colon missing after def_att", Ent("def_att size : 1"), {"V142"}},
    {"colon missing after the attribute", Ent("def_att : size 1"), {"V142"}},
    {"colon missing in a flag set", Ent("$DefFlags [ k s ]"), {"V157"}},
    {"first colon missing in def_key", Ent("def_key string"), {"V147"}},
    {"first colon missing in def_flg",
     Ent("$DefFlags [ k : s ] { def_flg a : 1 : true }"),
     {"V163"}},
    {"third colon missing in def_key", Ent("def_key : string : k s"), {"V151"}},
    {"third colon missing in def_flg",
     Ent("$DefFlags [ k : s ] { def_flg : a : 1 true }"),
     {"V168"}},
    {"KEY-NAME missing in DefEnt", "$DefEnt [ \"\" : NULL : @VIRTUAL ]\n", {"V123"}},
    {"KEY-NAME missing in def_key", Ent("def_key : string : \"\" : s : v"), {"V150"}},
    {"KEY-NAME missing in a flag set", Ent("$DefFlags [ \"\" : s ]"), {"V156"}},
    {"SMART-NAME missing in DefEnt", "$DefEnt [ \"k\" : \"\" ] : [] : [ G ] {}\n", {"V125"}},
    {"SMART-NAME missing in def_key", Ent("def_key : string : k : \"\" : v"), {"V152"}},
    {"SMART-NAME missing in a flag set", Ent("$DefFlags [ k : \"\" ]"), {"V158"}},
    {"names unclosed at the end", "$DefNames [ A", {"V105"}},
    {"game list unclosed at the end", "$DefEnt [ \"k\" : NULL : @VIRTUAL ] : [] : [ a :", {"V138"}},
    {"unrecognized at the top level", "def_law\n", {"V101"}},
    {"unrecognized in $DefGlobal", Global("def_att : size : 1"), {"V111"}},
    {"unrecognized in an entity body", Ent("def_ky : string : k : s : v"), {"V140"}},
    {"a stray token and the missing colon",
     Ent("$DefFlags [ k : s ] { def_flg : a 1 : true }"),
     {"V165", "V166"}},
    {"warnings of the tree, then the body's error",
     "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
     "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
     "$DefEnt [ \"e\" : \"S\" ] : [ \"a\" ] : [ G ] {}\n"
     "$DefEnt [ \"f\" : \"S\" ] : [ \"a\" ] : [ G ] {}\n"
     "$DefEnt [ \"g\" : \"T\" ] : [ \"b\" ] : [ G ] {}\n"
     "$DefEnt [ \"a_name_of_more_than_thirty_two_bytes\" : NULL : @VIRTUAL ] : [] : [ G ] "
     "{ def_att : owner : yes }\n",
     {"V204", "V205", "V203", "V201", "V144"}},
    {"a base class before any class",
     "$DefEnt [ \"e\" : \"S\" ] : [ \"a\" ] : [ G ] {}\n",
     {"V202"}},
};

// Keeps the order of the diagnostics, so comparing two results also compares the order of their
// findings. With errorsOnly the warnings are left out.
std::vector<std::string_view> CodesOf(const CheckResult& result, bool errorsOnly = false) {
    std::vector<std::string_view> codes;
    for (const Diagnostic& diagnostic : result.diagnostics)
        if (!errorsOnly || diagnostic.kind == DiagnosticKind::Error)
            codes.push_back(diagnostic.code);
    return codes;
}

class CodesOfPlaces : public testing::TestWithParam<CodeCase> {};

// The whole check, the check through a small window and the check that recovers agree; the
// last drops the warnings of a definition whose statement fails.
TEST_P(CodesOfPlaces, EachFindingCarriesTheCodeOfItsPlace) {
    const CodeCase& c = GetParam();
    const CheckResult whole = CheckScript(c.script);
    EXPECT_EQ(CodesOf(whole), c.codes);
    // Reads of at most 3 bytes through a 16-byte window split tokens and statements at many
    // places, and the codes must not depend on that.
    EXPECT_EQ(CodesOf(CheckInPieces(c.script, 16, {3})), c.codes);
    CheckOptions recovering;
    recovering.recoverFromErrors = true;
    // Only errors are compared, as the recovering check may drop warnings. This needs rows whose
    // failing statement is the last one: the plain check stops there, while the recovering one
    // would go on and report errors in later statements.
    EXPECT_EQ(CodesOf(CheckScript(c.script, recovering), true), CodesOf(whole, true));
}

// TestName turns blanks and punctuation into underscores, so the names of the rows must still
// differ after that; gtest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(SameText, CodesOfPlaces, testing::ValuesIn(kSameTextCases),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(DiagnosticCodes, TheErrorLimitLineHasItsCode) {
    CheckOptions options;
    options.recoverFromErrors = true;
    options.errorLimit = 2;
    const CheckResult result = CheckScript("bad\n$DefNames x ]\n$DefNames y ]\n", options);
    EXPECT_EQ(CodesOf(result), (std::vector<std::string_view>{"V101", "V103", "V102"}));
    EXPECT_EQ(result.diagnostics.back().message, msg::ErrorLimitReached(2));
}

} // namespace
