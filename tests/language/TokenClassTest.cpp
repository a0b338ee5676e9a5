/*
 * Checks how a script is split into classified spans and that the split agrees with ScriptScanner.
 * The table cases compare class letters and texts for chosen scripts, and a random test compares
 * the byte ranges of the spans, without comments, with the tokens the scanner reads. The last test
 * covers ClassifyLine, which works on one line at a time and passes on whether the next one begins
 * inside quotes.
 */
#include "tests/language/ParseHarness.h"

#include "language/TokenClass.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The switch has no default, so a compiler can warn when a class is added without a letter. The
// "?" occurs as a class letter in no expected text, so such a span fails its case.
char Letter(TokenClass tokenClass) {
    switch (tokenClass) {
    case TokenClass::StatementKeyword: return 'S';
    case TokenClass::BodyKeyword: return 'B';
    case TokenClass::Punctuation: return 'P';
    case TokenClass::QuotedString: return 'Q';
    case TokenClass::Comment: return 'C';
    case TokenClass::Word: return 'W';
    }
    return '?';
}

// "S:$DefEnt P:[ Q:"x"": each span's class letter and its text.
std::string Describe(std::string_view text) {
    std::string out;
    // Bytes between spans leave no trace in the result: blanks, line feeds outside quotes and
    // separating high bytes simply vanish, while those inside a string appear in its text.
    for (const ClassifiedSpan& span : ClassifyScript(text)) {
        if (!out.empty())
            out += ' ';
        out += Letter(span.tokenClass);
        out += ':';
        out += text.substr(span.begin, span.length);
    }
    return out;
}

struct ClassCase {
    const char* name;
    std::string text;
    std::string expected;
};

class TokenClassTable : public testing::TestWithParam<ClassCase> {};

TEST_P(TokenClassTable, Spans) {
    EXPECT_EQ(Describe(GetParam().text), GetParam().expected);
}

// A keyword has its class only as a whole unquoted word in the exact case. Brackets are
// punctuation only when they stand apart: "[]" is one such token, but [ glued to a string makes a
// word. A NUL ends a string or comment without belonging to it, so "a\0b" c gives the string "a,
// then the words b" and c.
const ClassCase kClassCases[] = {
    {"statement header", "$DefEnt [ \"door\" : \"Door\" ] : [] : [ Q ]",
     "S:$DefEnt P:[ Q:\"door\" P:: Q:\"Door\" P:] P:: P:[] P:: P:[ W:Q P:]"},
    {"settings and body keywords", "\tdef_key : palette $DefFlags def_etn {}",
     "B:def_key P:: B:palette B:$DefFlags B:def_etn P:{}"},
    {"keyword in quotes is a string", "\"$DefEnt\" $DefEnt", "Q:\"$DefEnt\" S:$DefEnt"},
    {"keywords are case-sensitive", "$defent Def_key", "W:$defent W:Def_key"},
    {"slashes inside a word belong to it", "x//y // z", "W:x//y C:// z"},
    {"comment at the start of a line", "// \"not a string\n$DefNames",
     "C:// \"not a string S:$DefNames"},
    {"string across lines hides a comment", "\"a\n// b\" c", "Q:\"a\n// b\" W:c"},
    {"string across an empty line", "x \"a\n\n\nb\" :", "W:x Q:\"a\n\n\nb\" P::"},
    {"unclosed string runs to the end", "x \"abc\ndef", "W:x Q:\"abc\ndef"},
    {"quote inside a word opens no string", "ab\"c d\" e", "W:ab\"c W:d\" W:e"},
    {"bracket glued to a string is one word", "[\"n\"] [", "W:[\"n\"] P:["},
    {"high byte separates tokens",
     "def_key\xE9:\xFF"
     "a",
     "B:def_key P:: W:a"},
    {"high byte inside quotes is text",
     "\"a\xE9"
     "b\"",
     "Q:\"a\xE9"
     "b\""},
    {"lone CR separates tokens", "a\rb", "W:a W:b"},
    {"NUL ends a comment and what follows is read", std::string("a // x\0y\nb", 10),
     "W:a C:// x W:y W:b"},
    {"NUL ends a string", std::string("\"a\0b\" c", 7), "Q:\"a W:b\" W:c"},
    {"single slashes are words", "/ a/ /", "W:/ W:a/ W:/"},
    {"lone quote at the end", "x \"", "W:x Q:\""},
};

