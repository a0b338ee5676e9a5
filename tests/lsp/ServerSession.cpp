/*
 * Drives a language server by direct calls, without descriptors or framing. Requests and
 * notifications pass through SendRaw into HandleMessage, and what the server sends is appended to
 * m_sent by the callback given to it. Time is the member m_now, so checks fall due when RunChecks
 * moves it, without sleeping.
 */
#include "tests/lsp/ServerSession.h"

#include <fstream>

ServerSession::ServerSession()
    : m_server([this](const json& message) { m_sent.push_back(message); }, m_log),
      m_now(Clock::time_point{} + std::chrono::hours(1)) {}

// Messages with a method are left out of the result but stay in m_sent, where TakePublished can
// find them. Answers stay there too.
std::vector<nlohmann::json> ServerSession::SendRaw(const std::string& body) {
    const std::size_t before = m_sent.size();
    m_server.HandleMessage(body, m_now);
    std::vector<json> answers;
    for (std::size_t i = before; i < m_sent.size(); ++i)
        if (!m_sent[i].contains("method"))
            answers.push_back(m_sent[i]);
    return answers;
}

nlohmann::json ServerSession::Request(const std::string& method, json params) {
    const int id = m_nextId++;
    const json message = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
    for (const json& answer : SendRaw(message.dump()))
        if (answer["id"] == id)
            return answer;
    return nullptr;
}

void ServerSession::Notify(const std::string& method, json params) {
    SendRaw(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}.dump());
}

void ServerSession::Initialize() {
    Request("initialize", {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", {}}});
    Notify("initialized");
}

void ServerSession::Open(const std::string& uri, const std::string& text, int version) {
    Notify("textDocument/didOpen",
           {{"textDocument",
             {{"uri", uri}, {"languageId", "varnel"}, {"version", version}, {"text", text}}}});
}

// Checks run before publishing, so diagnostics they produce go out in the same call.
void ServerSession::Advance(Clock::duration by) {
    RunChecks(by);
    m_server.PublishDiagnostics();
}

void ServerSession::RunChecks(Clock::duration by) {
    m_now += by;
    m_server.RunDueChecks(m_now);
}

// Both lists keep the order of sending. A second call returns only what was published since the
// first.
std::vector<nlohmann::json> ServerSession::TakePublished() {
    std::vector<json> published;
    std::vector<json> rest;
    for (json& message : m_sent) {
        if (message.value("method", "") == "textDocument/publishDiagnostics")
            published.push_back(std::move(message));
        else
            rest.push_back(std::move(message));
    }
    m_sent = std::move(rest);
    return published;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
