/*
 * Checks which paths a RegularFileReader accepts, and that a refused one hands out no bytes. The
 * tests write real files into the fixture's folder and read them through a FaultyFileSystem, which
 * can misreport a size. Read returns the outcome, while the text and the error land in bytes and
 * reason, which a later read in the same test reuses.
 */
#include "files/RegularFileReader.h"

#include "tests/files/FaultyFileSystem.h"
#include "tests/files/FileTestFolder.h"

#include <sys/stat.h>

namespace {

using Outcome = RegularFileReader::Outcome;

struct RegularFileReaderTest : FileTestFolder {
    FaultyFileSystem files;
    std::string bytes;
    std::string reason;

    Outcome Read(const std::string& path, std::uint64_t maxBytes = 1 << 20) {
        return RegularFileReader(files).Read(path, maxBytes, bytes, reason);
    }
};

// Pipes and devices are refused before a byte is read: a pipe without a writer would block
// and /dev/zero would never end.
TEST_F(RegularFileReaderTest, OnlyRegularFilesAreRead) {
    WriteFile(Path("script.vnl"), "$DefNames [ \"G\" ]\n");
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        Outcome outcome;
    } cases[] = {
        {Path("script.vnl"), Outcome::Read},    {Path("missing.vnl"), Outcome::Missing},
        {folder.string(), Outcome::NotRegular}, {Path("pipe"), Outcome::NotRegular},
        {"/dev/zero", Outcome::NotRegular},     {"/dev/urandom", Outcome::NotRegular},
        {"/dev/null", Outcome::NotRegular},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.path), c.outcome) << c.path;
        // The readable script comes first, so its text is in bytes when the refused paths follow;
        // comparing with an empty string shows that none of it survives.
        EXPECT_EQ(bytes, c.outcome == Outcome::Read ? "$DefNames [ \"G\" ]\n" : "") << c.path;
    }
}

TEST_F(RegularFileReaderTest, FilesBeyondTheLimitOrStillGrowingAreRefused) {
    WriteFile(Path("script.vnl"), "12345");
    // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4.
    EXPECT_EQ(Read(Path("script.vnl"), 5), Outcome::Read);
    EXPECT_EQ(Read(Path("script.vnl"), 4), Outcome::TooLarge);
    files.shrinkReportedSize = 2; // as if 2 bytes arrived after the open
    EXPECT_EQ(Read(Path("script.vnl")), Outcome::Grew);
    EXPECT_EQ(bytes, "");
}

TEST_F(RegularFileReaderTest, EmptyAndUnreadableFiles) {
    WriteFile(Path("empty.vnl"), "");
    EXPECT_EQ(Read(Path("empty.vnl")), Outcome::Read);
    EXPECT_EQ(bytes, "");
    // Permission bits do not stop root, so the skip stands after the empty file's checks, which
    // run for any user.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    WriteFile(Path("locked.vnl"), "x");
    ASSERT_EQ(::chmod(Path("locked.vnl").c_str(), 0), 0);
    EXPECT_EQ(Read(Path("locked.vnl")), Outcome::Failed);
    EXPECT_EQ(reason, "Permission denied");
}

} // namespace
