// Semantic tokens: the editor's token classes, one line each.
#include "service/SemanticTokens.h"

#include <gtest/gtest.h>

namespace {

// Holds the text of a span instead of its offsets, so the expected values can be read against the
// script without counting bytes. The defaulted comparison covers both text and class, and the
// vector comparison in the test relies on it.
struct Piece {
    std::string text;
    TokenClass tokenClass;
    bool operator==(const Piece&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Piece; the class
// is shown as its number.
void PrintTo(const Piece& piece, std::ostream* out) {
    *out << '"' << piece.text << "\":" << static_cast<int>(piece.tokenClass);
}

// Cuts each span out by byte offset, in the order SemanticTokens returns them, so a wrong order
// fails as well.
std::vector<Piece> Pieces(const std::string& text) {
    std::vector<Piece> pieces;
    for (const ClassifiedSpan& span : SemanticTokens(text))
        pieces.push_back({text.substr(span.begin, span.length), span.tokenClass});
    return pieces;
}

struct TokensCase {
    const char* name;
    std::string script;
    std::vector<Piece> pieces;
};

class Tokens : public testing::TestWithParam<TokensCase> {};

TEST_P(Tokens, AreTheEditorsClassesOnOneLineEach) {
    EXPECT_EQ(Pieces(GetParam().script), GetParam().pieces);
}

using TC = TokenClass;

// One string can give several pieces: a quoted a, line feed, b becomes two QuotedString pieces
// with the line feed in neither. A lone CR stays inside its single piece.
INSTANTIATE_TEST_SUITE_P(
    SemanticTokens, Tokens,
    testing::Values(
        TokensCase{"Statement",
                   "$DefNames [ \"G\" ] // x",
                   {{"$DefNames", TC::StatementKeyword},
                    {"[", TC::Punctuation},
                    {"\"G\"", TC::QuotedString},
                    {"]", TC::Punctuation},
                    {"// x", TC::Comment}}},
        TokensCase{
            "StringOverTwoLines",
            "\"a\nb\" def_key",
            {{"\"a", TC::QuotedString}, {"b\"", TC::QuotedString}, {"def_key", TC::BodyKeyword}}},
        TokensCase{"CrLfStaysOutOfTheSpans",
                   "// c\r\n\"a\r\nb\"",
                   {{"// c", TC::Comment}, {"\"a", TC::QuotedString}, {"b\"", TC::QuotedString}}},
        TokensCase{
            "LoneCrEndsNoLine", "\"a\rb\" x", {{"\"a\rb\"", TC::QuotedString}, {"x", TC::Word}}},
        TokensCase{"NonAscii",
                   "\"caf\xC3\xA9\" // \xE2\x98\x95",
                   {{"\"caf\xC3\xA9\"", TC::QuotedString}, {"// \xE2\x98\x95", TC::Comment}}}),
    [](const testing::TestParamInfo<TokensCase>& info) { return info.param.name; });

} // namespace
