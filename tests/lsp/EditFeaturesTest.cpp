// References, highlights, renames, quick fixes, semantic tokens and workspace symbols through
// the server: the protocol's shapes and positions of the service's answers.
#include "tests/lsp/ServerSession.h"

#include <gtest/gtest.h>

namespace {

using json = nlohmann::json;

// "caf\xC3\xA9" is four UTF-16 units and five bytes: columns after it show the conversion.
const std::string kScript = "$DefEnt [ \"caf\xC3\xA9\" : NULL : @VIRTUAL ] : [] : [ G ] {}\r\n"
                            "$DefEnt [ \"e\" : \"E\" ] : [ \"caf\xC3\xA9\" ] : [ G ] {}\r\n"
                            "$DefEnt [ \"f\" : \"F\" ] : [ \"caf\xC3\xA9\" ] : [ G ] {}\r\n";

// Lines and columns count from 0 and the end is exclusive, as the protocol has it. Columns are
// UTF-16 units, so the quoted "café" at 10 ends at 16 although it is seven bytes long.
json Range(int startLine, int startCharacter, int endLine, int endCharacter) {
    return {{"start", {{"line", startLine}, {"character", startCharacter}}},
            {"end", {{"line", endLine}, {"character", endCharacter}}}};
}

// Wraps a single content change. With a "range" in it the text replaces that part; without one it
// is the whole new document.
json Change(int version, json change) {
    return {{"textDocument", {{"uri", kUri}, {"version", version}}},
            {"contentChanges", json::array({std::move(change)})}};
}

json At(const std::string& uri, int line, int character) {
    return {{"textDocument", {{"uri", uri}}},
            {"position", {{"line", line}, {"character", character}}}};
}

// The text with the edits of one document made, as a client makes them (all on line 0..n,
// none overlapping), positions in UTF-16 units of ASCII or two-byte text.
std::string Apply(const std::string& text, json edits) {
    // Taken from the text before any edit, because the positions in the edits refer to that text.
    std::vector<std::size_t> lineStarts = {0};
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\n')
            lineStarts.push_back(at + 1);
    const auto offset = [&](const json& position) {
        std::size_t at = lineStarts[position["line"].get<std::size_t>()];
        for (int units = 0; units < position["character"].get<int>(); ++units)
            at += (static_cast<unsigned char>(text[at]) >= 0xC0) ? 2 : 1;
        return at;
    };
    // Edits are made from the end of the text to its start. An edit may change the length of what
    // it replaces, which moves everything behind it, while the offsets in front of it stay right.
    std::sort(edits.begin(), edits.end(), [&](const json& a, const json& b) {
        return offset(a["range"]["start"]) > offset(b["range"]["start"]);
    });
    std::string result = text;
    for (const json& edit : edits) {
        const std::size_t begin = offset(edit["range"]["start"]);
        result.replace(begin, offset(edit["range"]["end"]) - begin,
                       edit["newText"].get<std::string>());
    }
    return result;
}

class EditFeatures : public testing::Test {
protected:
    // The clock is not advanced here, so a test starts with the document open and its quiet period
    // still running.
    void SetUp() override {
        session.Initialize();
        session.Open(kUri, kScript);
    }
    ServerSession session;
};

TEST_F(EditFeatures, ReferencesWithAndWithoutTheDeclaration) {
    json params = At(kUri, 1, 28);
    params["context"] = {{"includeDeclaration", true}};
    EXPECT_EQ(session.Request("textDocument/references", params)["result"],
              (json{{{"uri", kUri}, {"range", Range(0, 10, 0, 16)}},
                    {{"uri", kUri}, {"range", Range(1, 26, 1, 32)}},
                    {{"uri", kUri}, {"range", Range(2, 26, 2, 32)}}}));
    params["context"]["includeDeclaration"] = false;
    EXPECT_EQ(session.Request("textDocument/references", params)["result"].size(), 2u);
    EXPECT_EQ(session.Request("textDocument/references", At(kUri, 0, 2))["result"], nullptr)
        << "a keyword";
}

// In the protocol, kind 3 is a write and kind 2 a read; here the definition counts as the write
// and the base class names as reads.
TEST_F(EditFeatures, HighlightsTellTheDefinitionFromItsUses) {
    const json highlights =
        session.Request("textDocument/documentHighlight", At(kUri, 0, 12))["result"];
    EXPECT_EQ(highlights, (json{{{"range", Range(0, 10, 0, 16)}, {"kind", 3}},
                                {{"range", Range(1, 26, 1, 32)}, {"kind", 2}},
                                {{"range", Range(2, 26, 2, 32)}, {"kind", 2}}}));
}

TEST_F(EditFeatures, PrepareRenameGivesTheNameOrARefusal) {
    EXPECT_EQ(session.Request("textDocument/prepareRename", At(kUri, 2, 28))["result"],
              (json{{"range", Range(2, 27, 2, 31)}, {"placeholder", "caf\xC3\xA9"}}));
    const json refused = session.Request("textDocument/prepareRename", At(kUri, 0, 30));
    // -32803 is the protocol's RequestFailed: the request was well formed but cannot be carried
    // out, and the client can show the message.
    EXPECT_EQ(refused["error"]["code"], -32803);
    EXPECT_EQ(refused["error"]["message"], "Only the name of a class or an entity can be renamed.");
}

// The new name is one unit shorter than the old one, so the edits move the text behind them and
// Apply's order matters.
TEST_F(EditFeatures, RenameEditsEveryNameAndTheScriptChecksTheSame) {
    json params = At(kUri, 0, 12);
    params["newName"] = "th\xC3\xA9";
    const json edit = session.Request("textDocument/rename", params)["result"];
    const json& edits = edit["changes"][kUri];
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[1], (json{{"range", Range(1, 27, 1, 31)}, {"newText", "th\xC3\xA9"}}));

