#pragma once

#include "lsp/FrameDecoder.h"
#include "lsp/JsonRpc.h"
#include "lsp/OpenDocuments.h"
#include "lsp/SemanticTokens.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The protocol's side of the server: it takes the client's messages one by one, keeps the
// open documents, answers requests and sends the diagnostics of finished checks. It does
// no input or output of its own: messages go out through `send`, log lines to `log`, and
// the time comes in with each call, so that it runs the same under a test as over stdio.
class LanguageServer {
public:
    using Clock = std::chrono::steady_clock;
    using Send = std::function<void(const nlohmann::json& message)>;

    // How long a document must stay unchanged before it is checked.
    static constexpr Clock::duration kSettleTime = std::chrono::milliseconds(200);

    LanguageServer(Send send, std::ostream& log, Clock::duration settle = kSettleTime);

    void HandleFrame(const Frame& frame, Clock::time_point now);
    void HandleMessage(std::string_view body, Clock::time_point now);

    std::optional<Clock::time_point> NextCheckDue() const { return m_documents.NextCheckDue(); }
    void RunDueChecks(Clock::time_point now) { m_documents.RunDueChecks(now); }
    // Sends the diagnostics of the checks that have finished and are still current.
    void PublishDiagnostics();

    bool ExitRequested() const { return m_exitRequested; }
    // 0 after shutdown then exit; 1 when the client leaves without a shutdown.
    int ExitStatus() const { return m_shutdownRequested ? 0 : 1; }

private:
    using Answer = nlohmann::json (LanguageServer::*)(const nlohmann::json& params);
    // Notifications take their parameters apart: a document's text is moved, not copied.
    using Notified = void (LanguageServer::*)(nlohmann::json& params, Clock::time_point now);

    // A method the server serves, with its handler (a request is answered, a notification
    // is not), and what `initialize` announces for it: the JSON pointer of its capability
    // and the value there. Capabilities come from this table alone, so that the server
    // announces exactly what it serves.
    struct Method {
        std::string_view name;
        Answer answer = nullptr;
        Notified notified = nullptr;
        std::string_view capability = {};
        nlohmann::json announced = nullptr;
    };
    static const std::vector<Method>& Methods();
    static const Method* FindMethod(std::string_view name);

    void HandleRequest(const nlohmann::json& id, const std::string& method,
                       const nlohmann::json& params);
    void HandleNotification(const std::string& method, nlohmann::json& params,
                            Clock::time_point now);

    nlohmann::json Initialize(const nlohmann::json& params);
    nlohmann::json Shutdown(const nlohmann::json& params);
    nlohmann::json AnswerDocumentSymbol(const nlohmann::json& params);
    nlohmann::json AnswerDefinition(const nlohmann::json& params);
    nlohmann::json AnswerHover(const nlohmann::json& params);
    nlohmann::json AnswerCompletion(const nlohmann::json& params);
    nlohmann::json AnswerFoldingRange(const nlohmann::json& params);
    nlohmann::json AnswerFormatting(const nlohmann::json& params);
    nlohmann::json AnswerRangeFormatting(const nlohmann::json& params);
    nlohmann::json AnswerReferences(const nlohmann::json& params);
    nlohmann::json AnswerDocumentHighlight(const nlohmann::json& params);
    nlohmann::json AnswerPrepareRename(const nlohmann::json& params);
    nlohmann::json AnswerRename(const nlohmann::json& params);
    nlohmann::json AnswerCodeAction(const nlohmann::json& params);
    nlohmann::json AnswerSemanticTokens(const nlohmann::json& params);
    nlohmann::json AnswerSemanticTokensDelta(const nlohmann::json& params);
    nlohmann::json AnswerWorkspaceSymbol(const nlohmann::json& params);

    void DidOpen(nlohmann::json& params, Clock::time_point now);
    void DidChange(nlohmann::json& params, Clock::time_point now);
    void DidClose(nlohmann::json& params, Clock::time_point now);
    void Ignore(nlohmann::json& params, Clock::time_point now);

    std::shared_ptr<const CheckedDocument> CheckedDocumentOf(const nlohmann::json& params);
    std::shared_ptr<const TextSnapshot> CurrentTextOf(const nlohmann::json& params);
    void SendError(const nlohmann::json& id, rpc::ErrorCode code, std::string_view message);

    Send m_send;
    std::ostream& m_log;
    OpenDocuments m_documents;
    SemanticTokensResults m_semanticTokens;
    bool m_initialized = false;
    bool m_shutdownRequested = false;
    bool m_exitRequested = false;
};
