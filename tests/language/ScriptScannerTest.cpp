/*
 * Checks how ScriptScanner cuts a script into tokens, counts lines and symbols, and takes a token
 * back. The table cases run a whole text through Scan, which writes token, line, result and final
 * count into one string, so a single comparison covers them together. The tests below the table
 * call the scanner step by step, because UngetToken and its effect on the line and the count do
 * not show in Scan's output.
 */
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

namespace {

// Every NextToken call until the text is used up, then one more: "tok@line" for a true
// result, "!tok@line" for a false one, quoted tokens in double quotes, "<>" for empty.
std::string Scan(std::string_view text) {
    ScriptScanner scanner;
    scanner.SetText(text);
    std::string out;
    // Reads the scanner's state right after a call. IsQuoted is asked first so that an empty
    // quoted token prints as two quotes and not as "<>".
    auto describe = [&](bool result) {
        if (!out.empty())
            out += ' ';
        if (!result)
            out += '!';
        if (scanner.IsQuoted())
            out += '"' + scanner.GetToken() + '"';
        else
            out += scanner.Token().empty() ? std::string("<>") : scanner.GetToken();
        out += '@' + std::to_string(scanner.GetLine());
    };
    // The cap of 100 calls ends the loop even if the scanner never reaches the end; a case then
    // fails on its text instead of hanging.
    for (int calls = 0; !scanner.AtEnd() && calls < 100; ++calls)
        describe(scanner.NextToken());
    describe(scanner.NextToken());
    return out + " #" + std::to_string(scanner.GetSymbolCount());
}

struct ScanCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ScannerTable : public testing::TestWithParam<ScanCase> {};

TEST_P(ScannerTable, Tokens) {
    EXPECT_EQ(Scan(GetParam().text), GetParam().expected);
}

const ScanCase kScanCases[] = {
    {"empty text", "", "!<>@1 #0"},
    {"blanks and a comment give one empty token", "  \n // c\n", "<>@3 !<>@3 #0"},
    {"words separated by blanks", "a b\n", "a@1 b@1 <>@2 !<>@2 #2"},
    {"word at the very end is not counted", "a b", "a@1 b@1 !b@1 #1"},
    {"slashes inside a word belong to it", "x//y z\n", "x//y@1 z@1 <>@2 !<>@2 #2"},
    {"slashes after a blank start a comment", "x //y\nz\n", "x@1 z@2 <>@3 !<>@3 #2"},
    {"comment on the last line ends the text", "x // end", "x@1 !<>@1 !<>@1 #1"},
    {"bracket and quotes without blanks are one word", "[\"n\"]\n", "[\"n\"]@1 <>@2 !<>@2 #1"},
    {"quoted string ends at its closing quote", "[ \"n\"] x\n",
     "[@1 \"n\"@1 ]@1 x@1 <>@2 !<>@2 #4"},
    {"high byte separates words",
     "a\xE9"
     "b\n",
     "a@1 b@1 <>@2 !<>@2 #2"},
    {"high byte inside quotes is text",
     "\"a\xE9"
     "b\"\n",
     "\"a\xE9"
     "b\"@1 <>@2 !<>@2 #1"},
    {"two quotes give an empty counted token", "\"\"\n", "\"\"@1 <>@2 !<>@2 #1"},
    {"line feeds inside quotes count lines", "\"a\nb\" c\n", "\"a\nb\"@2 c@2 <>@3 !<>@3 #2"},
    {"unclosed string at the end is not counted", "\"abc", "\"abc\"@1 !\"abc\"@1 #0"},
    {"lone quote as the last byte", "x \"", "x@1 !\"\"@1 !\"\"@1 #1"},
    {"NUL inside a string stops it", std::string("\"a\0b\" c\n", 8),
     "!\"a\"@1 b\"@1 c@1 <>@2 !<>@2 #2"},
    {"NUL inside a comment stops the comment", std::string("a //x\0y\nb\n", 10),
     "a@1 !<>@1 y@1 b@2 <>@3 !<>@3 #3"},
    {"CR is an ordinary separator", "a\r\nb\r\n", "a@1 b@2 <>@3 !<>@3 #2"},
    {"tab and NUL separate words", std::string("a\tb\0c\n", 6), "a@1 b@1 c@1 <>@2 !<>@2 #3"},
    {"double quote inside a word is part of it", "ab\"c\" d\n", "ab\"c\"@1 d@1 <>@2 !<>@2 #2"},
    {"one-byte words between single blanks", "[ a : ] {} ]\n\t]  :\n",
     "[@1 a@1 :@1 ]@1 {}@1 ]@1 ]@2 :@2 <>@3 !<>@3 #8"},
    {"one-byte word at the very end is not counted", "a ]", "a@1 ]@1 !]@1 #1"},
};

INSTANTIATE_TEST_SUITE_P(Scanner, ScannerTable, testing::ValuesIn(kScanCases),
                         [](const auto& info) { return TestName(info.param.name); });

} // namespace

TEST(Scanner, UngetReadsTheSameTokenAgainAndCountsItOnce) {
    ScriptScanner scanner;
    scanner.SetText("a b c\n");
    scanner.NextToken();
    scanner.NextToken();
    EXPECT_EQ(scanner.GetSymbolCount(), 2u);
    scanner.UngetToken();
    EXPECT_EQ(scanner.GetSymbolCount(), 1u);
    ASSERT_TRUE(scanner.NextToken());
    EXPECT_EQ(scanner.Token(), "b");
    EXPECT_EQ(scanner.GetSymbolCount(), 2u);
    // A second unget without a read goes back to the same place and lowers the count again.
    scanner.UngetToken();
    scanner.UngetToken();
    EXPECT_EQ(scanner.GetSymbolCount(), 0u);
    scanner.NextToken();
    EXPECT_EQ(scanner.Token(), "b");
}

TEST(Scanner, UngetAfterTheEndRereadsTheLastToken) {
    ScriptScanner scanner;
    // Without a line feed at the end, b is the last thing in the text. The failed read after it
    // must not move the place that UngetToken returns to.
    scanner.SetText("a b");
    scanner.NextToken();
    scanner.NextToken();
    EXPECT_FALSE(scanner.NextToken());
    scanner.UngetToken();
    ASSERT_TRUE(scanner.NextToken());
    EXPECT_EQ(scanner.Token(), "b");
}

TEST(Scanner, UngetOfAMultiLineStringDoesNotCountItsLinesTwice) {
    ScriptScanner scanner;
    scanner.SetText("x\n\"a\n\nb\" y\n");
    scanner.NextToken();
    scanner.NextToken();
    EXPECT_EQ(scanner.GetLine(), 4);
    scanner.UngetToken();
    scanner.NextToken();
    EXPECT_EQ(scanner.GetLine(), 4);
    scanner.NextToken();
    EXPECT_EQ(scanner.Token(), "y");
    EXPECT_EQ(scanner.GetLine(), 4);
}

TEST(Scanner, EveryByteValueIsEitherSeparatorOrWordByte) {
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const std::string text = std::string("a") + byte + "b\n";
        ScriptScanner scanner;
        scanner.SetText(text);
        scanner.NextToken();
        // Compares the int, not the char, which may be signed and then negative from 0x80 up. The
        // quote (0x22) and the slash (0x2F) count as word bytes here because the a before them has
        // already begun a word.
        const bool separates = value <= 0x20 || value >= 0x80;
        EXPECT_EQ(scanner.Token(), separates ? std::string("a") : text.substr(0, 3))
            << "byte " << value;
    }
}
