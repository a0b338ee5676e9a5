/*
 * Tests the translation between byte offsets in a UTF-8 text and protocol positions, which are a
 * zero-based line and a column in UTF-16 units. A table checks single places in both directions,
 * and a loop does the same for the boundaries of a mixed text. Other tests fix what happens
 * outside the text, inside a character and at line ends.
 */
#include "lsp/LineIndex.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// One byte offset and the protocol position that names it, both ways.
struct PlaceCase {
    const char* name;
    std::string text;
    std::size_t offset;
    Utf16Position position;
};

void PrintTo(const PlaceCase& test, std::ostream* out) {
    *out << test.name;
}

class Places : public testing::TestWithParam<PlaceCase> {};

TEST_P(Places, OffsetAndPositionNameTheSameByte) {
    const PlaceCase& test = GetParam();
    const LineIndex index(test.text);
    EXPECT_EQ(index.PositionOf(test.offset), test.position);
    EXPECT_EQ(index.OffsetOf(test.position), test.offset);
}

// The column counts units, not bytes: in "a\xC3\xA9z" offset 3 is column 2, as the letter takes
// two bytes but one unit, while a four-byte character takes two units. Counting restarts on each
// line, so offset 6 after four bytes of accents and a line feed is {1, 1}.
INSTANTIATE_TEST_SUITE_P(
    LineIndex, Places,
    testing::Values(PlaceCase{"FirstByte", "abc\ndef", 0, {0, 0}},
                    PlaceCase{"SecondLine", "abc\ndef", 5, {1, 1}},
                    PlaceCase{"EndOfText", "abc\ndef", 7, {1, 3}},
                    PlaceCase{"AfterFinalLineFeed", "abc\n", 4, {1, 0}},
                    PlaceCase{"AfterTwoByteLetter", "a\xC3\xA9z", 3, {0, 2}},
                    PlaceCase{"AfterThreeByteSign", "\xE2\x82\xACz", 3, {0, 1}},
                    PlaceCase{"AfterAstralCharacterTwoUnits", "\xF0\x9F\x98\x80z", 4, {0, 2}},
                    PlaceCase{
                        "NonAsciiOnAnEarlierLineDoesNotCount", "\xC3\xA9\xC3\xA9\nab", 6, {1, 1}},
                    PlaceCase{"QuotedNonAsciiInAScriptLine", "[ \"caf\xC3\xA9\" : x ]", 10, {0, 9}},
                    PlaceCase{"StrayByteCountsOneUnit", "\xFFz", 1, {0, 1}},
                    PlaceCase{"CrLfLineEnd", "ab\r\ncd", 5, {1, 1}},
                    PlaceCase{"CarriageReturnAloneIsNoLineEnd", "ab\rcd", 4, {0, 4}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(LineIndex, PositionsOutsideTheTextAreClamped) {
    // Offsets: CR at 2, LF at 3, "cd" from 4, LF at 6, the four-byte character from 7, end at 11.
    const LineIndex index("ab\r\ncd\n\xF0\x9F\x98\x80");
    EXPECT_EQ(index.OffsetOf({0, 99}), 2u) << "a character past the line end stops before CR";
    EXPECT_EQ(index.OffsetOf({1, 99}), 6u);
    EXPECT_EQ(index.OffsetOf({9, 0}), 11u) << "a line past the end means the end of the text";
    EXPECT_EQ(index.OffsetOf({-1, 3}), 0u);
    EXPECT_EQ(index.OffsetOf({2, 1}), 7u) << "inside a surrogate pair: the code point's start";
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(index.PositionOf(99), (Utf16Position{2, 2}));
    EXPECT_EQ(index.PositionOf(8), (Utf16Position{2, 0})) << "inside a sequence: its start";
    EXPECT_EQ(index.PositionOf(3), (Utf16Position{0, 2})) << "the LF of a CR LF";
}

TEST(LineIndex, LinesEndAtLineFeedsOnly) {
    const LineIndex index("one\r\ntwo\rstill two\n\nfour \xC3\xA9");
    ASSERT_EQ(index.LineCount(), 4);
    EXPECT_EQ(index.LineLength(0), 3);
    EXPECT_EQ(index.LineLength(1), 13);
    EXPECT_EQ(index.LineLength(2), 0);
    EXPECT_EQ(index.LineLength(3), 6);
    // Even an empty text has one line, so position {0, 0} exists in it.
    EXPECT_EQ(LineIndex("").LineCount(), 1);
}

TEST(LineIndex, EveryCodePointBoundaryRoundTrips) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n\n\"\xC3\xA9t\xC3\xA9\" z";
    const LineIndex index(text);
    // Runs up to and including the size, because the end of the text is a valid position too.
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Their position is that of the
        // character's start, so they cannot round-trip.
        const bool continuation = offset < text.size() && (text[offset] & 0xC0) == 0x80;
        // The LF of a CR LF has no position of its own: the line's end is before the CR.
        const bool lineFeedAfterReturn =
            offset > 0 && offset < text.size() && text[offset] == '\n' && text[offset - 1] == '\r';
        if (continuation || lineFeedAfterReturn)
            continue;
        EXPECT_EQ(index.OffsetOf(index.PositionOf(offset)), offset) << "offset " << offset;
    }
}

TEST(Utf16Length, CountsCodeUnits) {
    EXPECT_EQ(Utf16Length(""), 0);
    EXPECT_EQ(Utf16Length("abc"), 3);
    // One unit each for the two-byte and three-byte characters and two for the four-byte one.
    EXPECT_EQ(Utf16Length("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4);
    EXPECT_EQ(Utf16Length("\xF0\x9F"), 2) << "a cut sequence: one unit per byte";
}

} // namespace
