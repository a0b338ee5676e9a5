// The server's answers to the protocol's lifecycle and to messages it cannot serve.
#include "resources/Version.h"
#include "tests/lsp/ServerSession.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using json = nlohmann::json;

// How far the server has been taken before the message arrives. The states build on each other:
// ShutDown is reached by initialize followed by shutdown.
enum class State { Fresh, Initialized, ShutDown };

// A message in a given state of the server, and the answer it gets: an error code, a
// result, or no answer at all.
struct ExchangeCase {
    const char* name;
    State state;
    // Raw text and not a json value, so that a case can hold a body that does not parse, such as
    // an empty one.
    std::string body;
    // Null where the message gave no usable id, as with a body that does not parse or an id that
    // is an object.
    json id;                  // of the answer
    std::optional<int> error; // the error code, or nothing for a result
    // The shutdown case relies on this default, since a successful shutdown is answered with a
    // null result.
    json result = nullptr;    // compared when there is no error
    // When false, the test returns before it looks at id, error or result, so the values given for
    // them have no effect.
    bool answered = true;
};

// Lets GoogleTest print the name of a case in place of its raw bytes.
void PrintTo(const ExchangeCase& test, std::ostream* out) {
    *out << test.name;
}

// Takes its argument by value, so the version is added to a copy. The cases with a missing version
// or broken JSON write their body by hand, as this function would add the version.
std::string Message(json message) {
    message["jsonrpc"] = "2.0";
    return message.dump();
}

// No test opens this URI. With these params documentSymbol gets -32002 before initialize and
// -32803 after it, so the server's state is checked before the document is looked up.
const std::string kOpenDocumentParams = R"({"textDocument":{"uri":"file:///never-opened.vnl"}})";

class Exchanges : public testing::TestWithParam<ExchangeCase> {};

// Each case runs in a new session, so a case that shuts the server down cannot disturb the others.
TEST_P(Exchanges, GetTheProtocolsAnswer) {
    const ExchangeCase& test = GetParam();
    ServerSession session;
    // Two separate conditions, because ShutDown needs both steps in this order.
    if (test.state != State::Fresh)
        session.Initialize();
    if (test.state == State::ShutDown)
        session.Request("shutdown");

    const std::vector<json> answers = session.SendRaw(test.body);
    if (!test.answered) {
        // The streamed operand is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(answers.empty()) << answers.front();
        return;
    }
    // Has to be fatal: front() below needs an element. It also rules out a second answer to the
    // same message.
    ASSERT_EQ(answers.size(), 1u);
    const json& answer = answers.front();
    EXPECT_EQ(answer["jsonrpc"], "2.0");
    // Compared as JSON, so the type counts too: the string "abc" must come back as a string and 4
    // as a number.
    EXPECT_EQ(answer["id"], test.id);
    // An answer carries either an error or a result. Each branch therefore also checks that the
    // other member is absent.
    if (test.error) {
        EXPECT_EQ(answer["error"]["code"], *test.error) << answer;
        EXPECT_TRUE(answer["error"]["message"].is_string());
        EXPECT_FALSE(answer.contains("result"));
    } else {
        EXPECT_EQ(answer["result"], test.result) << answer;
        EXPECT_FALSE(answer.contains("error"));
    }
    // Reached by the answered cases only. None of them sends exit, and a shutdown on its own must
    // not request it.
    EXPECT_FALSE(session.Server().ExitRequested());
}

