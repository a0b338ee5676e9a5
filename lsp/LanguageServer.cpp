/*
 * Answers a client's messages: HandleFrame passes a complete body to HandleMessage, which parses
 * it and sends it on as a request when it has an id, else as a notification. Both look the method
 * up in the table of Methods, which also yields the capabilities that Initialize announces, and
 * run the member function found there. Handlers read the open documents from m_documents and
 * report failure by throwing, which becomes an error reply or a log line. Initialize has to come
 * first, and after Shutdown the exit notification alone still has an effect. Check results go out
 * separately through PublishDiagnostics.
 */
#include "lsp/LanguageServer.h"

#include "lsp/Completion.h"
#include "lsp/Diagnostics.h"
#include "lsp/DocumentSymbols.h"
#include "lsp/EditFeatures.h"
#include "lsp/Folding.h"
#include "lsp/Formatting.h"
#include "lsp/Navigation.h"
#include "lsp/ProtocolJson.h"
#include "lsp/SemanticTokens.h"
#include "lsp/WorkspaceSymbols.h"
#include "resources/Version.h"

#include <ostream>
#include <stdexcept>

namespace {

using nlohmann::json;

constexpr int kIncrementalSync = 2;

// Workspace symbols stop at this many: a query of one letter could list every class of
// every open script.
constexpr std::size_t kMostWorkspaceSymbols = 1000;

// A request that cannot be answered, with the error the client gets instead.
class RequestError : public std::runtime_error {
public:
    RequestError(rpc::ErrorCode code, const std::string& message)
        : std::runtime_error(message), m_code(code) {}
    rpc::ErrorCode Code() const { return m_code; }

private:
    rpc::ErrorCode m_code;
};

// The reference points into `params` and lives as long as it does. A missing or non-string uri
// throws a json::exception, which a request answers with InvalidParams.
const std::string& UriOf(const json& params) {
    return params.at("textDocument").at("uri").get_ref<const std::string&>();
}

bool IsValidId(const json& id) {
    return id.is_number() || id.is_string();
}

// Moves the text out of the message, so a change can be read once. Without a range the text
// replaces the whole document, as the protocol defines it.
TextChange ReadChange(json& change) {
    TextChange read;
    read.text = std::move(change.at("text").get_ref<std::string&>());
    if (const auto range = change.find("range"); range != change.end() && !range->is_null())
        read.range = range->get<Utf16Range>();
    return read;
}

} // namespace

LanguageServer::LanguageServer(Send send, std::ostream& log, Clock::duration settle)
    : m_send(std::move(send)), m_log(log), m_documents(settle) {}

void LanguageServer::HandleFrame(const Frame& frame, Clock::time_point now) {
    switch (frame.kind) {
    case Frame::Kind::Message: HandleMessage(frame.content, now); break;
    case Frame::Kind::Broken:
        m_log << "varnel-lsp: broken message: " << frame.content << '\n';
        SendError(nullptr, rpc::ParseError, frame.content);
        break;
    case Frame::Kind::Skipped: m_log << "varnel-lsp: " << frame.content << '\n'; break;
    }
}

