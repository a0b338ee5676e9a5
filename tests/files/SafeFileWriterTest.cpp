/*
 * Saves scripts through a SafeFileWriter and checks what is on disk afterwards, both when a step
 * fails and when the target is a link or has an owner and mode to keep. Save runs the writer over
 * a FaultyFileSystem, whose settings choose the failing operation, how many calls pass first, the
 * error and the largest write. A temporary file beside the target is renamed over it, but a target
 * with several hard links is copied over instead. The full-disk test mounts a TinyTmpfs, which
 * needs root.
 */
#include "files/SafeFileWriter.h"

#include "tests/files/FaultyFileSystem.h"
#include "tests/files/FileTestFolder.h"
#include "tests/files/TinyTmpfs.h"

#include <cstring>
#include <sys/stat.h>

namespace {

using Operation = FaultyFileSystem::Operation;

struct SafeFileWriterTest : FileTestFolder {
    FaultyFileSystem files;
    std::string reason;

    bool Save(const std::string& path, const std::string& bytes) {
        return SafeFileWriter(files).Write(path, bytes, reason);
    }
};

const std::string kOld = "$DefNames [ \"OLD\" ]\n";
// 20001 bytes, so that a write limit of 4096 needs five writes: four full ones and one of 3617.
const std::string kNew = std::string(20000, 'n') + "\n";

TEST_F(SafeFileWriterTest, EveryFailureLeavesTheOldFileAndSaysWhy) {
    const struct {
        const char* name;
        Operation operation;
        int skip;
        int error;
        std::size_t largestWrite;
    } cases[] = {
        {"first write", Operation::Write, 0, ENOSPC, SIZE_MAX},
        {"a later write", Operation::Write, 2, EDQUOT, 4096},
        {"the flush", Operation::Flush, 0, EIO, SIZE_MAX},
        {"the close", Operation::Close, 0, EIO, SIZE_MAX},
        {"the rename", Operation::Rename, 0, EXDEV, SIZE_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("script.vnl");
        WriteFile(path, kOld);
        // All four settings are assigned for each case, so none carries over from the case before.
        // With skip 2 and 4096 bytes a write, the third write fails when 8192 bytes are already in
        // the temporary file.
        files.failing = c.operation;
        files.skip = c.skip;
        files.error = c.error;
        files.largestWrite = c.largestWrite;
        EXPECT_FALSE(Save(path, kNew));
        EXPECT_EQ(reason, std::strerror(c.error));
        EXPECT_EQ(ReadFile(path), kOld);
        EXPECT_EQ(EntryCount(), 1u) << "a temporary file was left behind";
    }
}

TEST_F(SafeFileWriterTest, ShortWritesStillWriteEveryByte) {
    const std::string path = Path("script.vnl");
    WriteFile(path, kOld);
    // 20001 bytes at 3 a write take 6667 writes, and each has to continue where the last one
    // stopped.
    files.largestWrite = 3;
    ASSERT_TRUE(Save(path, kNew)) << reason;
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileWriterTest, NewFilesAreCreatedAndPermissionsKept) {
    ASSERT_TRUE(Save(Path("new.vnl"), kNew)) << reason;
    EXPECT_EQ(ReadFile(Path("new.vnl")), kNew);

    const std::string path = Path("private.vnl");
    WriteFile(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(Save(path, kNew)) << reason;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SafeFileWriterTest, OwnerAndGroupAreKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to someone else";
    const std::string path = Path("theirs.vnl");
    WriteFile(path, kOld);
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_TRUE(Save(path, kNew)) << reason;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
}

TEST_F(SafeFileWriterTest, HardLinksKeepSharingTheFile) {
    const std::string path = Path("script.vnl");
    const std::string other = Path("other-name.vnl");
    WriteFile(path, kOld + kOld + kOld); // longer than the new text: the rest must go
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // 60 bytes shrink to 28 in the same file; if it were not cut, 32 old bytes would follow the
    // new text.
    ASSERT_TRUE(Save(path, kOld + "// more\n")) << reason;
    EXPECT_EQ(ReadFile(other), kOld + "// more\n");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode with two links shows that the file was overwritten in place; a rename would
    // have given this name a new file and left the other name with the old text.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(EntryCount(), 2u);
}

// The temporary file is complete before the original is touched; when copying over the
// original fails, the user is told where the complete text is.
TEST_F(SafeFileWriterTest, FailedCopyOverAHardLinkKeepsTheCompleteText) {
    const std::string path = Path("script.vnl");
    WriteFile(path, kOld);
    ASSERT_EQ(::link(path.c_str(), Path("other-name.vnl").c_str()), 0);
    files.failing = Operation::Write;
    files.skip = 1; // the temporary file takes its bytes in one write; the copy fails
    EXPECT_FALSE(Save(path, kNew));
    const std::size_t kept = reason.find(folder.string() + "/.script.vnl.");
    ASSERT_NE(kept, std::string::npos) << reason;
    EXPECT_EQ(reason.substr(0, std::strlen(std::strerror(ENOSPC))), std::strerror(ENOSPC));
    // The message ends with one character after the path, which the length leaves out so that the
    // path can be opened.
    const std::string keptPath = reason.substr(kept, reason.size() - kept - 1);
    EXPECT_EQ(ReadFile(keptPath), kNew);
}

TEST_F(SafeFileWriterTest, SymbolicLinksStayLinksToTheSavedFile) {
    const std::string path = Path("real.vnl");
    const std::string link = Path("link.vnl");
    WriteFile(path, kOld);
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(Save(link, kNew)) << reason;
    EXPECT_EQ(ReadFile(path), kNew);
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and report the regular file.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(SafeFileWriterTest, FullDiskKeepsTheOldFile) {
    const struct {
        const char* name;
        std::size_t oldSize;
        std::size_t newSize;
        std::size_t freeBytes;
    } cases[] = {
        {"small script, disk full", 1400, 1500, 0},
        {"12 KB script, 8 KB free", 12 * 1024, 12 * 1024 + 10, 8 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TinyTmpfs disk;
        if (const std::string why = disk.Mount("64k"); !why.empty())
            GTEST_SKIP() << why;
        const std::string path = disk.Path("script.vnl");
        const std::string old(c.oldSize, 'o');
        WriteFile(path, old);
        // The script is written before the disk is filled, as it would not fit afterwards. With
        // 4096-byte pages the second case has two pages free while 12298 bytes need four, so the
        // save runs out partway.
        disk.FillLeaving(c.freeBytes);
        EXPECT_FALSE(Save(path, std::string(c.newSize, 'n')));
        EXPECT_EQ(reason, std::strerror(ENOSPC));
        EXPECT_EQ(ReadFile(path), old);
    }
}

} // namespace
