/*
 * Checks that WriteAll and ReadFull carry on after short or interrupted calls, and that each
 * result pairs the bytes moved with an error number, 0 for none. The first tests pass in a fake
 * system call that plays a list of steps, which makes every turn repeatable. The later ones, with
 * ReadSome added, use real pipes, a bad descriptor and the full device. The last two keep
 * interrupting a blocked read or write with signals while a second thread serves the other end of
 * the pipe.
 */
#include "posixio/FullIo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using posixio::IoResult;

// What one call of a fake system call does: move up to `bytes` bytes, or fail with `error`.
struct Step {
    std::size_t bytes = 0;
    // Any value but 0 makes the call fail, and `bytes` is then ignored.
    int error = 0;
};

// Take(0) is a call that returns 0 without an error, which is not the same as Fail.
Step Take(std::size_t bytes) {
    return {bytes, 0};
}
Step Fail(int error) {
    return {0, error};
}

// Plays its steps one per call; once they run out, every call moves all it may.
class ScriptedCall {
public:
    explicit ScriptedCall(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    // The bytes the next call may move, or -1 with errno set.
    ssize_t Next(std::size_t asked) {
        ++m_calls;
        // Lets a case list only its unusual calls: after Take(3), Take(1) and Take(7), a fourth
        // call moves the remaining 9 of 20 bytes.
        if (m_next == m_steps.size())
            return static_cast<ssize_t>(asked);
        const Step step = m_steps[m_next++];
        if (step.error != 0) {
            // Like a real system call, errno is set on failure alone.
            errno = step.error;
            return -1;
        }
        // Never reports more than was asked for, as a real call would not.
        return static_cast<ssize_t>(std::min(step.bytes, asked));
    }
    int Calls() const { return m_calls; }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_calls = 0;
};

struct TransferCase {
    const char* name;
    std::vector<Step> steps;
    std::size_t size;          // bytes asked for; the input holds kInput
    std::size_t expectedBytes; // bytes the helper says it moved
    int expectedError;
};

// Twenty different characters, so a lost, repeated or swapped byte shows in the comparison.
const std::string kInput = "0123456789abcdefghij";

TEST(FullIo, WriteAllGoesOnUntilDoneOrTheSystemSaysWhyNot) {
    // The full-disk row returns 0 after 4 bytes without setting an error, and WriteAll has to
    // supply ENOSPC itself and not loop for ever. The last row holds a failure that would surface
    // if any call were made for an empty input.
    const TransferCase cases[] = {
        {"short writes go on with the rest", {Take(3), Take(1), Take(7)}, 20, 20, 0},
        {"interrupted writes are tried again", {Fail(EINTR), Take(2), Fail(EINTR)}, 20, 20, 0},
        {"an error stops it, counting what went out", {Take(5), Fail(ENOSPC)}, 20, 5, ENOSPC},
        {"a closed pipe is reported as such", {Fail(EPIPE)}, 20, 0, EPIPE},
        {"no progress and no reason is a full disk", {Take(4), Take(0)}, 20, 4, ENOSPC},
        {"nothing to write makes no call", {Fail(EIO)}, 0, 0, 0},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCall call(c.steps);
        std::string written;
        const IoResult result =
            posixio::WriteAll(7, std::string_view(kInput).substr(0, c.size),
                              [&](int fd, const void* bytes, std::size_t size) {
                                  EXPECT_EQ(fd, 7);
                                  const ssize_t taken = call.Next(size);
                                  // A result of -1 must not reach append, where it would turn into
                                  // a huge size.
                                  if (taken > 0)
                                      written.append(static_cast<const char*>(bytes),
                                                     static_cast<std::size_t>(taken));
                                  return taken;
                              });
        EXPECT_EQ(result.bytes, c.expectedBytes);
        EXPECT_EQ(result.error, c.expectedError);
        EXPECT_EQ(written, kInput.substr(0, c.expectedBytes)) << "bytes lost or repeated";
        if (c.size == 0) {
            EXPECT_EQ(call.Calls(), 0);
        }
    }
}

TEST(FullIo, ReadFullGoesOnUntilDoneTheEndOrAnError) {
    // In the row asking for 30 bytes, the calls give 6, then the remaining 14, then 0. That 0 is
    // the end of the input, so the result is 20 bytes and no error.
    const TransferCase cases[] = {
        {"short reads go on with the rest", {Take(3), Take(1), Take(7)}, 20, 20, 0},
        {"interrupted reads are tried again", {Fail(EINTR), Take(2), Fail(EINTR)}, 20, 20, 0},
        {"the end of the input comes before the size", {Take(6)}, 30, 20, 0},
        {"an error stops it, counting what came", {Take(5), Fail(EIO)}, 20, 5, EIO},
        {"an error before any byte", {Fail(EISDIR)}, 20, 0, EISDIR},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCall call(c.steps);
        std::size_t offset = 0;
        std::string into(c.size, '-');
        const IoResult result = posixio::ReadFull(
            7, into.data(), into.size(), [&](int, void* buffer, std::size_t size) {
                // Never offers more than is left of the input; at its end this asks for 0 bytes
                // and so returns 0, as read does at the end of a file.
                const ssize_t given = call.Next(std::min(size, kInput.size() - offset));
                if (given > 0) {
                    kInput.copy(static_cast<char*>(buffer), static_cast<std::size_t>(given),
                                offset);
                    offset += static_cast<std::size_t>(given);
                }
                return given;
            });
        EXPECT_EQ(result.bytes, c.expectedBytes);
        EXPECT_EQ(result.error, c.expectedError);
        // Compares just the bytes reported as read; behind them the buffer still holds its filler.
        EXPECT_EQ(into.substr(0, result.bytes), kInput.substr(0, c.expectedBytes));
    }
}

// Both ends of a pipe, closed when the test is done with them.
struct Pipe {
    int ends[2] = {-1, -1};
    // A constructor cannot use ASSERT, which returns from the function, so a failure is only
    // recorded here.
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        CloseWriteEnd();
        ::close(ends[0]);
    }
    int ReadEnd() const { return ends[0]; }
    int WriteEnd() const { return ends[1]; }
    void CloseWriteEnd() {
        if (ends[1] >= 0)
            ::close(ends[1]);
        // Marks the end as closed, so the destructor does not close the number again after it may
        // have been given to another file.
        ends[1] = -1;
    }
};