void LanguageServer::HandleMessage(std::string_view body, Clock::time_point now) {
    // With exceptions switched off, a syntax error yields a discarded value to test for.
    json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        m_log << "varnel-lsp: a message is no valid JSON\n";
        SendError(nullptr, rpc::ParseError, "the message is no valid JSON");
        return;
    }
    // This turns down JSON-RPC batches too, since they are arrays.
    if (!message.is_object()) {
        SendError(nullptr, rpc::InvalidRequest, "a message must be a JSON object");
        return;
    }
    const auto id = message.find("id");
    const bool hasId = id != message.end();
    const auto method = message.find("method");
    if (method == message.end() && hasId &&
        (message.contains("result") || message.contains("error")))
        return; // a response, and this server sends no requests that would await one
    // Comparing as json makes a missing or numeric version fail the test instead of throwing.
    const bool wellFormed = method != message.end() && method->is_string() &&
                            message.value("jsonrpc", json()) == "2.0" && (!hasId || IsValidId(*id));
    if (!wellFormed) {
        // A notification gets no reply, so {"jsonrpc":"1.0","method":"exit"} is just logged. A
        // message with an id, or with neither id nor method, gets an error, under null when the id
        // itself is unusable.
        if (hasId || method == message.end())
            SendError(hasId && IsValidId(*id) ? *id : json(nullptr), rpc::InvalidRequest,
                      "not a JSON-RPC 2.0 request or notification");
        else
            m_log << "varnel-lsp: ignored a malformed notification\n";
        return;
    }
    // Inserts null when there are no params, which handlers that need them reject through at() or
    // value(). Objects are kept in a std::map, so the insertion leaves the iterators `id` and
    // `method` valid.
    json& params = message["params"];
    if (hasId)
        HandleRequest(*id, method->get<std::string>(), params);
    else
        HandleNotification(method->get<std::string>(), params, now);
}

// The table is built once, on first use, so pointers from FindMethod stay valid. An entry has
// `answer` for a request or `notified` for a notification. One without a capability announces
// nothing of its own, as with prepareRename, which the prepareProvider option of rename covers. A
// new method needs its entry here to be reached.
const std::vector<LanguageServer::Method>& LanguageServer::Methods() {
    static const std::vector<Method> methods = {
        {.name = "initialize", .answer = &LanguageServer::Initialize},
        {.name = "initialized", .notified = &LanguageServer::Ignore},
        {.name = "shutdown", .answer = &LanguageServer::Shutdown},
        {.name = "textDocument/didOpen",
         .notified = &LanguageServer::DidOpen,
         .capability = "/textDocumentSync/openClose",
         .announced = true},
        {.name = "textDocument/didChange",
         .notified = &LanguageServer::DidChange,
         .capability = "/textDocumentSync/change",
         .announced = kIncrementalSync},
        {.name = "textDocument/didClose",
         .notified = &LanguageServer::DidClose,
         .capability = "/textDocumentSync/openClose",
         .announced = true},
        // The text came with the changes: a save tells the server nothing new.
        {.name = "textDocument/didSave", .notified = &LanguageServer::Ignore},
        {.name = "textDocument/documentSymbol",
         .answer = &LanguageServer::AnswerDocumentSymbol,
         .capability = "/documentSymbolProvider",
         .announced = true},
        {.name = "textDocument/definition",
         .answer = &LanguageServer::AnswerDefinition,
         .capability = "/definitionProvider",
         .announced = true},
        {.name = "textDocument/hover",
         .answer = &LanguageServer::AnswerHover,
         .capability = "/hoverProvider",
         .announced = true},
        {.name = "textDocument/completion",
         .answer = &LanguageServer::AnswerCompletion,
         .capability = "/completionProvider",
         .announced = {{"triggerCharacters", {"$", "\""}}}},
        {.name = "textDocument/foldingRange",
         .answer = &LanguageServer::AnswerFoldingRange,
         .capability = "/foldingRangeProvider",
         .announced = true},
        {.name = "textDocument/formatting",
         .answer = &LanguageServer::AnswerFormatting,
         .capability = "/documentFormattingProvider",
         .announced = true},
        {.name = "textDocument/rangeFormatting",
         .answer = &LanguageServer::AnswerRangeFormatting,
         .capability = "/documentRangeFormattingProvider",
         .announced = true},
        {.name = "textDocument/references",
         .answer = &LanguageServer::AnswerReferences,
         .capability = "/referencesProvider",
         .announced = true},
        {.name = "textDocument/documentHighlight",
         .answer = &LanguageServer::AnswerDocumentHighlight,
         .capability = "/documentHighlightProvider",
         .announced = true},
        {.name = "textDocument/prepareRename", .answer = &LanguageServer::AnswerPrepareRename},
        {.name = "textDocument/rename",
         .answer = &LanguageServer::AnswerRename,
         .capability = "/renameProvider",
         .announced = {{"prepareProvider", true}}},
        {.name = "textDocument/codeAction",
         .answer = &LanguageServer::AnswerCodeAction,
         .capability = "/codeActionProvider",
         .announced = {{"codeActionKinds", {"quickfix"}}}},
        {.name = "textDocument/semanticTokens/full",
         .answer = &LanguageServer::AnswerSemanticTokens,
         .capability = "/semanticTokensProvider",
         .announced = {{"legend", SemanticTokensLegend()}, {"full", {{"delta", true}}}}},
        {.name = "textDocument/semanticTokens/full/delta",
         .answer = &LanguageServer::AnswerSemanticTokensDelta},
        {.name = "workspace/symbol",
         .answer = &LanguageServer::AnswerWorkspaceSymbol,
         .capability = "/workspaceSymbolProvider",
         .announced = true},
    };
    return methods;
}