// The cases fix which check wins. Text that does not parse gives -32700; JSON that is no valid
// request, or one the current state forbids, gives -32600, with the id repeated if it was usable.
// An unknown method gives -32601 and unusable params give -32602. Hover after shutdown has no
// params, yet gets -32600, so the state is checked before the params. Messages without an id, and
// responses from the client, get no answer even when they are unknown or come too early.
INSTANTIATE_TEST_SUITE_P(
    Protocol, Exchanges,
    testing::Values(
        ExchangeCase{"MalformedJson", State::Initialized, R"({"jsonrpc":"2.0","id":1,)", nullptr,
                     -32700},
        ExchangeCase{"EmptyBody", State::Initialized, "", nullptr, -32700},
        ExchangeCase{"BatchArray", State::Initialized, "[]", nullptr, -32600},
        ExchangeCase{"NoJsonRpcVersion", State::Initialized, R"({"id":4,"method":"shutdown"})", 4,
                     -32600},
        ExchangeCase{"IdOfWrongType", State::Initialized,
                     Message({{"id", {{"a", 1}}}, {"method", "shutdown"}}), nullptr, -32600},
        ExchangeCase{"MethodNotAString", State::Initialized, Message({{"id", 5}, {"method", 5}}), 5,
                     -32600},
        ExchangeCase{"UnknownRequest", State::Initialized,
                     Message({{"id", 7}, {"method", "varnel/unknown"}}), 7, -32601},
        ExchangeCase{"UnknownDollarRequest", State::Initialized,
                     Message({{"id", 8}, {"method", "$/unknown"}}), 8, -32601},
        ExchangeCase{"UnknownNotificationIsIgnored", State::Initialized,
                     Message({{"method", "varnel/unknown"}}), nullptr, std::nullopt, nullptr,
                     false},
        ExchangeCase{"CancelIsIgnored", State::Initialized,
                     Message({{"method", "$/cancelRequest"}, {"params", {{"id", 3}}}}), nullptr,
                     std::nullopt, nullptr, false},
        ExchangeCase{"ClientResponseIsIgnored", State::Initialized,
                     Message({{"id", 9}, {"result", nullptr}}), nullptr, std::nullopt, nullptr,
                     false},
        ExchangeCase{"RequestBeforeInitialize", State::Fresh,
                     Message({{"id", 10},
                              {"method", "textDocument/documentSymbol"},
                              {"params", json::parse(kOpenDocumentParams)}}),
                     10, -32002},
        ExchangeCase{"NotificationBeforeInitializeIsDropped", State::Fresh,
                     Message({{"method", "textDocument/didClose"},
                              {"params", json::parse(kOpenDocumentParams)}}),
                     nullptr, std::nullopt, nullptr, false},
        ExchangeCase{"SecondInitialize", State::Initialized,
                     Message({{"id", 11}, {"method", "initialize"}, {"params", json::object()}}),
                     11, -32600},
        ExchangeCase{"RequestAfterShutdown", State::ShutDown,
                     Message({{"id", 12}, {"method", "textDocument/hover"}}), 12, -32600},
        ExchangeCase{"ShutdownWithStringId", State::Initialized,
                     Message({{"id", "abc"}, {"method", "shutdown"}}), "abc", std::nullopt},
        ExchangeCase{"DocumentNeverOpened", State::Initialized,
                     Message({{"id", 13},
                              {"method", "textDocument/documentSymbol"},
                              {"params", json::parse(kOpenDocumentParams)}}),
                     13, -32803},
        ExchangeCase{"CompletionInADocumentNeverOpened", State::Initialized,
                     Message({{"id", 14},
                              {"method", "textDocument/completion"},
                              {"params",
                               {{"textDocument", {{"uri", "file:///never-opened.vnl"}}},
                                {"position", {{"line", 0}, {"character", 0}}}}}}),
                     14, -32803},
        ExchangeCase{"MissingParams", State::Initialized,
                     Message({{"id", 15}, {"method", "textDocument/definition"}}), 15, -32602},
        ExchangeCase{"UriOfWrongType", State::Initialized,
                     Message({{"id", 16},
                              {"method", "textDocument/hover"},
                              {"params", {{"textDocument", {{"uri", 3}}}}}}),
                     16, -32602},
        ExchangeCase{"PositionOfWrongType", State::Initialized,
                     Message({{"id", 17},
                              {"method", "textDocument/hover"},
                              {"params",
                               {{"textDocument", {{"uri", kUri}}},
                                {"position", {{"line", "x"}, {"character", 0}}}}}}),
                     17, -32602}),
    [](const testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

TEST(Lifecycle, InitializeNamesTheServerAndItsCapabilities) {
    ServerSession session;
    const json answer = session.Request("initialize", {{"capabilities", json::object()}});
    const json& result = answer["result"];
    // The parentheses around the json value are needed, as the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    EXPECT_EQ(result["serverInfo"], (json{{"name", "varnel-lsp"}, {"version", VARNEL_VERSION}}));
    const json& capabilities = result["capabilities"];
    // Change kind 2 is incremental sync: the client sends the edited ranges and not the whole text
    // each time.
    EXPECT_EQ(capabilities["textDocumentSync"], (json{{"openClose", true}, {"change", 2}}));
    for (const char* provider :
         {"documentSymbolProvider", "definitionProvider", "hoverProvider", "foldingRangeProvider",
          "documentFormattingProvider", "documentRangeFormattingProvider", "referencesProvider",
          "documentHighlightProvider", "workspaceSymbolProvider"})
        EXPECT_EQ(capabilities[provider], true) << provider;
    EXPECT_TRUE(capabilities["completionProvider"].is_object());
    EXPECT_EQ(capabilities["renameProvider"], (json{{"prepareProvider", true}}));
    EXPECT_EQ(capabilities["codeActionProvider"], (json{{"codeActionKinds", {"quickfix"}}}));
    EXPECT_EQ(capabilities["semanticTokensProvider"]["full"], (json{{"delta", true}}));
    // Tokens refer to their type by its index in this list, so the legend has to grow along with
    // the token classes.
    EXPECT_EQ(capabilities["semanticTokensProvider"]["legend"]["tokenTypes"].size(), 6u)
        << "one type per token class";
    // Nothing more: diagnostics are pushed, and their codes need no capability.
    std::vector<std::string> announced;
    // The json object iterates its keys in sorted order, so the expected list has to be
    // alphabetical. A capability that is added or removed must be changed there too, even if its
    // value is not checked above.
    for (const auto& [name, value] : capabilities.items())
        announced.push_back(name);
    EXPECT_EQ(announced, (std::vector<std::string>{
                             "codeActionProvider", "completionProvider", "definitionProvider",
                             "documentFormattingProvider", "documentHighlightProvider",
                             "documentRangeFormattingProvider", "documentSymbolProvider",
                             "foldingRangeProvider", "hoverProvider", "positionEncoding",
                             "referencesProvider", "renameProvider", "semanticTokensProvider",
                             "textDocumentSync", "workspaceSymbolProvider"}));
}

// Three sessions cover the ways to reach exit: after shutdown (status 0), after initialize alone
// (status 1) and with no initialize at all (status 1).
TEST(Lifecycle, ExitStatusTellsWhetherShutdownCameFirst) {
    ServerSession clean;
    clean.Initialize();
    EXPECT_EQ(clean.Request("shutdown")["result"], nullptr);
    clean.Notify("textDocument/didOpen", {{"textDocument", {{"uri", kUri}}}}); // dropped
    // Shutdown only prepares the end. The server keeps taking messages until exit arrives, and the
    // late didOpen does not change that.
    EXPECT_FALSE(clean.Server().ExitRequested());
    clean.Notify("exit");
    EXPECT_TRUE(clean.Server().ExitRequested());
    EXPECT_EQ(clean.Server().ExitStatus(), 0);

    ServerSession abrupt;
    abrupt.Initialize();
    abrupt.Notify("exit");
    EXPECT_TRUE(abrupt.Server().ExitRequested());
    EXPECT_EQ(abrupt.Server().ExitStatus(), 1);

    ServerSession uninitialized;
    // Other notifications are dropped before initialize, but exit has to work in this state too.
    uninitialized.Notify("exit");
    EXPECT_TRUE(uninitialized.Server().ExitRequested());
    EXPECT_EQ(uninitialized.Server().ExitStatus(), 1);
}

// A notification has no id to answer to, so the log is the only place where its failure can show.
TEST(Lifecycle, BrokenNotificationsAreLoggedNotAnswered) {
    ServerSession session;
    session.Initialize();
    EXPECT_TRUE(session
                    .SendRaw(Message({{"method", "textDocument/didOpen"},
                                      {"params", {{"textDocument", {{"uri", 1}}}}}}))
                    .empty());
    // The URI itself is valid here, but no didOpen came before, so there is no text the change
    // could apply to.
    EXPECT_TRUE(session
                    .SendRaw(Message({{"method", "textDocument/didChange"},
                                      {"params",
                                       {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                        {"contentChanges", json::array()}}}}))
                    .empty());
    EXPECT_NE(session.Log().find("didOpen ignored"), std::string::npos) << session.Log();
    EXPECT_NE(session.Log().find("not open"), std::string::npos) << session.Log();
}

TEST(Lifecycle, BrokenFramesGetAParseErrorSkippedBytesOnlyALogLine) {
    // Declared before the server, which is handed references to both, so they outlive it.
    std::vector<json> sent;
    std::ostringstream log;
    // Built directly and never initialized, so the test can pass in frames that are not messages.
    // A broken frame is answered even in this state.
    LanguageServer server([&sent](const json& message) { sent.push_back(message); }, log);
    server.HandleFrame({Frame::Kind::Broken, "too long"}, {});
    server.HandleFrame({Frame::Kind::Skipped, "skipped 3 bytes"}, {});
    // Counted after both frames, so this also proves that the skipped one sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["error"]["code"], -32700);
    // The id is null because a broken frame has no readable request to take one from.
    EXPECT_EQ(sent[0]["id"], nullptr);
    EXPECT_NE(log.str().find("skipped 3 bytes"), std::string::npos);
}

} // namespace
