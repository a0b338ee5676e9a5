// The stdio loop over real file descriptors: exit statuses, bad input, failing output.
#include "lsp/ServerLoop.h"
#include "lsp/FrameDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sstream>
#include <unistd.h>

namespace {

using json = nlohmann::json;

// Takes the message without its "jsonrpc" member and adds it to a copy, so the sessions below
// spell out only what differs between messages.
std::string Framed(const json& message) {
    json full = message;
    full["jsonrpc"] = "2.0";
    return EncodeFrame(full.dump());
}

// Of these two messages only the first has an id, so the pair draws one answer, which is why the
// tests find the answer to initialize at index 0 of what was sent.
const std::string kInitialize =
    Framed({{"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}}) +
    Framed({{"method", "initialized"}, {"params", json::object()}});
const std::string kShutdown = Framed({{"id", 99}, {"method", "shutdown"}});
const std::string kExit = Framed({{"method", "exit"}});

// A file the test can write and read back, and its descriptor.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& contents = "") {
        char path[] = "/tmp/varnel-lsp-loop-XXXXXX";
        // mkstemp replaces the X's in place, so the path has to be a writable array. Once
        // unlinked, the file lives only as long as its descriptor, and nothing is left behind when
        // a test fails.
        m_fd = ::mkstemp(path);
        ::unlink(path);
        // Writing leaves the offset at the end of the file. It is set back to 0 afterwards, or a
        // server reading this descriptor would see the end of input at once.
        EXPECT_EQ(::write(m_fd, contents.data(), contents.size()),
                  static_cast<ssize_t>(contents.size()));
        ::lseek(m_fd, 0, SEEK_SET);
    }
    ~TemporaryFile() { ::close(m_fd); }
    int Fd() const { return m_fd; }
    std::string Contents() const {
        std::string contents;
        char buffer[4096];
        ssize_t got;
        // pread takes its own offset and leaves the descriptor's alone, so the contents can be
        // read from the start although the server's writes moved that offset to the end.
        for (off_t at = 0; (got = ::pread(m_fd, buffer, sizeof buffer, at)) > 0; at += got)
            contents.append(buffer, static_cast<std::size_t>(got));
        return contents;
    }

private:
    int m_fd;
};

// Decodes a complete output. A frame cut short at the end would stay in the decoder, and the check
// for pending bytes turns that into a test failure.
std::vector<json> Messages(const std::string& output) {
    FrameDecoder decoder;
    decoder.Append(output);
    std::vector<json> messages;
    while (auto frame = decoder.Next()) {
        EXPECT_EQ(frame->kind, Frame::Kind::Message);
        messages.push_back(json::parse(frame->content));
    }
    EXPECT_EQ(decoder.PendingBytes(), 0u);
    return messages;
}

struct LoopRun {
    int status;
    std::vector<json> sent;
    std::string log;
};

// Input from a regular file ends right after the last message, so the loop returns even without an
// exit message. The output is read only after that, when nothing writes to it any more.
LoopRun RunWithInput(const std::string& input) {
    TemporaryFile in(input);
    TemporaryFile out;
    std::ostringstream log;
    const int status = RunServerLoop(in.Fd(), out.Fd(), log);
    return {status, Messages(out.Contents()), log.str()};
}

TEST(ServerLoop, ShutdownThenExitEndsWithStatusZero) {
    // The second shutdown, id 100, stands behind exit. If the loop read on, its answer would be a
    // third message.
    const LoopRun run = RunWithInput(kInitialize + kShutdown + kExit +
                                     Framed({{"id", 100}, {"method", "shutdown"}}));
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.sent.size(), 2u) << "nothing is read after exit";
    EXPECT_EQ(run.sent[0]["result"]["serverInfo"]["name"], "varnel-lsp");
    EXPECT_EQ(run.sent[1], (json{{"jsonrpc", "2.0"}, {"id", 99}, {"result", nullptr}}));
}

TEST(ServerLoop, LeavingWithoutShutdownEndsWithStatusOne) {
    // The three runs show that the status depends on shutdown, not on how the input ends: exit
    // without shutdown gives 1, end of input without shutdown gives 1, and end of input after
    // shutdown gives 0.
    EXPECT_EQ(RunWithInput(kInitialize + kExit).status, 1);
    const LoopRun endOfInput = RunWithInput(kInitialize);
    EXPECT_EQ(endOfInput.status, 1);
    EXPECT_NE(endOfInput.log.find("without \"exit\""), std::string::npos);
    EXPECT_EQ(RunWithInput(kInitialize + kShutdown).status, 0) << "input ends after shutdown";
}

TEST(ServerLoop, BadInputIsAnsweredAndServingGoesOn) {
    // The second header announces 500 bytes, but the next frame begins after 24. Request 3 must
    // still be answered, so the decoder has to find that frame inside the announced body. The
    // garbage header draws no answer of its own: the four expected are for the cut body, request
    // 3, the malformed JSON and shutdown.
    const std::string input = kInitialize + "garbage\r\n\r\n" +
                              "Content-Length: 500\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":2," +
                              Framed({{"id", 3}, {"method", "varnel/unknown"}}) +
                              EncodeFrame("{not json") + kShutdown + kExit;
    const LoopRun run = RunWithInput(input);
    EXPECT_EQ(run.status, 0);
    std::vector<json> answers(run.sent.begin() + 1, run.sent.end());
    ASSERT_EQ(answers.size(), 4u) << run.log;
    EXPECT_EQ(answers[0]["error"]["code"], -32700) << "the body that ran into the next header";
    EXPECT_EQ(answers[1]["id"], 3);
    EXPECT_EQ(answers[1]["error"]["code"], -32601);
    EXPECT_EQ(answers[2]["error"]["code"], -32700);
    EXPECT_EQ(answers[3]["id"], 99);
    EXPECT_NE(run.log.find("skipped"), std::string::npos) << run.log;
}

TEST(ServerLoop, UnreadableInputEndsTheServer) {
    // Two ways for input to fail: /dev/null reports its end on the first read, while a directory
    // can be opened but reading it is an error.
    const int empty = ::open("/dev/null", O_RDONLY);
    const int folder = ::open("/tmp", O_RDONLY | O_DIRECTORY);
    // Both runs share this output, so the one check after the loop covers them together.
    TemporaryFile out;
    for (const int input : {empty, folder}) {
        std::ostringstream log;
        EXPECT_EQ(RunServerLoop(input, out.Fd(), log), 1);
        ::close(input);
    }
    EXPECT_EQ(out.Contents(), "");
}

TEST(ServerLoop, FailingOutputEndsTheServerInsteadOfLosingAnswersSilently) {
    // By default, writing to a pipe without a reader would kill the test process. With the signal
    // ignored, the write fails with EPIPE and the loop can report it.
    std::signal(SIGPIPE, SIG_IGN); // as the program does
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]); // the client is gone
    // Opening /dev/full succeeds, but writes to it fail as on a full disk.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    for (const int output : {pipeEnds[1], full}) {
        // This session ends with status 0 when its output works, so the 1 expected below comes
        // from the failed write.
        TemporaryFile in(kInitialize + kShutdown + kExit);
        std::ostringstream log;
        EXPECT_EQ(RunServerLoop(in.Fd(), output, log), 1);
        EXPECT_NE(log.str().find("cannot write"), std::string::npos) << log.str();
        ::close(output);
    }
}