const LanguageServer::Method* LanguageServer::FindMethod(std::string_view name) {
    for (const Method& method : Methods())
        if (method.name == name)
            return &method;
    return nullptr;
}

void LanguageServer::HandleRequest(const json& id, const std::string& method, const json& params) {
    if (!m_initialized && method != "initialize") {
        SendError(id, rpc::ServerNotInitialized, "the server is not initialized yet");
        return;
    }
    if (m_shutdownRequested) {
        SendError(id, rpc::InvalidRequest, "the server is shutting down");
        return;
    }
    // A name known as a notification is still unknown as a request: textDocument/didOpen with an
    // id gets MethodNotFound.
    const Method* found = FindMethod(method);
    if (!found || !found->answer) {
        SendError(id, rpc::MethodNotFound, "unknown method: " + method);
        return;
    }
    // The result is complete before anything is sent, so a throwing handler produces an error
    // reply and no half answer. std::exception is the base of the other three types and has to be
    // caught last.
    try {
        m_send(rpc::Response(id, (this->*found->answer)(params)));
    } catch (const RequestError& error) {
        SendError(id, error.Code(), error.what());
    } catch (const json::exception& error) {
        SendError(id, rpc::InvalidParams, error.what());
    } catch (const std::invalid_argument& error) {
        SendError(id, rpc::RequestFailed, error.what()); // a refusal, worded for the user
    } catch (const std::exception& error) {
        m_log << "varnel-lsp: " << method << " failed: " << error.what() << '\n';
        SendError(id, rpc::InternalError, error.what());
    }
}

void LanguageServer::HandleNotification(const std::string& method, json& params,
                                        Clock::time_point now) {
    // Checked ahead of the state tests, because exit must work before initialize and after
    // shutdown. It sets a flag and leaves stopping to whoever runs the server.
    if (method == "exit") {
        m_exitRequested = true;
        return;
    }
    if (!m_initialized || m_shutdownRequested || method.starts_with("$/"))
        return; // dropped, as the protocol asks
    const Method* found = FindMethod(method);
    if (!found || !found->notified) {
        m_log << "varnel-lsp: ignored notification " << method << '\n';
        return;
    }
    try {
        (this->*found->notified)(params, now);
    } catch (const std::exception& error) {
        m_log << "varnel-lsp: " << method << " ignored: " << error.what() << '\n';
    }
}

json LanguageServer::Initialize(const json&) {
    if (m_initialized)
        throw RequestError(rpc::InvalidRequest, "the server is initialized already");
    m_initialized = true;
    // Tells the client to count positions in UTF-16 units, which Utf16Position and Utf16Range
    // expect.
    json capabilities = {{"positionEncoding", "utf-16"}};
    // A capability is a JSON pointer, and indexing with it creates the missing parents:
    // "/textDocumentSync/openClose" and "/textDocumentSync/change" fill one object, {"openClose":
    // true, "change": 2}. didOpen and didClose write the same value to the same place.
    for (const Method& method : Methods())
        if (!method.capability.empty())
            capabilities[json::json_pointer(std::string(method.capability))] = method.announced;
    return {{"capabilities", std::move(capabilities)},
            {"serverInfo", {{"name", "varnel-lsp"}, {"version", VARNEL_VERSION}}}};
}