INSTANTIATE_TEST_SUITE_P(TokenClass, TokenClassTable, testing::ValuesIn(kClassCases),
                         [](const auto& info) { return TestName(info.param.name); });

// The tokens the scanner reads, as byte ranges: a token always holds its first byte.
std::vector<std::pair<std::size_t, std::size_t>> ScannerTokens(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> tokens;
    ScriptScanner scanner;
    scanner.SetText(text);
    while (!scanner.AtEnd()) {
        // The result is ignored because a false one can still carry a token, as when a NUL stops a
        // string.
        scanner.NextToken();
        // An unquoted token without data means the call found only blanks or a comment, so it adds
        // no range. The maximum keeps a range at least one byte long: a lone quote at offset 2
        // gives 2 to 3.
        if (scanner.IsQuoted() || scanner.Token().data() != nullptr)
            tokens.emplace_back(scanner.TokenBegin(),
                                std::max(scanner.TokenEnd(), scanner.TokenBegin() + 1));
    }
    return tokens;
}

// Random scripts made of the bytes that matter to the scanner: every token the classes
// show (comments aside) is a token the scanner reads, and no other.
TEST(TokenClass, AgreesWithTheScannerOnRandomScripts) {
    // The slash is listed twice, so two in a row, which a comment needs, come up four times as
    // often as with one entry. As a list of chars the array has no closing NUL, and sizeof gives
    // exactly the number of choices.
    const char kBytes[] = {'"', '/', '/', '\n', '\0', '\r', ' ', 'a', '$', '\xE9', '[', ':'};
    // A fixed seed gives the same scripts on each run, so a failure can be repeated. Taking
    // remainders instead of a library distribution keeps them the same across standard libraries
    // too.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 40, ' ');
        for (char& byte : text)
            byte = kBytes[random() % sizeof kBytes];
        std::vector<std::pair<std::size_t, std::size_t>> classified;
        for (const ClassifiedSpan& span : ClassifyScript(text))
            if (span.tokenClass != TokenClass::Comment)
                classified.emplace_back(span.begin, span.begin + span.length);
        // Compares in order, so a missing, extra or shifted token fails. The message prints the
        // script with its NUL and high bytes escaped.
        ASSERT_EQ(classified, ScannerTokens(text)) << testing::PrintToString(text);
    }
}

TEST(TokenClass, TellsHowTheNextLineBegins) {
    struct Case {
        std::string_view line;
        LineStart start;
        LineStart next;
    };
    // Quotes open a string only at the start of a token, so those in a comment or inside a word
    // leave the next line outside. An empty line keeps an open string open. The NUL case passes
    // its length of 4, and its string ends at the NUL, not at the line's end.
    const Case cases[] = {
        {"x \"open", LineStart::Outside, LineStart::InsideQuotes},
        {"still open", LineStart::InsideQuotes, LineStart::InsideQuotes},
        {"", LineStart::InsideQuotes, LineStart::InsideQuotes},
        {"closed\" x", LineStart::InsideQuotes, LineStart::Outside},
        {"// \"", LineStart::Outside, LineStart::Outside},
        {"a\"b", LineStart::Outside, LineStart::Outside},
        {std::string_view("\"a\0b", 4), LineStart::Outside, LineStart::Outside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyLine(c.line, c.start), c.next) << testing::PrintToString(c.line);
}

} // namespace
