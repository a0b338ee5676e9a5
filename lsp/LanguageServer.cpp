#include "lsp/LanguageServer.h"

#include "lsp/Completion.h"
#include "lsp/Diagnostics.h"
#include "lsp/DocumentSymbols.h"
#include "lsp/Folding.h"
#include "lsp/Navigation.h"
#include "lsp/ProtocolJson.h"
#include "resources/Version.h"

#include <ostream>
#include <stdexcept>

namespace {

using nlohmann::json;

constexpr int kIncrementalSync = 2;

// A request that cannot be answered, with the error the client gets instead.
class RequestError : public std::runtime_error {
public:
    RequestError(rpc::ErrorCode code, const std::string& message)
        : std::runtime_error(message), m_code(code) {}
    rpc::ErrorCode Code() const { return m_code; }

private:
    rpc::ErrorCode m_code;
};

const std::string& UriOf(const json& params) {
    return params.at("textDocument").at("uri").get_ref<const std::string&>();
}

bool IsValidId(const json& id) {
    return id.is_number() || id.is_string();
}

TextChange ReadChange(json& change) {
    TextChange read;
    read.text = std::move(change.at("text").get_ref<std::string&>());
    if (const auto range = change.find("range"); range != change.end() && !range->is_null())
        read.range =
            TextChange::Range{ReadPosition(range->at("start")), ReadPosition(range->at("end"))};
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
    json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        m_log << "varnel-lsp: a message is no valid JSON\n";
        SendError(nullptr, rpc::ParseError, "the message is no valid JSON");
        return;
    }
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
    const bool wellFormed = method != message.end() && method->is_string() &&
                            message.value("jsonrpc", json()) == "2.0" && (!hasId || IsValidId(*id));
    if (!wellFormed) {
        if (hasId || method == message.end())
            SendError(hasId && IsValidId(*id) ? *id : json(nullptr), rpc::InvalidRequest,
                      "not a JSON-RPC 2.0 request or notification");
        else
            m_log << "varnel-lsp: ignored a malformed notification\n";
        return;
    }
    json& params = message["params"];
    if (hasId)
        HandleRequest(*id, method->get<std::string>(), params);
    else
        HandleNotification(method->get<std::string>(), params, now);
}

void LanguageServer::HandleRequest(const json& id, const std::string& method, const json& params) {
    if (!m_bInitialized && method != "initialize") {
        SendError(id, rpc::ServerNotInitialized, "the server is not initialized yet");
        return;
    }
    if (m_bShutdownRequested) {
        SendError(id, rpc::InvalidRequest, "the server is shutting down");
        return;
    }
    try {
        m_send(rpc::Response(id, Answer(method, params)));
    } catch (const RequestError& error) {
        SendError(id, error.Code(), error.what());
    } catch (const json::exception& error) {
        SendError(id, rpc::InvalidParams, error.what());
    } catch (const std::exception& error) {
        m_log << "varnel-lsp: " << method << " failed: " << error.what() << '\n';
        SendError(id, rpc::InternalError, error.what());
    }
}

json LanguageServer::Answer(const std::string& method, const json& params) {
    if (method == "initialize") {
        if (m_bInitialized)
            throw RequestError(rpc::InvalidRequest, "the server is initialized already");
        m_bInitialized = true;
        return Initialize();
    }
    if (method == "shutdown") {
        m_bShutdownRequested = true;
        return nullptr;
    }
    if (method == "textDocument/documentSymbol")
        return DocumentSymbolsJson(*CheckedDocumentOf(params));
    if (method == "textDocument/definition") {
        const Utf16Position position = ReadPosition(params.at("position"));
        return DefinitionAt(*CheckedDocumentOf(params), UriOf(params), position);
    }
    if (method == "textDocument/hover") {
        const Utf16Position position = ReadPosition(params.at("position"));
        return HoverAt(*CheckedDocumentOf(params), position);
    }
    if (method == "textDocument/completion" || method == "textDocument/foldingRange") {
        const std::string& uri = UriOf(params);
        const auto text = m_documents.CurrentText(uri);
        if (!text)
            throw RequestError(rpc::RequestFailed, "the document is not open: " + uri);
        if (method == "textDocument/foldingRange")
            return FoldingRanges(text->Index(), ReadOutline(text->Text()));
        const Utf16Position position = ReadPosition(params.at("position"));
        const auto checked = m_documents.LastChecked(uri);
        return CompletionAt(*text, position, checked ? &checked->Tree() : nullptr);
    }
    throw RequestError(rpc::MethodNotFound, "unknown method: " + method);
}

json LanguageServer::Initialize() {
    return {{"capabilities",
             {{"positionEncoding", "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", kIncrementalSync}}},
              {"documentSymbolProvider", true},
              {"definitionProvider", true},
              {"hoverProvider", true},
              {"completionProvider", {{"triggerCharacters", {"$", "\""}}}},
              {"foldingRangeProvider", true}}},
            {"serverInfo", {{"name", "varnel-lsp"}, {"version", VARNEL_VERSION}}}};
}

std::shared_ptr<const CheckedDocument> LanguageServer::CheckedDocumentOf(const json& params) {
    const std::string& uri = UriOf(params);
    auto checked = m_documents.CheckedNow(uri);
    if (!checked)
        throw RequestError(rpc::RequestFailed, "the document is not open: " + uri);
    return checked;
}

void LanguageServer::HandleNotification(const std::string& method, json& params,
                                        Clock::time_point now) {
    if (method == "exit") {
        m_bExitRequested = true;
        return;
    }
    if (!m_bInitialized || m_bShutdownRequested || method == "initialized" ||
        method.starts_with("$/"))
        return; // dropped, as the protocol asks
    try {
        if (method == "textDocument/didOpen")
            DidOpen(params, now);
        else if (method == "textDocument/didChange")
            DidChange(params, now);
        else if (method == "textDocument/didClose")
            DidClose(params);
        else if (method != "textDocument/didSave")
            m_log << "varnel-lsp: ignored notification " << method << '\n';
    } catch (const std::exception& error) {
        m_log << "varnel-lsp: " << method << " ignored: " << error.what() << '\n';
    }
}

void LanguageServer::DidOpen(json& params, Clock::time_point now) {
    json& document = params.at("textDocument");
    // The text is taken over, not copied: documents can be tens of megabytes.
    std::string& text = document.at("text").get_ref<std::string&>();
    m_documents.Open(document.at("uri").get<std::string>(), document.at("version").get<int>(),
                     std::move(text), now);
}

void LanguageServer::DidChange(json& params, Clock::time_point now) {
    const std::string& uri = UriOf(params);
    std::vector<TextChange> changes;
    for (json& change : params.at("contentChanges"))
        changes.push_back(ReadChange(change));
    if (!m_documents.Change(uri, params.at("textDocument").at("version").get<int>(),
                            std::move(changes), now))
        m_log << "varnel-lsp: change to a document that is not open: " << uri << '\n';
}

void LanguageServer::DidClose(const json& params) {
    const std::string& uri = UriOf(params);
    if (!m_documents.Close(uri))
        return;
    m_send(rpc::Notification("textDocument/publishDiagnostics",
                             {{"uri", uri}, {"diagnostics", json::array()}}));
}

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
