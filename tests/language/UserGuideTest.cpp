// The user guide's section of every message code: its anchor, the message, and examples that
// do what the guide says: the wrong script gives the code, the right one checks clean.
#include "language/Messages.h"
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace msg {
// Failing cases name the entry by its code.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.code;
}
} // namespace msg

namespace {

// Messages that no script can give; their sections explain them without examples. The error
// limit needs a thousand failing statements (the recovery tests show it), and the keyword
// checks of the body parsers meet only a caller that runs one on its own
// (Parser.BodyParsersCheckTheirKeyword).
const std::set<std::string_view> kWithoutExamples = {"V102", "V141", "V146", "V154"};

const std::string& Guide() {
    static const std::string guide = [] {
        std::ifstream file(VARNEL_USER_GUIDE);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    return guide;
}

// The text between `open` and the next `close` at or after `from`; nothing when either is
// missing. `from` moves behind `close`.
std::optional<std::string> Between(const std::string& text, std::string_view open,
                                   std::string_view close, std::size_t& from) {
    const std::size_t begin = text.find(open, from);
    if (begin == std::string::npos)
        return std::nullopt;
    const std::size_t end = text.find(close, begin + open.size());
    if (end == std::string::npos)
        return std::nullopt;
    from = end + close.size();
    return text.substr(begin + open.size(), end - begin - open.size());
}

// The sections of the guide by their anchors, each as often as it occurs.
std::multimap<std::string, std::string> Sections() {
    std::multimap<std::string, std::string> sections;
    std::size_t at = 0;
    while (const auto section = Between(Guide(), "<section id=\"", "</section>", at)) {
        const std::size_t idEnd = section->find('"');
        sections.emplace(section->substr(0, idEnd), section->substr(idEnd));
    }
    return sections;
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Unescaped(std::string text) {
    for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), c);
    }
    return text;
}

// The examples of one kind in a section: the scripts as the reader sees them.
std::vector<std::string> Examples(const std::string& section, std::string_view kind) {
    const std::string open = "<pre class=\"" + std::string(kind) + "\">";
    std::vector<std::string> examples;
    std::size_t at = 0;
    while (const auto example = Between(section, open, "</pre>", at)) {
        EXPECT_EQ(example->find('<'), std::string::npos)
            << "markup inside an example changes the script shown:\n"
            << *example;
        examples.push_back(Unescaped(*example));
    }
    return examples;
}

// The code a script is reported with: that of its first diagnostic, past the stray token's
// line, which always goes right before the line that tells what is missing.
std::string_view FirstCode(const CheckResult& result, std::string_view wanted) {
    for (const Diagnostic& diagnostic : result.diagnostics)
        if (diagnostic.code != msg::Of(msg::StrayFlagToken).code || wanted == diagnostic.code)
            return diagnostic.code;
    return {};
}

class GuideSection : public testing::TestWithParam<msg::Entry> {};

TEST_P(GuideSection, ShowsTheMessage) {
    const std::multimap<std::string, std::string> sections = Sections();
    const std::string code(GetParam().code);
    ASSERT_EQ(sections.count(code), 1u) << "one section with the anchor " << code;
    const std::string& section = sections.find(code)->second;
    std::string_view text = GetParam().text;
    // The message's own words, around the word it is about.
    for (std::size_t subject = text.find(msg::kSubject);; subject = text.find(msg::kSubject)) {
        EXPECT_NE(section.find(Escaped(text.substr(0, subject))), std::string::npos)
            << code << " does not show |" << text.substr(0, subject) << "|";
        if (subject == std::string_view::npos)
            break;
        text.remove_prefix(subject + msg::kSubject.size());
    }
}

TEST_P(GuideSection, WrongExampleGivesTheCodeAndRightExampleChecksClean) {
    const std::string code(GetParam().code);
    const auto sections = Sections();
    ASSERT_EQ(sections.count(code), 1u);
    const std::string& section = sections.find(code)->second;
    const std::vector<std::string> wrong = Examples(section, "wrong");
    const std::vector<std::string> right = Examples(section, "right");
    if (kWithoutExamples.contains(code)) {
        EXPECT_TRUE(wrong.empty() && right.empty()) << code << " has examples after all";
        return;
    }
    ASSERT_EQ(wrong.size(), 1u) << code;
    ASSERT_EQ(right.size(), 1u) << code;

    const CheckResult failing = CheckScript(wrong[0]);
    EXPECT_EQ(FirstCode(failing, code), code) << "wrong example of " << code << " gives:\n"
                                              << ConsoleText(failing.diagnostics);
    const CheckResult clean = CheckScript(right[0]);
    EXPECT_TRUE(clean.accepted) << code;
    EXPECT_EQ(ConsoleText(clean.diagnostics), "") << "right example of " << code;
}

INSTANTIATE_TEST_SUITE_P(Codes, GuideSection, testing::ValuesIn(msg::kMessages),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(UserGuide, HasNoSectionForACodeTheCheckerLacks) {
    for (const auto& section : Sections()) {
        const auto& id = section.first;
        const bool known = std::any_of(msg::kMessages.begin(), msg::kMessages.end(),
                                       [&](const msg::Entry& entry) { return entry.code == id; });
        EXPECT_TRUE(known) << "section " << id << " names no code of the table";
    }
}

} // namespace