json LanguageServer::Shutdown(const json&) {
    // From here on requests are refused and notifications other than exit are dropped.
    m_shutdownRequested = true;
    return nullptr;
}

json LanguageServer::AnswerDocumentSymbol(const json& params) {
    // The temporary shared_ptr lives until the call returns, so the document cannot vanish while
    // it is read. Handlers below that dereference the result directly rely on this as well.
    return DocumentSymbolsJson(*CheckedDocumentOf(params));
}

json LanguageServer::AnswerDefinition(const json& params) {
    const auto position = params.at("position").get<Utf16Position>();
    return DefinitionAt(*CheckedDocumentOf(params), UriOf(params), position);
}

json LanguageServer::AnswerHover(const json& params) {
    const auto position = params.at("position").get<Utf16Position>();
    return HoverAt(*CheckedDocumentOf(params), position);
}

// Combines the current text with the tree of LastChecked, which may be missing; CompletionAt then
// gets a null tree. Both pointers are held in locals because the tree and the text are used
// through them.
json LanguageServer::AnswerCompletion(const json& params) {
    const auto text = CurrentTextOf(params);
    const auto position = params.at("position").get<Utf16Position>();
    const auto checked = m_documents.LastChecked(UriOf(params));
    return CompletionAt(*text, position, checked ? &checked->Tree() : nullptr);
}

json LanguageServer::AnswerFoldingRange(const json& params) {
    const auto text = CurrentTextOf(params);
    return FoldingRanges(text->Index(), ReadOutline(text->Text()));
}

namespace {

// The edits of a formatting, or the error that says why there are none.
json EditsOf(FormattingAnswer answer) {
    // A refusal becomes an error with its text for the user; a script that is laid out already
    // gives an empty array.
    if (answer.refused)
        throw RequestError(rpc::RequestFailed, answer.refusal);
    return answer.edits;
}

} // namespace

// The options (tab size, spaces) are not asked: the script layout is one tab per level.
json LanguageServer::AnswerFormatting(const json& params) {
    return EditsOf(FormatDocument(*CurrentTextOf(params)));
}

json LanguageServer::AnswerRangeFormatting(const json& params) {
    return EditsOf(
        FormatStatementsIn(*CurrentTextOf(params), params.at("range").get<Utf16Range>()));
}

json LanguageServer::AnswerReferences(const json& params) {
    const auto position = params.at("position").get<Utf16Position>();
    const bool includeDeclaration =
        params.value("context", json::object()).value("includeDeclaration", false);
    return ReferencesJson(*CheckedDocumentOf(params), UriOf(params), position, includeDeclaration);
}

json LanguageServer::AnswerDocumentHighlight(const json& params) {
    return HighlightsJson(*CheckedDocumentOf(params), params.at("position").get<Utf16Position>());
}

// A refusal leaves PrepareRenameJson as std::invalid_argument, which HandleRequest turns into
// RequestFailed with the same message; AnswerRename works the same way.
json LanguageServer::AnswerPrepareRename(const json& params) {
    return PrepareRenameJson(*CheckedDocumentOf(params),
                             params.at("position").get<Utf16Position>());
}

json LanguageServer::AnswerRename(const json& params) {
    return RenameJson(*CheckedDocumentOf(params), UriOf(params),
                      params.at("position").get<Utf16Position>(),
                      params.at("newName").get<std::string>());
}

// The findings come from the server's own check; the diagnostics a client sends in the context are
// not read.
json LanguageServer::AnswerCodeAction(const json& params) {
    return CodeActionsJson(*CheckedDocumentOf(params), UriOf(params),
                           params.at("range").get<Utf16Range>());
}

