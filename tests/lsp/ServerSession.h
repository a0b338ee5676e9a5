#pragma once

#include "lsp/LanguageServer.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

// A language server driven by a test: messages go in as JSON, everything it sends is kept,
// and the clock only moves when the test says so.
class ServerSession {
public:
    using Clock = LanguageServer::Clock;
    using json = nlohmann::json;

    ServerSession();

    // Sends `body` as it is, and returns what the server sent in answer.
    std::vector<json> SendRaw(const std::string& body);
    // Sends a request and returns its answer (null when there was none).
    json Request(const std::string& method, json params = json::object());
    void Notify(const std::string& method, json params = json::object());

    // initialize and initialized, as every client starts.
    void Initialize();
    void Open(const std::string& uri, const std::string& text, int version = 1);
    // Moves the clock, runs the checks that are due and publishes their diagnostics.
    void Advance(Clock::duration by);
    // Moves the clock and runs the checks that are due, without publishing.
    void RunChecks(Clock::duration by);

    // The publishDiagnostics notifications sent so far, taken out of the record.
    std::vector<json> TakePublished();

    LanguageServer& Server() { return m_server; }
    std::string Log() const { return m_log.str(); }

private:
    std::vector<json> m_sent;
    std::ostringstream m_log;
    LanguageServer m_server;
    Clock::time_point m_now;
    int m_nextId = 1;
};

inline const std::string kUri = "file:///work/script.vnl";

std::string ReadFile(const std::string& path);
