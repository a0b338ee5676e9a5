// Diagnostics, symbols, definitions, hovers, completion and folding through the server.
#include "generator/ScaleScript.h"
#include "tests/lsp/ServerSession.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;

// Reads an example script from the source tree, so the expectations below depend on the contents
// of those files: changing an example can change columns, counts or hover texts here.
std::string Example(const std::string& name) {
    return ReadFile(std::string(VARNEL_EXAMPLES) + "/" + name);
}

json TextDocument() {
    return {{"uri", kUri}};
}

// Counts line and column from 0, the column in UTF-16 units. The result is a full set of
// parameters for requests about a position.
json At(int line, int character) {
    return {{"textDocument", TextDocument()},
            {"position", {{"line", line}, {"character", character}}}};
}

// The end is exclusive: a word of five letters at column 74 has the range 74 to 79.
json Range(int startLine, int startCharacter, int endLine, int endCharacter) {
    return {{"start", {{"line", startLine}, {"character", startCharacter}}},
            {"end", {{"line", endLine}, {"character", endCharacter}}}};
}

// Where a diagnostic's code links to: the code's section of the guide as the build installs it.
std::string GuideSection(const std::string& code) {
    // The pieces are joined as adjacent string literals, so the macro has to expand to a literal
    // and not to an expression.
    return "file://" VARNEL_INSTALLED_GUIDE "#" + code;
}

// Passing nullptr as the range leaves the field out, and the protocol then takes the text as the
// whole new document. With a range, the text replaces just that part.
json Change(int version, json range, const std::string& text) {
    json change = {{"text", text}};
    if (!range.is_null())
        change["range"] = std::move(range);
    return {{"textDocument", {{"uri", kUri}, {"version", version}}},
            {"contentChanges", json::array({change})}};
}

// The line of `text` that holds `needle`, and the column where it starts there (ASCII).
std::pair<int, int> Find(const std::string& text, const std::string& needle) {
    // Takes the first occurrence, which the tests use to pick a certain statement by a long enough
    // needle. The needle must be in the text, since npos is not handled. The column is a byte
    // count, right as a protocol column while the line is ASCII up to there.
    const std::size_t at = text.find(needle);
    const std::size_t lineStart = text.rfind('\n', at) + 1; // npos + 1 == 0
    return {static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')),
            static_cast<int>(at - lineStart)};
}

class Features : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so the session, its clock and its documents
    // start afresh.
    void SetUp() override { session.Initialize(); }

    // The one publishDiagnostics sent since the last call.
    json OnlyPublished() {
        // Taking the messages empties the session's list, so the next call sees just what came
        // later. The count is an EXPECT because the ASSERT macros cannot be used in a function
        // that returns a value; on an empty list the caller gets a null value.
        std::vector<json> published = session.TakePublished();
        EXPECT_EQ(published.size(), 1u);
        return published.empty() ? json() : published.back()["params"];
    }

    ServerSession session;
};

// Pins the quiet period to 200 ms on the session's own clock: nothing at 199 ms, the publish at
// 200.
TEST_F(Features, DiagnosticsWaitForQuietAndCarryTheVersion) {
    const std::string script = Example("with-error.vnl");
    session.Open(kUri, script, 1);
    session.Advance(199ms);
    EXPECT_TRUE(session.TakePublished().empty()) << "still within the quiet period";
    session.Advance(1ms);

    const json published = OnlyPublished();
    EXPECT_EQ(published["uri"], kUri);
    EXPECT_EQ(published["version"], 1);
    // The needle starts two columns before the word, which is why the range runs from column + 2
    // to column + 5, the three letters of "yes".
    const auto [line, column] = Find(script, ": yes");
    EXPECT_EQ(published["diagnostics"],
              json::array({{{"range", Range(line, column + 2, line, column + 5)},
                            {"severity", 1},
                            {"code", "V169"},
                            {"codeDescription", {{"href", GuideSection("V169")}}},
                            {"source", "varnel"},
                            {"message", "\"yes\" - Unrecognized boolean operand"}}}));

    // Typing puts the check off until the last change has settled.
    session.Notify("textDocument/didChange", Change(2, nullptr, script + "\n"));
    // Version 2 gets 100 ms and version 3 then 150 ms, so 250 ms have passed since the first
    // change but not 200 since the last. Another 50 ms complete the period, and a single publish
    // for version 3 arrives; version 2 is skipped.
    session.Advance(100ms);
    session.Notify("textDocument/didChange", Change(3, nullptr, script + "\n\n"));
    session.Advance(150ms);
    EXPECT_TRUE(session.TakePublished().empty());
    session.Advance(50ms);
    EXPECT_EQ(OnlyPublished()["version"], 3);
}

