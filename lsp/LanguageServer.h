#pragma once

#include "lsp/FrameDecoder.h"
#include "lsp/JsonRpc.h"
#include "lsp/OpenDocuments.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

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

    bool ExitRequested() const { return m_bExitRequested; }
    // 0 after shutdown then exit; 1 when the client leaves without a shutdown.
    int ExitStatus() const { return m_bShutdownRequested ? 0 : 1; }

private:
    void HandleRequest(const nlohmann::json& id, const std::string& method,
                       const nlohmann::json& params);
    // Notifications take their parameters apart: a document's text is moved, not copied.
    void HandleNotification(const std::string& method, nlohmann::json& params,
                            Clock::time_point now);
    nlohmann::json Answer(const std::string& method, const nlohmann::json& params);
    nlohmann::json Initialize();

    void DidOpen(nlohmann::json& params, Clock::time_point now);
    void DidChange(nlohmann::json& params, Clock::time_point now);
    void DidClose(const nlohmann::json& params);

    std::shared_ptr<const CheckedDocument> CheckedDocumentOf(const nlohmann::json& params);
    void SendError(const nlohmann::json& id, rpc::ErrorCode code, std::string_view message);

    Send m_send;
    std::ostream& m_log;
    OpenDocuments m_documents;
    bool m_bInitialized = false;
    bool m_bShutdownRequested = false;
    bool m_bExitRequested = false;
};