TEST(FullIo, TheEndOfAPipeEndsTheRead) {
    Pipe pipe;
    ASSERT_EQ(::write(pipe.WriteEnd(), "abc", 3), 3);
    // A reader sees the end of a pipe only when no write end is open; with this one open the read
    // would wait for more.
    pipe.CloseWriteEnd();
    char buffer[10] = {};
    IoResult result = posixio::ReadFull(pipe.ReadEnd(), buffer, sizeof buffer);
    EXPECT_EQ(result.bytes, 3u);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // Reading again at the end gives 0 bytes and no error once more.
    result = posixio::ReadSome(pipe.ReadEnd(), buffer, sizeof buffer);
    EXPECT_EQ(result.bytes, 0u);
    EXPECT_EQ(result.error, 0);
}

TEST(FullIo, ABadDescriptorIsReported) {
    char buffer[4];
    for (const IoResult& result :
         {posixio::ReadSome(-1, buffer, sizeof buffer),
          posixio::ReadFull(-1, buffer, sizeof buffer), posixio::WriteAll(-1, "text")}) {
        EXPECT_EQ(result.bytes, 0u);
        EXPECT_EQ(result.error, EBADF);
    }
}

TEST(FullIo, TheFullDeviceFailsTheWrite) {
    // Writes to this Linux device fail with ENOSPC, which gives a real full disk without filling
    // one.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full here";
    const IoResult result = posixio::WriteAll(fd, "bytes that find no room");
    ::close(fd);
    EXPECT_EQ(result.bytes, 0u);
    EXPECT_EQ(result.error, ENOSPC);
}

