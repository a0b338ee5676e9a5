#pragma once

#include "lsp/FrameDecoder.h"

#include <nlohmann/json.hpp>

#include <string>
#include <sys/types.h>

// A varnel-lsp process with pipes to its standard input and output, for timing the server
// as a client sees it. It is shut down and exits cleanly when the object goes.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& program);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void Send(const nlohmann::json& message);
    // Sends a message that is framed already, so that timing leaves out the encoding.
    void SendFramed(std::string_view frame);
    // Reads messages until one has `method`; returns it.
    nlohmann::json WaitFor(const std::string& method);

private:
    pid_t m_pid = -1;
    int m_toServer = -1;
    int m_fromServer = -1;
    FrameDecoder m_decoder;
};
