/*
 * Drives the server's two formatting requests through a session and judges them by their effect.
 * Apply plays the client: it turns the returned edits into a new text, which is compared with the
 * expected script. Whole-document answers are measured against FormatScript, range answers against
 * texts written out in the test. A document is opened before a request names it.
 */
#include "format/FormatScript.h"
#include "lsp/ProtocolJson.h"
#include "tests/lsp/ServerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using json = nlohmann::json;

// The text after the client applies `edits` (which do not overlap) to `text`.
std::string Apply(const std::string& text, const json& edits) {
    // All positions are resolved against the original text before anything is replaced, as the
    // edits refer to that text and not to a partly edited one.
    const LineIndex index(text);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::vector<std::string> texts;
    for (const json& edit : edits) {
        spans.emplace_back(index.OffsetOf(edit["range"]["start"].get<Utf16Position>()),
                           index.OffsetOf(edit["range"]["end"].get<Utf16Position>()));
        texts.push_back(edit["newText"]);
    }
    std::string result = text;
    // Working from the last edit to the first keeps the offsets of the earlier ones valid when a
    // replacement changes the length. This relies on the edits being listed in ascending order.
    for (std::size_t i = spans.size(); i-- > 0;)
        result.replace(spans[i].first, spans[i].second - spans[i].first, texts[i]);
    return result;
}

json Range(int line, int character, int endLine, int endCharacter) {
    return {{"textDocument", {{"uri", kUri}}},
            {"range",
             {{"start", {{"line", line}, {"character", character}}},
              {"end", {{"line", endLine}, {"character", endCharacter}}}}}};
}

// GoogleTest builds a new fixture for each test, so each test starts with its own initialized
// session.
class Formatting : public ::testing::Test {
protected:
    void SetUp() override { session.Initialize(); }
    // May be called repeatedly in one test: the text opened last under kUri is the one that has to
    // be formatted. The expected text comes from FormatScript without any options, so the tab
    // options sent here must not affect the answer.
    json Format(const std::string& text) {
        session.Open(kUri, text);
        return session.Request("textDocument/formatting",
                               {{"textDocument", {{"uri", kUri}}},
                                {"options", {{"tabSize", 4}, {"insertSpaces", true}}}});
    }
    ServerSession session;
};

// Each accented letter takes two bytes but one UTF-16 unit, so an edit whose columns were counted
// in bytes would land in the wrong place.
const std::string kEntity = "$DefEnt [ \"é\" : \"É\" ]  :  [] : [ Q ] { def_att : size : 8 }";

// Whatever the line ends and characters, the client that applies the edits gets the formatted
// script, and a formatted script gets no edit.
TEST_F(Formatting, EditsGiveTheFormattedScript) {
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"LF, non-ASCII names", "$DefNames [ Q ]\n" + kEntity + "\n// ünder\n" + kEntity + "\n"},
        {"CR LF", "$DefNames [ Q ]\r\n" + kEntity + "\r\n\r\n\r\n" + kEntity},
        {"lone CR inside a comment", "// a\rb\n$DefNames   [ Q ]\n"},
        {"formatted already", "$DefNames [ Q ]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json answer = Format(c.script);
        ASSERT_TRUE(answer.contains("result")) << answer;
        const std::string formatted = FormatScript(c.script).text;
        EXPECT_EQ(Apply(c.script, answer["result"]), formatted);
        // A script that is formatted already gets an empty list; otherwise a single edit carries
        // the whole change.
        EXPECT_EQ(answer["result"].size(), formatted == c.script ? 0u : 1u);
    }
}

TEST_F(Formatting, ScriptThatFailsIsRefusedWithItsFirstError) {
    const json answer = Format("$DefNames [ Q ]\n$DefEnt [ \"e\" : \"E\" ]   [] : [ Q ] {}\n");
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_EQ(answer["error"]["code"], -32803);
    const std::string message = answer["error"]["message"];
    EXPECT_NE(message.find("The script was not formatted: ERROR"), std::string::npos) << message;
    EXPECT_NE(message.find("On line 2 (V"), std::string::npos) << message;
}

// Only the statements the range touches change; a range between statements changes nothing.
TEST_F(Formatting, RangeFormatsTheStatementsItTouches) {
    const std::string script =
        "$DefNames   [ Q ]\n  // keep   this\n" + kEntity + "\n" + kEntity + "   // after\n";
    const std::string entity = "$DefEnt [ \"é\" : \"É\" ] : [] : [ Q ]\n{\n\tdef_att : size : 8\n}";
    const struct {
        const char* name;
        json params;
        std::string expected;
    } cases[] = {
        {"the caret in the second entity", Range(3, 5, 3, 5),
         "$DefNames   [ Q ]\n  // keep   this\n" + kEntity + "\n" + entity + "   // after\n"},
        {"a selection over both entities", Range(2, 3, 3, 2),
         "$DefNames   [ Q ]\n  // keep   this\n" + entity + "\n" + entity + "   // after\n"},
        {"the comment line alone", Range(1, 4, 1, 6), script},
    };
    // Opened once for all cases: the answers are only applied to the local copy, so each case
    // starts from the same script.
    session.Open(kUri, script);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json answer = session.Request("textDocument/rangeFormatting", c.params);
        ASSERT_TRUE(answer.contains("result")) << answer;
        EXPECT_EQ(Apply(script, answer["result"]), c.expected);
    }
}

} // namespace