// Scripts of hundreds of thousands of classes side by side, behind a long comment, or behind a
// few long entities are checked and cleared like any other.
TEST_F(Features, DiagnosticsArriveForScriptsOfManyClasses) {
    // Rises with each shape, so a late publish for an earlier script would show by its version.
    int version = 1;
    for (const ScaleShape shape :
         {ScaleShape::TopLevel, ScaleShape::SparseHead, ScaleShape::LateBurst}) {
        session.Open(kUri, GenerateScaleScript(shape, 300'000).text, version);
        session.Advance(200ms);
        const json published = OnlyPublished();
        EXPECT_EQ(published["version"], version) << ScaleShapeName(shape);
        EXPECT_EQ(published["diagnostics"], json::array()) << ScaleShapeName(shape);
        // Closing publishes an empty list for the document. It is taken and dropped here, because
        // otherwise the next OnlyPublished would count two messages.
        session.Notify("textDocument/didClose", {{"textDocument", TextDocument()}});
        session.TakePublished();
        ++version;
    }
}

// The check goes on after a failing statement, so one publish holds every error and every
// warning, each with its code and the link to the code's section of the guide.
TEST_F(Features, OnePublishReportsEveryErrorOfTheScript) {
    session.Open(kUri, ReadFile(std::string(VARNEL_TEST_DATA) + "/many-errors.vnl"));
    session.Advance(200ms);
    const json published = OnlyPublished();
    // Lines are stored counting from 1, as an editor shows them, to make the table below easy to
    // compare with the script file.
    std::vector<std::tuple<int, std::string, int>> found; // line, code, severity
    for (const json& diagnostic : published["diagnostics"]) {
        const std::string code = diagnostic["code"];
        found.emplace_back(diagnostic["range"]["start"]["line"].get<int>() + 1, code,
                           diagnostic["severity"].get<int>());
        EXPECT_EQ(diagnostic["codeDescription"]["href"], GuideSection(code));
    }
    // Errors have severity 1 and warnings 2. The rows are in line order with both kinds mixed, and
    // the comparison is exact, so an extra, missing or reordered finding fails the test.
    const std::vector<std::tuple<int, std::string, int>> expected = {
        {7, "V148", 1},  {13, "V169", 1}, {18, "V140", 1}, {19, "V205", 2},
        {20, "V203", 2}, {21, "V101", 1}, {24, "V119", 1},
    };
    EXPECT_EQ(found, expected);
}

// The outline, hovers and definitions show the tree of the check that stops at the first
// error, as Verify and varnel-verify --tree do, though the markers come from the check that
// goes on: "kept", whose body fails, stays in it, "later" behind the failure is not in it.
TEST_F(Features, SymbolsOfAFailingScriptAreTheTreeUpToItsFirstError) {
    session.Open(kUri, "$DefEnt [ \"kept\" : NULL : @VIRTUAL ] : [] : [ G ] { bad }\n"
                       "$DefEnt [ \"later\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n");
    session.Advance(200ms);
    // One finding for "bad" and none for the second statement: the check behind the markers read
    // "later" without complaint, although the outline below leaves it out.
    EXPECT_EQ(OnlyPublished()["diagnostics"].size(), 1u);
    const json symbols = session.Request("textDocument/documentSymbol",
                                         {{"textDocument", TextDocument()}})["result"];
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0]["name"], "kept");
}

// Splits what Advance does into its two steps, so that an edit can come between the end of a check
// and its publishing.
TEST_F(Features, ACheckOvertakenByAnEditIsNeverPublished) {
    session.Open(kUri, Example("with-error.vnl"), 1);
    // The check of version 1 is done after this, but its result has not been sent.
    session.RunChecks(200ms);
    session.Notify("textDocument/didChange", Change(2, nullptr, Example("base-game.vnl")));
    // The finished result belongs to version 1 while the document is at version 2. Sending it
    // would put markers at positions that the edit may have moved, so it is dropped.
    session.Server().PublishDiagnostics();
    EXPECT_TRUE(session.TakePublished().empty());

    // The edit started its own quiet period, and the new check still arrives. The empty list also
    // tells the scripts apart, since version 1 had an error.
    session.Advance(200ms);
    const json published = OnlyPublished();
    EXPECT_EQ(published["version"], 2);
    EXPECT_EQ(published["diagnostics"], json::array());
}

