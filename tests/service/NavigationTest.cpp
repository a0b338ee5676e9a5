// Definition, hover, references and highlights of the service, in byte offsets.
#include "service/Navigation.h"
#include "service/References.h"
#include "tests/service/ServiceScripts.h"

#include <gtest/gtest.h>

namespace {

using namespace service_test;

// Checks a script once, then asks for the definition, references or hover at a byte offset and
// compares the spans or text that come back. Spanned and Starts turn spans into text and offsets
// for these comparisons; Spanned's view points into the script, which must outlive it, and a span
// not found reads as "(none)". Definition and references run on the same script with LF, CRLF and
// lone CR, so expected places are searched for in the converted text and not written as numbers.
// The remaining tests cover hover text, non-ASCII names and a script that fails its check.
std::string_view Spanned(std::string_view text, ByteSpan span) {
    return span.Found() ? text.substr(span.begin, span.end - span.begin) : "(none)";
}

// The texts of the spans that the references of the name at the cursor cover, each with
// the offset it starts at, so that two uses of one name differ.
std::vector<std::size_t> Starts(const std::vector<ByteSpan>& spans) {
    // Keeps the order of the spans, so a comparison also fails when the right uses come in another
    // order.
    std::vector<std::size_t> starts;
    for (const ByteSpan& span : spans)
        starts.push_back(span.begin);
    return starts;
}

struct LineEndCase {
    const char* name;
    std::string_view lineEnd;
};

class EveryLineEnd : public testing::TestWithParam<LineEndCase> {
protected:
    // Members are initialised in the order they are declared, so the script must stay above the
    // check made from it. GoogleTest builds a new fixture for each test, and the parameter is
    // already set by then.
    const std::string script = WithLineEnds(kChain, GetParam().lineEnd);
    const CheckedScript checked{script};
};

TEST_P(EveryLineEnd, DefinitionOfABaseClassIsItsStatementsName) {
    ASSERT_TRUE(checked.Findings().accepted);
    // The 3 steps over the bracket, the space and the quote, onto the m of the name.
    const auto place = DefinitionAt(checked, OffsetOf(script, "[ \"mid\" ]", 0, 3));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->keyName.begin, OffsetOf(script, "\"mid\" : NULL"));
    // The span of a name includes its quotes.
    EXPECT_EQ(Spanned(script, place->keyName), "\"mid\"");
    // `$DefEnt [ "mid"` is 15 bytes long; the statement's span starts at its keyword.
    EXPECT_EQ(Spanned(script, place->statement).substr(0, 15), "$DefEnt [ \"mid\"");

    EXPECT_FALSE(DefinitionAt(checked, OffsetOf(script, "\"leaf\"", 0, 1)))
        << "a statement's own name leads nowhere further";
    EXPECT_FALSE(DefinitionAt(checked, OffsetOf(script, "def_key"))) << "a keyword";
}

TEST_P(EveryLineEnd, ReferencesOfAClassAreTheBaseClassesThatResolveToIt) {
    const std::size_t declaration = OffsetOf(script, "\"base\" : NULL");
    const std::vector<std::size_t> uses = {OffsetOf(script, "\"base\"", 1),
                                           OffsetOf(script, "\"base\"", 2)};
    // From its own name and from any use, the same answer.
    for (std::size_t cursor : {declaration + 2, uses[0] + 1, uses[1] + 5}) {
        // The three cursors are on the a of the declaration, on the first letter of one use and on
        // the closing quote of the other, so the quote counts as part of the name.
        const auto references = ReferencesAt(checked, cursor);
        ASSERT_TRUE(references) << cursor;
        EXPECT_EQ(references->declaration.begin, declaration);
        EXPECT_EQ(Starts(references->uses), uses);
    }
    const auto leaf = ReferencesAt(checked, OffsetOf(script, "\"leaf\"", 0, 1));
    // A class without uses still gives an answer, with its declaration and an empty list. No
    // answer at all is kept for places that are not class names, such as owner below.
    ASSERT_TRUE(leaf);
    EXPECT_TRUE(leaf->uses.empty()) << "nothing is built on leaf";
    EXPECT_FALSE(ReferencesAt(checked, OffsetOf(script, "owner")));
}

