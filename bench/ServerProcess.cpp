/*
 * Runs a server program as a child process and exchanges framed JSON messages with it over two
 * pipes. The constructor wires the pipes to the child's standard input and output, Send and
 * SendFramed write to one, and WaitFor reads the other through m_decoder, which keeps its bytes
 * between calls. Reads and writes block, and a failed one throws.
 */
#include "bench/ServerProcess.h"

#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void WriteAll(int fd, std::string_view bytes) {
    // A pipe may take only part of a long message, so the rest is offered again until nothing is
    // left.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0)
            throw std::runtime_error("cannot write to varnel-lsp");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

ServerProcess::ServerProcess(const std::string& program) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0)
        throw std::runtime_error("cannot make pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // The child must not keep the parent's ends: holding the write end of its own input, it would
    // never see that input close.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    const int failed =
        ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, arguments, environ);
    // The child has its own copies by now. Were output[1] left open here, the read in WaitFor
    // would not report the end of the output after the server exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    m_toServer = input[1];
    m_fromServer = output[0];
    if (failed)
        throw std::runtime_error("cannot start " + program);
}

ServerProcess::~ServerProcess() {
    // Send can throw, and an exception must not leave a destructor.
    try {
        Send({{"jsonrpc", "2.0"}, {"id", "bench-shutdown"}, {"method", "shutdown"}});
        Send({{"jsonrpc", "2.0"}, {"method", "exit"}});
    } catch (const std::exception&) {
        // the server is gone already; closing its input below is all there is to do
    }
    ::close(m_toServer);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    ::close(m_fromServer); // after the server has written its last answer
}

void ServerProcess::Send(const nlohmann::json& message) {
    SendFramed(EncodeFrame(message.dump()));
}

void ServerProcess::SendFramed(std::string_view frame) {
    WriteAll(m_toServer, frame);
}

nlohmann::json ServerProcess::WaitFor(const std::string& method) {
    char buffer[1 << 16];
    for (;;) {
        // Frames already received are used up before the next read, which could otherwise block
        // although the message is here. Messages with another method, or with none, are dropped;
        // frames after the match stay in the decoder for the next call.
        while (auto frame = m_decoder.Next()) {
            nlohmann::json message = nlohmann::json::parse(frame->content);
            if (message.value("method", "") == method)
                return message;
        }
        const ssize_t got = ::read(m_fromServer, buffer, sizeof buffer);
        if (got <= 0)
            throw std::runtime_error("varnel-lsp ended");
        m_decoder.Append(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}