    const std::string renamed = Apply(kScript, edits);
    // "café" holds the script's one kind of lowercase "c", so a count of zero proves that no old
    // name was left behind.
    EXPECT_EQ(std::count(renamed.begin(), renamed.end(), 'c'), 0) << renamed;
    // The renamed script, opened anew, has the same tree shape and no findings.
    session.Notify("textDocument/didChange", Change(2, {{"text", renamed}}));
    session.Advance(std::chrono::seconds(1));
    const auto published = session.TakePublished();
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back()["params"]["diagnostics"], json::array());
    const json symbols = session.Request("textDocument/documentSymbol",
                                         {{"textDocument", {{"uri", kUri}}}})["result"];
    // One root with two children means that both entities still find their base. Had a base name
    // been missed, its entity would not sit below the renamed class.
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0]["name"], "th\xC3\xA9");
    EXPECT_EQ(symbols[0]["children"].size(), 2u);
}

TEST_F(EditFeatures, RenameRefusalsAreRequestErrorsWithTheReason) {
    json params = At(kUri, 0, 12);
    params["newName"] = "e";
    const json taken = session.Request("textDocument/rename", params);
    EXPECT_EQ(taken["error"]["code"], -32803);
    EXPECT_EQ(taken["error"]["message"], "\"e\" is defined already.");
    params["newName"] = std::string(33, 'x');
    EXPECT_EQ(session.Request("textDocument/rename", params)["error"]["code"], -32803);
}

TEST_F(EditFeatures, CodeActionCarriesItsDiagnosticAndEdit) {
    // The second statement has two mistakes, the unquoted e at column 10 and a base name that no
    // class has. The requested range is the empty one at column 10, so a single action must come
    // back and not one for the base name too.
    const std::string broken = "$DefEnt [ \"base_item\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                               "$DefEnt [ e : \"E\" ] : [ \"base_itm\" ] : [ G ] {}\n";
    session.Open("file:///work/broken.vnl", broken);
    // The context lists no diagnostics, so the one attached to the action comes from the server
    // itself. The clock has not moved since the document was opened, so the answer cannot depend
    // on the quiet period having passed.
    const json actions = session.Request("textDocument/codeAction",
                                         {{"textDocument", {{"uri", "file:///work/broken.vnl"}}},
                                          {"range", Range(1, 10, 1, 10)},
                                          {"context", {{"diagnostics", json::array()}}}})["result"];
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]["title"], "Put \"e\" in quotes");
    EXPECT_EQ(actions[0]["kind"], "quickfix");
    EXPECT_EQ(actions[0]["isPreferred"], true);
    EXPECT_EQ(actions[0]["diagnostics"][0]["code"], "V122");
    EXPECT_EQ(actions[0]["edit"]["changes"]["file:///work/broken.vnl"],
              (json{{{"range", Range(1, 10, 1, 11)}, {"newText", "\"e\""}}}));
}