TEST_F(Features, CloseClearsTheMarkersAndStopsChecking) {
    session.Open(kUri, Example("with-error.vnl"), 1);
    session.Advance(200ms);
    EXPECT_EQ(OnlyPublished()["diagnostics"].size(), 1u);
    // Leaves a check waiting when the document closes, so that the last expectation has something
    // to catch.
    session.Notify("textDocument/didChange", Change(2, nullptr, "oops"));
    session.Notify("textDocument/didClose", {{"textDocument", TextDocument()}});
    // The exact comparison also shows that the clearing message carries no version: the document
    // is closed and has none any more.
    EXPECT_EQ(OnlyPublished(), (json{{"uri", kUri}, {"diagnostics", json::array()}}));
    session.Advance(1s);
    EXPECT_TRUE(session.TakePublished().empty()) << "the pending check went with the document";
}

// An empty list has to be sent and not left out, since that is how a client learns that a document
// has no findings. The version is the one given on opening, 4, and not a count of the server's
// own.
TEST_F(Features, AnEmptyDocumentHasNoDiagnostics) {
    session.Open(kUri, "", 4);
    session.Advance(200ms);
    EXPECT_EQ(OnlyPublished(),
              (json{{"uri", kUri}, {"version", 4}, {"diagnostics", json::array()}}));
}

// The edit arrives before the first check has run, so there is one publish, for version 2. The new
// text is a letter longer than the old one, so the range must be applied as given and not by the
// length of the new text.
TEST_F(Features, IncrementalEditFixesTheError) {
    const std::string script = Example("with-error.vnl");
    session.Open(kUri, script, 1);
    const auto [line, column] = Find(script, ": yes");
    session.Notify("textDocument/didChange",
                   Change(2, Range(line, column + 2, line, column + 5), "true"));
    session.Advance(200ms);
    const json published = OnlyPublished();
    EXPECT_EQ(published["version"], 2);
    EXPECT_EQ(published["diagnostics"], json::array());
}

// Columns count UTF-16 code units: "é" and "☕" one each, "😀" two, whatever their bytes.
TEST_F(Features, PositionsOnLinesWithNonAsciiText) {
    const std::string script =
        "$DefNames [ \"G\" ]\n"
        "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
        "$DefEnt [ \"caf\xC3\xA9_\xE2\x98\x95\" : \"Caf\xC3\xA9 \xF0\x9F\x98\x80\" ] : "
        "[ \"base\" ] : [ G ] { def_att : owner : maybe }\n";
    session.Open(kUri, script);
    session.Advance(200ms);
    EXPECT_EQ(OnlyPublished()["diagnostics"][0]["range"], Range(2, 74, 2, 79));

    EXPECT_EQ(session.Request("textDocument/definition", At(2, 38))["result"],
              (json{{"uri", kUri}, {"range", Range(1, 10, 1, 16)}}));
    // The hover range takes in the quotes: eight units from 10 to 18 for a name of six. The
    // refused value "maybe" is still listed, as written in the script.
    const json hover = session.Request("textDocument/hover", At(2, 12))["result"];
    EXPECT_EQ(hover["range"], Range(2, 10, 2, 18));
    EXPECT_EQ(hover["contents"]["value"],
              "entity caf\xC3\xA9_\xE2\x98\x95 \"Caf\xC3\xA9 \xF0\x9F\x98\x80\"\n"
              "base classes: base\n"
              "attribute owner = maybe: caf\xC3\xA9_\xE2\x98\x95");

    // An edit after the astral character lands where the client meant it.
    session.Notify("textDocument/didChange", Change(2, Range(2, 74, 2, 79), "false"));
    session.Advance(200ms);
    EXPECT_EQ(OnlyPublished()["diagnostics"], json::array());
}

// The outline follows inheritance and not the layout of the text: func_door stands after base_door
// in the script but is listed as its child.
TEST_F(Features, DocumentSymbolsNestDerivedDefinitionsUnderTheirBase) {
    session.Open(kUri, Example("with-error.vnl"));
    const json symbols = session.Request("textDocument/documentSymbol",
                                         {{"textDocument", TextDocument()}})["result"];
    // "range" covers the statement up to its closing brace, while "selectionRange" is the quoted
    // name, 11 columns for nine letters. Kinds 5 and 19 are the protocol's Class and Object, used
    // for classes and entities, and just the entity has a detail, its smart name.
    const json expected = json::parse(R"([{
        "name": "base_door", "kind": 5,
        "range": {"start": {"line": 5, "character": 0}, "end": {"line": 7, "character": 1}},
        "selectionRange": {"start": {"line": 5, "character": 10},
                           "end": {"line": 5, "character": 21}},
        "children": [{
            "name": "func_door", "kind": 19, "detail": "Door",
            "range": {"start": {"line": 9, "character": 0}, "end": {"line": 15, "character": 1}},
            "selectionRange": {"start": {"line": 9, "character": 10},
                               "end": {"line": 9, "character": 21}},
            "children": []}]}])");
    EXPECT_EQ(symbols, expected);
}