// Works on the current text, not on a checked document. m_semanticTokens keeps its state by uri,
// which is why DidClose tells it to forget.
json LanguageServer::AnswerSemanticTokens(const json& params) {
    return m_semanticTokens.Full(UriOf(params), *CurrentTextOf(params));
}

json LanguageServer::AnswerSemanticTokensDelta(const json& params) {
    return m_semanticTokens.Delta(UriOf(params), *CurrentTextOf(params),
                                  params.at("previousResultId").get<std::string>());
}

json LanguageServer::AnswerWorkspaceSymbol(const json& params) {
    const std::string query = params.value("query", std::string());
    json symbols = json::array();
    // The same array and limit go into each call, so the limit can hold across the open documents
    // together rather than per document. CheckedNow has to return a document for every uri that
    // Uris lists, since the result is dereferenced directly.
    for (const std::string& uri : m_documents.Uris())
        AppendWorkspaceSymbols(symbols, *m_documents.CheckedNow(uri), uri, query,
                               kMostWorkspaceSymbols);
    return symbols;
}

std::shared_ptr<const CheckedDocument> LanguageServer::CheckedDocumentOf(const json& params) {
    const std::string& uri = UriOf(params);
    auto checked = m_documents.CheckedNow(uri);
    if (!checked)
        throw RequestError(rpc::RequestFailed, "the document is not open: " + uri);
    return checked;
}

std::shared_ptr<const TextSnapshot> LanguageServer::CurrentTextOf(const json& params) {
    const std::string& uri = UriOf(params);
    auto text = m_documents.CurrentText(uri);
    if (!text)
        throw RequestError(rpc::RequestFailed, "the document is not open: " + uri);
    return text;
}

void LanguageServer::DidOpen(json& params, Clock::time_point now) {
    json& document = params.at("textDocument");
    // The text is taken over, not copied: documents can be tens of megabytes.
    std::string& text = document.at("text").get_ref<std::string&>();
    // A missing field throws before Open runs, so a malformed message opens nothing.
    m_documents.Open(document.at("uri").get<std::string>(), document.at("version").get<int>(),
                     std::move(text), now);
}

void LanguageServer::DidChange(json& params, Clock::time_point now) {
    const std::string& uri = UriOf(params);
    // The changes are read in full before the first is applied, so a malformed one leaves the
    // document as it was. Their order is kept, since a range refers to the text left by the change
    // before it.
    std::vector<TextChange> changes;
    for (json& change : params.at("contentChanges"))
        changes.push_back(ReadChange(change));
    if (!m_documents.Change(uri, params.at("textDocument").at("version").get<int>(),
                            std::move(changes), now))
        m_log << "varnel-lsp: change to a document that is not open: " << uri << '\n';
}

void LanguageServer::DidClose(json& params, Clock::time_point) {
    const std::string& uri = UriOf(params);
    if (!m_documents.Close(uri))
        return;
    m_semanticTokens.Forget(uri);
    // A client shows diagnostics until they are replaced, so an empty list clears those of the
    // closed document.
    m_send(rpc::Notification("textDocument/publishDiagnostics",
                             {{"uri", uri}, {"diagnostics", json::array()}}));
}

// Stands in the table so that notifications needing no action are known and not logged as ignored.
void LanguageServer::Ignore(json&, Clock::time_point) {}

// The handlers do not call this; whoever runs the server has to, for finished checks to reach the
// client. The version tells the client which text the findings belong to, so it can tell them from
// stale ones.
void LanguageServer::PublishDiagnostics() {
    for (const OpenDocuments::Finished& finished : m_documents.TakeUnpublished())
        m_send(rpc::Notification("textDocument/publishDiagnostics",
                                 {{"uri", finished.uri},
                                  {"version", finished.checked->Version()},
                                  {"diagnostics", DiagnosticsJson(*finished.checked)}}));
}

void LanguageServer::SendError(const json& id, rpc::ErrorCode code, std::string_view message) {
    m_send(rpc::ErrorResponse(id, code, message));
}
