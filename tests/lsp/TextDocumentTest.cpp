/*
 * Applies lists of edits to a document and compares the resulting text, version and line count
 * with what each case expects. The cases run through one parameterized test, which also holds a
 * snapshot from before the edits to show that they leave it unchanged.
 */
#include "lsp/TextDocument.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace {

TextChange Replace(Utf16Position start, Utf16Position end, std::string text) {
    return {Utf16Range{start, end}, std::move(text)};
}

TextChange Whole(std::string text) {
    return {std::nullopt, std::move(text)};
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct EditCase {
    const char* name;
    std::string before;
    std::vector<TextChange> changes;
    std::string after;
};

void PrintTo(const EditCase& test, std::ostream* out) {
    *out << test.name;
}

class Edits : public testing::TestWithParam<EditCase> {};

TEST_P(Edits, ProduceTheExpectedText) {
    const EditCase& test = GetParam();
    TextDocument document("file:///a.vnl", 1, test.before);
    const auto before = document.Snapshot();
    document.Apply(test.changes, 7);
    EXPECT_EQ(document.Snapshot()->Text(), test.after);
    EXPECT_EQ(document.Version(), 7);
    EXPECT_EQ(before->Text(), test.before) << "an earlier snapshot stays as it was";
    // Text after the last newline counts as a line even when empty: "a\nbc" has two lines, and so
    // would "a\n".
    EXPECT_EQ(document.Snapshot()->Index().LineCount(),
              static_cast<int>(std::count(test.after.begin(), test.after.end(), '\n')) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    TextDocument, Edits,
    testing::Values(
        EditCase{"WholeText", "old\n", {Whole("new\ntext")}, "new\ntext"},
        EditCase{"InsertAfterAstralCharacter",
                 "\xF0\x9F\x98\x80"
                 "ab",
                 {Replace({0, 3}, {0, 3}, "X")},
                 "\xF0\x9F\x98\x80"
                 "aXb"},
        EditCase{"DeleteAcrossLines", "one\ntwo\nthree", {Replace({0, 2}, {2, 1}, "")}, "onhree"},
        EditCase{"ChangesApplyInOrder",
                 "abc",
                 {Replace({0, 0}, {0, 0}, "\xC3\xA9\n"), Replace({1, 1}, {1, 2}, "B")},
                 "\xC3\xA9\naBc"},
        EditCase{"WholeTextThenAnEdit",
                 "abc",
                 {Replace({0, 0}, {0, 1}, "z"), Whole("12"), Replace({0, 2}, {0, 2}, "3")},
                 "123"},
        EditCase{"RangePastTheEndAppends", "a\nb", {Replace({5, 0}, {9, 0}, "c")}, "a\nbc"},
        EditCase{"CharacterPastTheLineEndStopsBeforeCrLf",
                 "ab\r\ncd",
                 {Replace({0, 99}, {0, 99}, "!")},
                 "ab!\r\ncd"},
        EditCase{"EndBeforeStartInserts", "abcd", {Replace({0, 3}, {0, 1}, "-")}, "abc-d"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

} // namespace