// A request that comes during the quiet period cannot wait for it, so the server checks the new
// text at once and answers from that.
TEST_F(Features, RequestsAnswerFromTheCurrentVersion) {
    session.Open(kUri, Example("with-error.vnl"), 1);
    session.Advance(200ms);
    session.TakePublished();
    session.Notify("textDocument/didChange",
                   Change(2, nullptr, "$DefEnt [ \"only\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"));
    const json symbols = session.Request("textDocument/documentSymbol",
                                         {{"textDocument", TextDocument()}})["result"];
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0]["name"], "only");
    // Called without advancing the clock: the result is ready because the request needed it. It
    // also counts as the check that was waiting, so the second that follows brings no further
    // publish.
    session.Server().PublishDiagnostics();
    EXPECT_EQ(OnlyPublished()["version"], 2) << "the check the request ran is published";
    session.Advance(1s);
    EXPECT_TRUE(session.TakePublished().empty()) << "and not run again";
}

TEST_F(Features, DefinitionGoesToTheClassTheCheckResolved) {
    const std::string script = Example("with-warnings.vnl");
    session.Open(kUri, script);
    // "base_monster" is defined twice; the checker refused the second one.
    const auto [dogLine, dogColumn] = Find(script, "[ \"base_monster\" ] : [ QUAKE_MAP ]");
    // Find gives the first of the two definitions, the one the check kept. The range is 14 wide:
    // twelve letters and two quotes.
    const auto [firstLine, firstColumn] = Find(script, "\"base_monster\" : NULL");
    EXPECT_EQ(session.Request("textDocument/definition", At(dogLine, dogColumn + 3))["result"],
              (json{{"uri", kUri},
                    {"range", Range(firstLine, firstColumn, firstLine, firstColumn + 14)}}));

    // The name is in the script but resolves to no class, so the answer is null and not a guess by
    // text.
    const auto [bossLine, bossColumn] = Find(script, "\"base_boss\"");
    EXPECT_EQ(session.Request("textDocument/definition", At(bossLine, bossColumn + 1))["result"],
              nullptr)
        << "a base class the check did not find";
    EXPECT_EQ(session.Request("textDocument/definition", At(dogLine, 12))["result"], nullptr)
        << "a statement's own name";
    EXPECT_EQ(session.Request("textDocument/definition", At(0, 5))["result"], nullptr)
        << "a comment";
}

TEST_F(Features, DefinitionOfAClassBuiltOnAnEntity) {
    const std::string script = ReadFile(std::string(VARNEL_TEST_DATA) + "/nested-tree.vnl");
    session.Open(kUri, script);
    // Looks up a base name that belongs to an entity and not to a class: a definition may be built
    // on either, and the jump has to work for both. The expected width of 7 is "ent_b" with its
    // quotes.
    const auto [line, column] = Find(script, "[ \"ent_b\" ]");
    const auto [entityLine, entityColumn] = Find(script, "\"ent_b\" : \"Entity B\"");
    EXPECT_EQ(session.Request("textDocument/definition", At(line, column + 4))["result"],
              (json{{"uri", kUri},
                    {"range", Range(entityLine, entityColumn, entityLine, entityColumn + 7)}}));
}