// Reads messages from `fd` until `done` says so; fails after a generous deadline, which
// only a hung server reaches.
std::vector<json> ReadUntil(int fd, const std::function<bool(const json&)>& done) {
    // Kept across reads, because a read may end in the middle of a frame and the next one brings
    // the rest.
    FrameDecoder decoder;
    std::vector<json> messages;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd descriptor{fd, POLLIN, 0};
        // Waiting at most 100 ms at a time lets the loop look at the deadline again even when
        // nothing arrives.
        if (::poll(&descriptor, 1, 100) <= 0)
            continue;
        char buffer[65536];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // End of file or an error leads straight to the failure below instead of waiting out the
        // deadline.
        if (got <= 0)
            break;
        decoder.Append(std::string_view(buffer, static_cast<std::size_t>(got)));
        while (auto frame = decoder.Next()) {
            messages.push_back(json::parse(frame->content));
            if (done(messages.back()))
                return messages;
        }
    }
    ADD_FAILURE() << "the server did not send the expected message";
    return messages;
}

TEST(ServerLoop, DiagnosticsOfTheSettledVersionArriveOverPipes) {
    int toServer[2];
    int fromServer[2];
    ASSERT_EQ(::pipe(toServer), 0);
    ASSERT_EQ(::pipe(fromServer), 0);
    std::ostringstream log;
    // The loop blocks on its input, so it needs a thread of its own. That thread closes the write
    // end when the loop returns, so a server that stops early shows up in ReadUntil as end of
    // file.
    auto server = std::async(std::launch::async, [&] {
        const int status = RunServerLoop(toServer[0], fromServer[1], log);
        ::close(fromServer[1]);
        return status;
    });

    const json document = {
        {"uri", "file:///a.vnl"}, {"languageId", "varnel"}, {"version", 1}, {"text", "oops\n"}};
    const std::string session =
        kInitialize +
        Framed({{"method", "textDocument/didOpen"}, {"params", {{"textDocument", document}}}}) +
        Framed({{"method", "textDocument/didChange"},
                {"params",
                 {{"textDocument", {{"uri", "file:///a.vnl"}, {"version", 2}}},
                  {"contentChanges", json::array({{{"text", "\n\nstill wrong\n"}}})}}}});
    // Opening and change go out in one write, so version 2 is already waiting in the pipe when the
    // server handles version 1.
    ASSERT_EQ(::write(toServer[1], session.data(), session.size()),
              static_cast<ssize_t>(session.size()));

    // Answers carry no method, so the default "" lets the one to initialize pass by.
    const std::vector<json> received = ReadUntil(fromServer[0], [](const json& message) {
        return message.value("method", "") == "textDocument/publishDiagnostics";
    });
    ASSERT_FALSE(received.empty());
    const json& params = received.back()["params"];
    EXPECT_EQ(params["version"], 2) << "version 1 was overtaken before it settled";
    ASSERT_EQ(params["diagnostics"].size(), 1u);
    EXPECT_EQ(params["diagnostics"][0]["range"]["start"]["line"], 2);

    const std::string goodbye = kShutdown + kExit;
    ASSERT_EQ(::write(toServer[1], goodbye.data(), goodbye.size()),
              static_cast<ssize_t>(goodbye.size()));
    // get() waits for the server's thread, so the descriptors it reads are closed only after it is
    // done. The thread has already closed fromServer[1] itself.
    EXPECT_EQ(server.get(), 0) << log.str();
    for (int fd : {toServer[0], toServer[1], fromServer[0]})
        ::close(fd);
}

} // namespace
