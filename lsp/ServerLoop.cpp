/*
 * Runs the server over a pair of file descriptors on one thread. Each round waits for input until
 * the next check is due, handles the frames that have arrived, runs the due checks and publishes
 * their results. Replies go out through a callback into the connection, which writes them at once.
 * The loop ends when the input closes or fails, a write fails, or the client asks to exit.
 */
#include "lsp/ServerLoop.h"

#include "lsp/FrameDecoder.h"
#include "posixio/FullIo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ostream>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = LanguageServer::Clock;

constexpr std::size_t kReadSize = std::size_t{1} << 20;

// Milliseconds until `due` for poll(): none means wait for input alone.
int TimeoutUntil(std::optional<Clock::time_point> due) {
    if (!due)
        return -1;
    // Rounding up keeps poll() from waking early: 0.4 ms left becomes 1, where 0 would make the
    // loop spin until the due time. A time already past gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

class Connection {
public:
    Connection(int input, int output, std::ostream& log, Clock::duration settle)
        : m_input(input), m_output(output), m_log(log),
          m_server([this](const nlohmann::json& message) { Send(message); }, log, settle),
          m_buffer(kReadSize) {}

    int Run() {
        while (Serving()) {
            const std::optional<Clock::time_point> due = m_server.NextCheckDue();
            if (WaitForInput(TimeoutUntil(due)))
                ReadAndHandle();
            if (due && Clock::now() >= *due) {
                m_server.RunDueChecks(Clock::now());
                // Takes in whatever arrived during the checks before publishing, so that a
                // document changed meanwhile has its outdated result dropped.
                while (Serving() && WaitForInput(0))
                    ReadAndHandle();
            }
            if (Serving())
                m_server.PublishDiagnostics();
        }
        // A failed write gives status 1 even after a proper shutdown.
        if (m_outputBroken)
            return 1;
        if (!m_server.ExitRequested())
            m_log << "varnel-lsp: the client closed the connection without \"exit\"\n";
        return m_server.ExitStatus();
    }

private:
    bool Serving() const { return m_inputOpen && !m_outputBroken && !m_server.ExitRequested(); }

    bool WaitForInput(int timeout) {
        pollfd descriptor{m_input, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, timeout);
        // A signal that interrupts the wait is no failure: the call returns false and the loop
        // comes round again.
        if (ready < 0 && errno != EINTR) {
            m_log << "varnel-lsp: cannot wait for input: " << std::strerror(errno) << '\n';
            m_inputOpen = false;
        }
        return ready > 0;
    }

    void ReadAndHandle() {
        const posixio::IoResult got = posixio::ReadSome(m_input, m_buffer.data(), m_buffer.size());
        if (got.error == EAGAIN)
            return;
        // Zero bytes without an error means the client closed its end, which stops the loop
        // without a log line here.
        if (got.error != 0 || got.bytes == 0) {
            if (got.error != 0)
                m_log << "varnel-lsp: cannot read input: " << std::strerror(got.error) << '\n';
            m_inputOpen = false;
            return;
        }
        m_decoder.Append(std::string_view(m_buffer.data(), got.bytes));
        // One read may hold several frames or only part of one; the decoder keeps the rest for the
        // next read. Checking Serving() each time leaves frames after an exit or a failed write
        // unhandled.
        while (Serving()) {
            const std::optional<Frame> frame = m_decoder.Next();
            if (!frame)
                break;
            m_server.HandleFrame(*frame, Clock::now());
        }
    }

    void Send(const nlohmann::json& message) {
        // After one failed write later messages are dropped, so the failure is logged once.
        if (m_outputBroken)
            return;
        const posixio::IoResult written =
            posixio::WriteAll(m_output, EncodeFrame(rpc::Serialize(message)));
        if (written.error != 0) {
            m_log << "varnel-lsp: cannot write to the client: " << std::strerror(written.error)
                  << '\n';
            m_outputBroken = true;
        }
    }

    int m_input;
    int m_output;
    std::ostream& m_log;
    LanguageServer m_server;
    FrameDecoder m_decoder;
    std::vector<char> m_buffer;
    bool m_inputOpen = true;
    bool m_outputBroken = false;
};

} // namespace

int RunServerLoop(int input, int output, std::ostream& log, Clock::duration settle) {
    Connection connection(input, output, log, settle);
    return connection.Run();
}