// Members nearest first; one that a nearer class declares again is marked.
TEST_F(Features, HoverShowsTheChainOfBaseClassesAndTheMembersAlongIt) {
    const std::string script = Example("base-game.vnl");
    session.Open(kUri, script);
    // The offset moves the cursor from the start of the needle into the name, so a needle can
    // begin earlier to be unique in the script.
    const auto hover = [&](const std::string& needle, int offset) {
        const auto [line, column] = Find(script, needle);
        return session.Request("textDocument/hover", At(line, column + offset))["result"];
    };
    // The entity's own owner comes first and hides the one from base_item, which is still listed
    // but marked. The line "base classes" runs from the nearest class to the farthest.
    EXPECT_EQ(hover("\"weapon_shotgun\"", 1)["contents"],
              (json{{"kind", "plaintext"},
                    {"value", "entity weapon_shotgun \"Shotgun\"\n"
                              "base classes: base_weapon \xE2\x86\x92 base_item\n"
                              "attribute owner = @FORCE: weapon_shotgun\n"
                              "flags spawnflags: base_weapon\n"
                              "attribute size = -16 -16 -16, 16 16 16: base_item\n"
                              "attribute owner = false: base_item (overridden)"}}));
    // The cursor is on a use of the name as a base, yet the text describes base_weapon itself.
    // Seen from there nothing nearer declares owner again, so base_item's value has no mark.
    EXPECT_EQ(hover("[ \"base_weapon\" ] : [ QUAKE2_MAP ]\n{\n\tdef_att", 3)["contents"]["value"],
              "class base_weapon\nbase classes: base_item\n"
              "flags spawnflags: base_weapon\n"
              "attribute size = -16 -16 -16, 16 16 16: base_item\n"
              "attribute owner = false: base_item");
    // Offset 0 is the opening quote, which counts as part of the name.
    EXPECT_EQ(hover("\"base_item\" : \"\"", 0)["contents"]["value"],
              "class base_item\nbase classes: none\n"
              "attribute size = -16 -16 -16, 16 16 16: base_item\n"
              "attribute owner = false: base_item");
    EXPECT_EQ(hover("def_key : integer", 2), nullptr);
}

TEST_F(Features, CompletionOffersTheNamesOfTheLastCheck) {
    // The added statement stops inside its base class brackets, as when someone is typing. Names
    // must still be offered from the definitions in front of it, and "new" itself is not among
    // them.
    const std::string script = Example("base-game.vnl") + "\n$DefEnt [ \"new\" : \"New\" ] : [ ";
    session.Open(kUri, script);
    session.Advance(200ms);
    const int lastLine = static_cast<int>(std::count(script.begin(), script.end(), '\n'));
    // Column 99 is past the end of the line. The protocol takes such a column as the line's end,
    // which saves the test from counting.
    const json list = session.Request("textDocument/completion", At(lastLine, 99))["result"];
    std::vector<std::string> labels;
    for (const json& item : list["items"])
        labels.push_back(item["label"]);
    // The names follow the tree, a base in front of what is built on it: base_light comes before
    // light, and base_item before base_weapon and the weapons.
    const std::vector<std::string> expected = {"base_light",     "light",       "light_spot",
                                               "base_item",      "base_weapon", "weapon_shotgun",
                                               "weapon_railgun", "item_health"};
    EXPECT_EQ(labels, expected);
}

TEST_F(Features, FoldingCoversBodiesAndFlagBlocks) {
    const std::string script = Example("base-game.vnl");
    session.Open(kUri, script);
    // Asked right after opening, with the quiet period still running. The ranges count lines from
    // 0, and a flag or option block gets a range of its own inside the body that holds it.
    const json ranges =
        session.Request("textDocument/foldingRange", {{"textDocument", TextDocument()}})["result"];
    ASSERT_EQ(ranges.size(), 13u) << "1 $DefGlobal, 8 $DefEnt, 4 flag or option blocks";
    const int global = Find(script, "$DefGlobal").first;
    EXPECT_EQ(ranges[0],
              (json{{"startLine", global}, {"endLine", global + 15}, {"kind", "region"}}));
}

TEST_F(Features, FiftyMegabyteDocument) {
    // The class is at the start and the entity that uses it at the end, with some 240,000 comment
    // lines between them. The filler has characters of two and four bytes, so converting positions
    // cannot take the text as plain ASCII.
    std::string script =
        "$DefNames [ \"G\" ]\n$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";
    const std::string filler = "// " + std::string(200, 'x') + " caf\xC3\xA9 \xF0\x9F\x98\x80\n";
    // 50u << 20 is 52,428,800 bytes; the loop stops at the first size that reaches it.
    while (script.size() < (50u << 20))
        script += filler;
    script += "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ G ] { def_att : owner : maybe }\n";
    // Finds the word in the last statement, because the filler does not contain it. That line is
    // ASCII, so Find's byte column is the protocol column.
    const auto [line, column] = Find(script, "maybe");
    session.Open(kUri, script);
    session.Advance(200ms);
    const json published = OnlyPublished();
    ASSERT_EQ(published["diagnostics"].size(), 1u);
    EXPECT_EQ(published["diagnostics"][0]["range"], Range(line, column, line, column + 5));

    // Replaces one word near the end of the text. The edit has to land on the right line behind
    // all the filler, or the error would remain and the list below would not be empty.
    session.Notify("textDocument/didChange",
                   Change(2, Range(line, column, line, column + 5), "true"));
    session.Advance(200ms);
    EXPECT_EQ(OnlyPublished()["diagnostics"], json::array());
}

} // namespace