INSTANTIATE_TEST_SUITE_P(Navigation, EveryLineEnd,
                         testing::Values(LineEndCase{"Lf", "\n"}, LineEndCase{"CrLf", "\r\n"},
                                         LineEndCase{"LoneCr", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hover, ShowsTheChainAndTheMembersItGetsAlongIt) {
    const CheckedScript checked(kChain);
    const auto hover = HoverAt(checked, OffsetOf(kChain, "\"leaf\"", 0, 1));
    ASSERT_TRUE(hover);
    EXPECT_EQ(Spanned(kChain, hover->span), "\"leaf\"");
    // Classes and their members come nearest first. Both mid and base have a key model, and the
    // one from base, further along the chain, is marked as overridden. The escaped bytes are an
    // arrow in UTF-8.
    EXPECT_EQ(hover->text, "entity leaf \"Leaf\"\n"
                           "base classes: mid \xE2\x86\x92 base\n"
                           "key model: mid\n"
                           "flags spawnflags: mid\n"
                           "key model: base (overridden)\n"
                           "attribute owner = true: base");
}

TEST(Hover, ABaseClassNameShowsTheClassItLeadsTo) {
    const CheckedScript checked(kChain);
    const auto hover = HoverAt(checked, OffsetOf(kChain, "[ \"base\" ]", 0, 3));
    ASSERT_TRUE(hover);
    // The text describes base, not the statement under the cursor. Seen from base itself, its key
    // model is not overridden as it is in the hover of leaf.
    EXPECT_EQ(hover->text, "class base\nbase classes: none\n"
                           "key model: base\n"
                           "attribute owner = true: base");
    EXPECT_FALSE(HoverAt(checked, OffsetOf(kChain, "def_att")));
}

TEST(Hover, NamesWithNonAsciiBytes) {
    const std::string script = "$DefEnt [ \"caf\xC3\xA9\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                               "$DefEnt [ \"\xE2\x98\x95\" : \"Caf\xC3\xA9\" ] : "
                               "[ \"caf\xC3\xA9\" ] : [ G ] {}\n";
    const CheckedScript checked(script);
    // The name is one character of three bytes, and 2 steps past the quote and its first byte. A
    // cursor in the middle of a character must still find the name.
    const auto hover = HoverAt(checked, OffsetOf(script, "\"\xE2\x98\x95\"", 0, 2));
    ASSERT_TRUE(hover);
    EXPECT_EQ(hover->text, "entity \xE2\x98\x95 \"Caf\xC3\xA9\"\nbase classes: caf\xC3\xA9");
    // Offset 12 is the a of the first name: `$DefEnt [ ` takes ten bytes, the quote is at 10 and
    // the c at 11.
    const auto references = ReferencesAt(checked, 12);
    ASSERT_TRUE(references);
    EXPECT_EQ(Starts(references->uses),
              std::vector<std::size_t>{OffsetOf(script, "\"caf\xC3\xA9\"", 1)});
}

// A failing script: the tree stops at the first error, but a later statement's base class
// still resolves through the tree's lookup, and its reference is found.
TEST(References, BehindAFailingStatement) {
    const std::string script = "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                               "$DefEnt [ \"bad\" : NULL : @VIRTUAL ] : [] : [ G ] { oops }\n"
                               "$DefEnt [ \"late\" : \"L\" ] : [ \"base\" ] : [ G ] {}\n";
    const CheckedScript checked(script);
    // Makes sure that oops does fail the script; if it passed, the lookup below would show nothing
    // about statements behind an error.
    ASSERT_FALSE(checked.Findings().accepted);
    const auto references = ReferencesAt(checked, OffsetOf(script, "\"base\"", 0, 1));
    ASSERT_TRUE(references);
    EXPECT_EQ(Starts(references->uses), std::vector<std::size_t>{OffsetOf(script, "\"base\"", 1)});
}

} // namespace