TEST_F(EditFeatures, SemanticTokensFullThenDelta) {
    const json params = {{"textDocument", {{"uri", kUri}}}};
    const json full = session.Request("textDocument/semanticTokens/full", params)["result"];
    const auto& data = full["data"];
    // A token is five numbers: lines since the token before, columns since it (or since the line
    // start on a new line), length, type and modifiers.
    ASSERT_EQ(data.size() % 5, 0u);
    // "$DefEnt" at 0:0, then "[" one unit after its end; the name "café" is 6 units long.
    EXPECT_EQ(json(std::vector<json>(data.begin(), data.begin() + 15)),
              (json{0, 0, 7, 0, 0, 0, 8, 1, 2, 0, 0, 2, 6, 3, 0}));
    // The three lines have different forms but equal counts, with "[]" and "{}" as one token
    // apiece. The arithmetic for the delta below relies on 15 tokens to a line.
    EXPECT_EQ(data.size(), 3u * 15u * 5u) << "15 tokens on each of the three lines";

    // Column 29 is inside the base name, which starts at 27, so no token is added or removed.
    session.Notify("textDocument/didChange",
                   Change(2, {{"range", Range(2, 29, 2, 29)}, {"text", "x"}}));
    json deltaParams = params;
    deltaParams["previousResultId"] = full["resultId"];
    // The delta is computed against the result the client names by its id, and it carries a new id
    // for the next request.
    const json delta =
        session.Request("textDocument/semanticTokens/full/delta", deltaParams)["result"];
    EXPECT_NE(delta["resultId"], full["resultId"]);
    // The start is (30 + 8) * 5 + 2 = 192, the length of that token. The numbers 6 3 0 0 7 become
    // 7 3 0 0 8: the length grows, type, modifiers and line step stay, and the column step to the
    // closing bracket grows. One edit covers both changes, so the unchanged numbers between them
    // are sent again.
    ASSERT_EQ(delta["edits"].size(), 1u);
    // The base name, token 8 of line 2, grew by a unit: its length and the next token's
    // column change.
    EXPECT_EQ(
        delta["edits"][0],
        (json{{"start", (2 * 15 + 8) * 5 + 2}, {"deleteCount", 5}, {"data", {7, 3, 0, 0, 8}}}));

    // A delta against an unknown result would be meaningless, so the server falls back to the full
    // form, told apart by "data" in place of "edits".
    deltaParams["previousResultId"] = "stale";
    EXPECT_TRUE(
        session.Request("textDocument/semanticTokens/full/delta", deltaParams)["result"].contains(
            "data"))
        << "an unknown result id gets all tokens";
}

// The query ignores case and matches within a name: "CAF" finds "café", and "f" finds it again by
// its third letter.
TEST_F(EditFeatures, WorkspaceSymbolsSearchEveryOpenDocument) {
    session.Open("file:///work/other.vnl",
                 "$DefEnt [ \"Cafeteria\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n");
    json found = session.Request("workspace/symbol", {{"query", "CAF"}})["result"];
    // Sorted here so that the test does not depend on the order in which the server goes through
    // its documents. Capital letters sort first, which puts "Cafeteria" in front.
    std::sort(found.begin(), found.end(),
              [](const json& a, const json& b) { return a["name"] < b["name"]; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]["name"], "Cafeteria");
    EXPECT_EQ(found[0]["location"]["uri"], "file:///work/other.vnl");
    EXPECT_EQ(found[1]["name"], "caf\xC3\xA9");
    EXPECT_EQ(found[1]["kind"], 5);
    EXPECT_EQ(found[1]["location"], (json{{"uri", kUri}, {"range", Range(0, 10, 0, 16)}}));

    const json entities = session.Request("workspace/symbol", {{"query", "f"}})["result"];
    EXPECT_EQ(entities.size(), 3u) << "café, Cafeteria and f";
}

} // namespace
