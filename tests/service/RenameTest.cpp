// Prepare-rename and rename: what they change, what they refuse, and that the script checks
// the same afterwards.
#include "service/Rename.h"
#include "tests/service/ApplyEdits.h"
#include "tests/service/ServiceScripts.h"

#include <gtest/gtest.h>

namespace {

using namespace service_test;

// Renames the name at a cursor, applies the edits as a client would and compares the whole script
// with the expected one. Both scripts are then checked with the same options and must agree on
// acceptance, on the numbers of classes and entities and on the number of findings. Rename answers
// with either edits or a refusal, and an empty renamedScript tells the test to expect the refusal.
// Most expected scripts are made by plain text replacement, independent of the code under test.
// PrepareRename, which gives the span and text of the name, has a test of its own.
struct RenameCase {
    const char* name;
    std::string script;
    std::string cursorAt; // the cursor is one byte into its first occurrence
    std::string newName;
    std::string renamedScript; // empty: the rename is refused
    std::string refusal = {};  // a part of the refusal's message
};

void PrintTo(const RenameCase& test, std::ostream* out) {
    *out << test.name;
}

// The search goes on behind the inserted text, so a new text that contains the old one is not
// replaced again: "a" to "aa" would otherwise never end. The text to replace must not be empty,
// since an empty one is found at every position.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

const std::string kNonAscii = "$DefEnt [ \"caf\xC3\xA9\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                              "$DefEnt [ \"e\" : \"E\" ] : [ \"caf\xC3\xA9\" ] : [ G ] {}\n";

// "dup" written twice: renaming one would let the check take the other, which it refused.
const std::string kTwice = "$DefEnt [ \"dup\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                           "$DefEnt [ \"x\" : NULL : @VIRTUAL ] : [ \"dup\" ] : [ G ] {}\n"
                           "$DefEnt [ \"dup\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";

class Renames : public testing::TestWithParam<RenameCase> {};

TEST_P(Renames, ChangeTheNameAndItsUsesOrRefuse) {
    const RenameCase& test = GetParam();
    const CheckedScript checked(test.script);
    // The text must occur in the script. If it did not, npos plus one would wrap to 0 and the test
    // would go on with the cursor at the first byte.
    const std::size_t cursor = test.script.find(test.cursorAt) + 1;
    const auto renamed = Rename(checked, cursor, test.newName);
    if (test.renamedScript.empty()) {
        ASSERT_TRUE(std::holds_alternative<RenameRefusal>(renamed));
        // Only a part of the message is compared, so its other words may change. A refused case
        // should name that part, because an empty string is found in any message.
        EXPECT_NE(std::get<RenameRefusal>(renamed).message.find(test.refusal), std::string::npos)
            << std::get<RenameRefusal>(renamed).message;
        return;
    }
    // The message is read only if the assertion fails. Read on success it would throw, as the
    // result then holds edits and no refusal.
    ASSERT_TRUE(std::holds_alternative<std::vector<TextEdit>>(renamed))
        << std::get<RenameRefusal>(renamed).message;
    const std::string after = ApplyEdits(test.script, std::get<std::vector<TextEdit>>(renamed));
    EXPECT_EQ(after, test.renamedScript);

    // The renamed script checks as the original did.
    const CheckResult before = CheckScript(test.script, CheckedScript::RecoveringCheck());
    const CheckResult again = CheckScript(after, CheckedScript::RecoveringCheck());
    EXPECT_EQ(again.accepted, before.accepted);
    EXPECT_EQ(again.ClassCount(), before.ClassCount());
    EXPECT_EQ(again.EntityCount(), before.EntityCount());
    // Compares just how many findings there are, not their texts.
    EXPECT_EQ(again.diagnostics.size(), before.diagnostics.size());
}

// The old names are replaced together with their quotes, so only whole names change. A cursor text
// such as `"mid" ]` picks a use, because a ':' follows the name where it is defined. Names of 32
// and 33 letters mark the two sides of the length limit. The line-end cases replace first and
// convert afterwards, so the expected script differs from its source in the names alone.
INSTANTIATE_TEST_SUITE_P(
    Rename, Renames,
    testing::Values(
        RenameCase{"FromTheDefinition", kChain, "\"base\"", "root",
                   Replaced(kChain, "\"base\"", "\"root\"")},
        RenameCase{"FromAUse", kChain, "\"mid\" ]", "middle",
                   Replaced(kChain, "\"mid\"", "\"middle\"")},
        RenameCase{"AnEntity", kChain, "\"leaf\"", "leaf2",
                   Replaced(kChain, "\"leaf\"", "\"leaf2\"")},
        RenameCase{"CrLfScript", WithLineEnds(kChain, "\r\n"), "\"base\"", "root",
                   WithLineEnds(Replaced(kChain, "\"base\"", "\"root\""), "\r\n")},
        RenameCase{"LoneCrScript", WithLineEnds(kChain, "\r"), "\"base\" ]", "root",
                   WithLineEnds(Replaced(kChain, "\"base\"", "\"root\""), "\r")},
        RenameCase{"NonAsciiNames", kNonAscii, "\"caf", "th\xC3\xA9",
                   Replaced(kNonAscii, "caf\xC3\xA9", "th\xC3\xA9")},
        RenameCase{"ToTheLongestName", kChain, "\"mid\"", std::string(32, 'm'),
                   Replaced(kChain, "\"mid\"", "\"" + std::string(32, 'm') + "\"")},
        RenameCase{"ANameDefinedTwice", kTwice, "\"dup\" ]", "one", "", "more than once"},
        RenameCase{"TooLong", kChain, "\"mid\"", std::string(33, 'm'), "", "longer than 32"},
        RenameCase{"Empty", kChain, "\"mid\"", "", "", "cannot be empty"},
        RenameCase{"WithAQuote", kChain, "\"mid\"", "a\"b", "", "double quote"},
        RenameCase{"WithALineBreak", kChain, "\"mid\"", "a\nb", "", "line break"},
        RenameCase{"DefinedAlready", kChain, "\"mid\"", "other", "", "defined already"},
        RenameCase{"NotAName", kChain, "def_att", "x", "", "Only the name"},
        RenameCase{"AnUndefinedBase", "$DefEnt [ \"e\" : \"E\" ] : [ \"nowhere\" ] : [ G ] {}\n",
                   "\"nowhere\"", "x", "", "no definition"}),
    [](const testing::TestParamInfo<RenameCase>& info) { return info.param.name; });

TEST(PrepareRename, GivesTheNameBetweenItsQuotes) {
    const CheckedScript checked(kNonAscii);
    // Starts from the second occurrence, the use in the base class list, with the cursor on its a.
    const auto target = PrepareRename(checked, OffsetOf(kNonAscii, "\"caf", 1, 2));
    ASSERT_TRUE(std::holds_alternative<RenameTarget>(target));
    const RenameTarget& name = std::get<RenameTarget>(target);
    EXPECT_EQ(name.text, "caf\xC3\xA9");
    EXPECT_EQ(name.name.begin, OffsetOf(kNonAscii, "caf", 1));
    // Five bytes for four characters, as the é takes two. Begin and end leave out the quotes, so
    // an editor can offer just the name for typing over.
    EXPECT_EQ(name.name.end, name.name.begin + 5);

    const auto refused = PrepareRename(checked, OffsetOf(kNonAscii, "@VIRTUAL"));
    ASSERT_TRUE(std::holds_alternative<RenameRefusal>(refused));
}

} // namespace