// A pipe that cannot wait takes what fits and refuses the rest: the count says exactly how
// much went in.
TEST(FullIo, AShortWriteIntoAFullPipeCountsWhatWentIn) {
    Pipe pipe;
    // Applies to the write end: a full pipe now fails with EAGAIN where it would otherwise block
    // this single thread for ever.
    ASSERT_EQ(::fcntl(pipe.WriteEnd(), F_SETFL, O_NONBLOCK), 0);
    const int capacity = ::fcntl(pipe.WriteEnd(), F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    // Three times what the pipe holds, so the write cannot finish whatever the capacity is.
    std::string bytes(static_cast<std::size_t>(capacity) * 3, '\0');
    // 251 does not divide the powers of two in which pipes hold data, so a lost block shifts the
    // pattern: 4096 bytes move it by 80.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(at % 251);

    const IoResult result = posixio::WriteAll(pipe.WriteEnd(), bytes);
    EXPECT_EQ(result.error, EAGAIN);
    ASSERT_EQ(result.bytes, static_cast<std::size_t>(capacity));
    std::string arrived(bytes.size(), '\0');
    const IoResult read = posixio::ReadSome(pipe.ReadEnd(), arrived.data(), arrived.size());
    EXPECT_EQ(read.bytes, result.bytes);
    EXPECT_EQ(arrived.substr(0, read.bytes), bytes.substr(0, result.bytes));
}

// A signal handler is given no pointer to a test's objects, so the count has to be global, and
// atomic because other threads read it.
std::atomic<int> g_signals{0};
std::atomic<bool> g_interrupting{false};

void CountSignal(int) {
    ++g_signals;
}

// Sends SIGUSR1 to the thread that makes it, about every millisecond, until it is destroyed.
// The handler is installed without SA_RESTART, so that a read or write that is waiting
// returns early: with EINTR, or with the bytes it had moved.
class Interrupter {
public:
    // The signals go to the constructing thread, so create this on the thread that will make the
    // blocking call.
    Interrupter() : m_target(::pthread_self()) {
        struct sigaction action {};
        action.sa_handler = CountSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGUSR1, &action, &m_previous);
        // Both are set before the thread starts, so the count begins at zero and AwaitSignals
        // finds the flag already up.
        g_signals = 0;
        g_interrupting = true;
        m_thread = std::thread([this] {
            while (!m_stop) {
                ::pthread_kill(m_target, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~Interrupter() {
        m_stop = true;
        // The sender must have ended before the previous handler returns: a late SIGUSR1 under the
        // default action would end the process.
        m_thread.join();
        g_interrupting = false;
        ::sigaction(SIGUSR1, &m_previous, nullptr);
    }

    // Lets the other side of a pipe wait until the blocked call was interrupted many times,
    // or gave up: a call that returned early must fail its test, not hang it.
    static void AwaitSignals(int count) {
        while (g_signals < count && g_interrupting)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    pthread_t m_target;
    struct sigaction m_previous {};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(FullIo, SignalsDoNotCutAReadShort) {
    Pipe pipe;
    // Declared outside the block because it is joined after the Interrupter is gone. By then
    // g_interrupting is false, so a writer still waiting for signals is let go.
    std::thread writer;
    IoResult result;
    char buffer[5] = {};
    {
        Interrupter interrupter;
        writer = std::thread([&pipe] {
            Interrupter::AwaitSignals(20); // the reader waits on an empty pipe meanwhile
            EXPECT_EQ(::write(pipe.WriteEnd(), "he", 2), 2);
            // The next twenty signals strike when the reader may already hold 2 of its 5 bytes, so
            // it has to resume in the middle of the buffer.
            Interrupter::AwaitSignals(40);
            EXPECT_EQ(::write(pipe.WriteEnd(), "llo", 3), 3);
        });
        result = posixio::ReadFull(pipe.ReadEnd(), buffer, sizeof buffer);
    }
    writer.join();
    EXPECT_EQ(result.error, 0);
    ASSERT_EQ(result.bytes, sizeof buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "hello");
}

TEST(FullIo, SignalsDoNotCutAWriteShort) {
    Pipe pipe;
    // 4 MiB is far more than a pipe holds by default, so the writer has to block until the reader
    // starts.
    std::string bytes(std::size_t{4} << 20, '\0');
    for (std::size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(at % 253);
    std::string arrived;
    std::thread reader;
    IoResult result;
    {
        Interrupter interrupter;
        reader = std::thread([&] {
            Interrupter::AwaitSignals(20); // the writer waits on a full pipe meanwhile
            char buffer[65536];
            for (;;) {
                const IoResult got = posixio::ReadSome(pipe.ReadEnd(), buffer, sizeof buffer);
                // Zero bytes is the end of the pipe, reached when the write end is closed and
                // everything is drained.
                if (got.bytes == 0)
                    break;
                arrived.append(buffer, got.bytes);
            }
        });
        result = posixio::WriteAll(pipe.WriteEnd(), bytes);
        // Has to come before the join, since the reader's loop ends only when the write end is
        // closed.
        pipe.CloseWriteEnd();
    }
    reader.join();
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.bytes, bytes.size());
    // Compared inside EXPECT_TRUE so that a failure prints two sizes and not megabytes of data.
    EXPECT_TRUE(arrived == bytes) << arrived.size() << " of " << bytes.size() << " bytes arrived";
}

} // namespace
