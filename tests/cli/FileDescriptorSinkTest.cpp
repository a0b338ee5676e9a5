#include "cli/FileDescriptorSink.h"
#include "cli/StringSink.h"
#include "cli/VerifyCommand.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// What the injected write calls below let through, and how they fail.
struct FakeDisk {
    std::string written;
    int calls = 0;
    std::size_t room = std::string::npos; // bytes until the disk is full
};
FakeDisk g_disk;

// Takes at most three bytes a call and is interrupted by a signal every third call.
ssize_t ShortWrites(int, const void* bytes, std::size_t count) {
    if (++g_disk.calls % 3 == 0) {
        errno = EINTR;
        return -1;
    }
    const std::size_t taken = std::min<std::size_t>(count, 3);
    g_disk.written.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
}

// Takes what fits, then fails as a full disk does.
ssize_t FillingDisk(int, const void* bytes, std::size_t count) {
    ++g_disk.calls;
    const std::size_t taken = std::min(count, g_disk.room - g_disk.written.size());
    if (taken == 0) {
        errno = ENOSPC;
        return -1;
    }
    g_disk.written.append(static_cast<const char*>(bytes), taken);
    return static_cast<ssize_t>(taken);
}

// Pieces of every size around the buffer's, so that text is held back, written through
// and written directly.
std::string WritePieces(TextSink& sink) {
    std::string expected;
    for (std::size_t size : {1, 7, 100, 4095, 4096, 4097, 9000, 3, 12000, 5}) {
        const std::string piece(size, static_cast<char>('a' + size % 26));
        sink << piece;
        expected += piece;
    }
    sink << 42 << ' ' << -7 << '\n' << std::uint32_t{4000000000};
    return expected + "42 -7\n4000000000";
}

} // namespace

TEST(FileDescriptorSink, ShortAndInterruptedWritesLoseNoByte) {
    g_disk = {};
    FileDescriptorSink sink(-1, 4096, &ShortWrites);
    const std::string expected = WritePieces(sink);
    EXPECT_EQ(sink.Flush(), 0);
    EXPECT_EQ(g_disk.written, expected);
}

TEST(FileDescriptorSink, AFullDiskIsReportedAndNothingIsWrittenAfterIt) {
    g_disk = {};
    g_disk.room = 5000;
    {
        FileDescriptorSink sink(-1, 4096, &FillingDisk);
        WritePieces(sink);
        EXPECT_EQ(sink.Flush(), ENOSPC);
        const int calls = g_disk.calls;
        sink << "more";
        EXPECT_EQ(sink.Flush(), ENOSPC);
        EXPECT_EQ(g_disk.calls, calls);
    }
    EXPECT_EQ(g_disk.written.size(), 5000u);
}

TEST(FileDescriptorSink, TheFullDeviceFailsTheFlush) {
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full here";
    {
        FileDescriptorSink sink(fd);
        sink << "Verification of the QUAKE_MAP script was successful!\n";
        EXPECT_EQ(sink.Flush(), ENOSPC);
    }
    ::close(fd);
}

// A report that does not arrive must not pass for a verified script, and the files after it
// are not checked for nobody.
TEST(FileDescriptorSink, AReportThatCannotBeWrittenFailsTheVerifier) {
    const std::string script = std::string(VARNEL_EXAMPLES) + "/base-game.vnl";
    for (std::size_t room : {std::size_t{0}, std::size_t{10}}) {
        g_disk = {};
        g_disk.room = room;
        FileDescriptorSink out(-1, 4096, &FillingDisk);
        StringSink err;
        EXPECT_EQ(RunVerify({script, "/nonexistent/second.vnl"}, out, err), 2) << room;
        EXPECT_EQ(err.Text(), "varnel-verify: cannot write the report: " +
                                  std::string(std::strerror(ENOSPC)) + "\n")
            << room;
    }
}
