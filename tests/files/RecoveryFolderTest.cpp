/*
 * Exercises a RecoveryFolder on a real temporary folder, with FaultyFileSystem beneath it to make
 * chosen operations fail. Several RecoveryFolder objects on the same path stand for several
 * running programs, and destroying one stands for its end. Copies are written under the names one
 * object gives out, then claimed, adopted or released by another.
 */
#include "files/RecoveryFolder.h"

#include "tests/files/FaultyFileSystem.h"
#include "tests/files/FileTestFolder.h"

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

using Operation = FaultyFileSystem::Operation;

// The file system is a member of the fixture, so it outlives the folder objects that the test
// bodies create on it.
struct RecoveryFolderTest : FileTestFolder {
    FaultyFileSystem files;
    std::string reason;

    // Three levels below the test's folder, none of which exist at first, so Open has to make
    // them.
    std::string Recovery() const { return Path("state/varnel/recovery"); }
    // A Varnel's folder, opened as a Varnel opens it at its start.
    std::unique_ptr<RecoveryFolder> Start() {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing.
        auto recovery = std::make_unique<RecoveryFolder>(files, Recovery());
        EXPECT_TRUE(recovery->Open(reason)) << reason;
        return recovery;
    }
    static RecoveryCopy Copy(const std::string& path, const std::string& bytes) {
        RecoveryCopy copy;
        copy.path = path;
        copy.bytes = bytes;
        // The length of the text doubles as the time, so a test sets the age of a copy by its
        // content: "1" is taken at 1 and "two" at 3.
        copy.takenAtMs = static_cast<std::int64_t>(bytes.size());
        return copy;
    }
    static std::vector<std::string> Paths(const std::vector<RecoveryFolder::Orphan>& orphans) {
        std::vector<std::string> paths;
        for (const auto& orphan : orphans)
            paths.push_back(orphan.copy.path);
        return paths;
    }
};

TEST_F(RecoveryFolderTest, TheFolderAndItsCopiesAreTheUsersAlone) {
    auto varnel = Start();
    const std::string name = varnel->NewCopyName();
    ASSERT_TRUE(varnel->Write(name, Copy("/a.vnl", "text"), reason)) << reason;
    struct stat info {};
    ASSERT_EQ(::stat(Recovery().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((Recovery() + "/" + name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A Varnel that ended without removing its copies (as a crash does) leaves them to the next
// one; a running Varnel's copies are never offered, and a claimed copy is offered once.
TEST_F(RecoveryFolderTest, OnlyTheCopiesOfEndedVarnelsAreOffered) {
    auto crashed = Start();
    // The later copy is written first, so that the order expected below can come only from the
    // times and not from the order of writing.
    ASSERT_TRUE(crashed->Write(crashed->NewCopyName(), Copy("/long.vnl", "two"), reason));
    ASSERT_TRUE(crashed->Write(crashed->NewCopyName(), Copy("/short.vnl", "1"), reason));
    auto running = Start();
    ASSERT_TRUE(running->Write(running->NewCopyName(), Copy("/running.vnl", "x"), reason));
    EXPECT_TRUE(running->ClaimOrphans().empty()) << "the crashed Varnel still runs";

    // Ends this program's hold on its copies without removing them.
    crashed.reset();
    auto next = Start();
    // The copy of the program that still runs stays out of the list.
    EXPECT_EQ(Paths(next->ClaimOrphans()), (std::vector<std::string>{"/short.vnl", "/long.vnl"}))
        << "oldest first";
    auto another = Start();
    EXPECT_TRUE(another->ClaimOrphans().empty()) << "offered by two Varnels at once";

    next->ReleaseClaims();
    // The first claimer is still alive here, so it is the release and not its end that frees the
    // copies.
    EXPECT_EQ(another->ClaimOrphans().size(), 2u) << "released copies are offered again";
}

TEST_F(RecoveryFolderTest, AnAdoptedCopyBelongsToItsNewVarnel) {
    auto crashed = Start();
    ASSERT_TRUE(crashed->Write(crashed->NewCopyName(), Copy("/a.vnl", "unsaved"), reason));
    // Put together while the object still exists, as the name comes from it.
    const std::string crashedLock = Recovery() + "/" + crashed->Owner() + ".lock";
    crashed.reset();

    auto next = Start();
    const auto orphans = next->ClaimOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    // The result is the copy's new name; an empty one means failure.
    const std::string adopted = next->Adopt(orphans[0].name);
    ASSERT_FALSE(adopted.empty());
    // Adopting took away the only copy of the ended program, so releasing the claim must also
    // remove its lock file. The adopted copy is not released with it.
    next->ReleaseClaims();
    EXPECT_FALSE(std::filesystem::exists(crashedLock)) << "a lock file nothing needs is left";
    EXPECT_EQ(ReadFile(Recovery() + "/" + adopted), Copy("/a.vnl", "unsaved").Serialize());
    EXPECT_TRUE(Start()->ClaimOrphans().empty()) << "the adopting Varnel still runs";
}

TEST_F(RecoveryFolderTest, AFailedWriteKeepsTheCopyBeforeAndSaysWhy) {
    const struct {
        const char* name;
        Operation operation;
        int error;
    } cases[] = {
        {"a full disk", Operation::Write, ENOSPC},
        {"a read-only folder", Operation::Open, EROFS},
        {"a failed flush", Operation::Flush, EIO},
        {"a failed rename", Operation::Rename, EACCES},
    };
    auto varnel = Start();
    const std::string name = varnel->NewCopyName();
    const RecoveryCopy before = Copy("/a.vnl", "before");
    // The good copy has to be in place first, as each failing write below aims at the same name.
    ASSERT_TRUE(varnel->Write(name, before, reason));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.failing = c.operation;
        files.error = c.error;
        // The new text is far longer than the old one, so even a partly replaced file would show
        // in the comparison.
        EXPECT_FALSE(varnel->Write(name, Copy("/a.vnl", std::string(100000, 'n')), reason));
        EXPECT_EQ(reason, std::strerror(c.error));
        // The reset lets the operations work again, also for the object's clean-up at the end of
        // the test.
        files.failing.reset();
        EXPECT_EQ(ReadFile(Recovery() + "/" + name), before.Serialize());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Recovery()),
                                std::filesystem::directory_iterator()),
                  2)
            << "the copy and the lock file, and no temporary file";
    }
}

TEST_F(RecoveryFolderTest, DamagedAndStrangeCopiesAreOfferedAsUnreadable) {
    auto crashed = Start();
    // The name is kept because the three files below are made by hand and must carry it to count
    // as copies of the program that ended.
    const std::string owner = crashed->Owner();
    crashed.reset();
    const std::string cut = Copy("/cut.vnl", "0123456789").Serialize();
    // The content is the last part of the file, so dropping 4 of its 10 bytes leaves "012345"
    // behind a whole header.
    WriteFile(Recovery() + "/" + owner + ".1.copy", cut.substr(0, cut.size() - 4));
    ASSERT_EQ(::mkfifo((Recovery() + "/" + owner + ".2.copy").c_str(), 0600), 0);
    WriteFile(Recovery() + "/" + owner + ".3.copy", "");

    auto next = Start();
    const auto orphans = next->ClaimOrphans(); // a pipe must not stop it
    ASSERT_EQ(orphans.size(), 3u);
    int cutShort = 0;
    int unreadable = 0;
    for (const auto& orphan : orphans) {
        // Adds 1 for each match. Counting by state keeps the test free of the order in which
        // damaged copies are listed.
        cutShort += orphan.copy.state == RecoveryCopy::State::CutShort;
        unreadable += orphan.copy.state == RecoveryCopy::State::Unreadable;
        if (orphan.copy.state == RecoveryCopy::State::CutShort) {
            EXPECT_EQ(orphan.copy.bytes, "012345");
        }
    }
    EXPECT_EQ(cutShort, 1);
    EXPECT_EQ(unreadable, 2);
}

TEST_F(RecoveryFolderTest, AFolderThatCannotBeMadeIsSaid) {
    WriteFile(Path("state"), "a file where the folder should be");
    // Made directly and not through Start, which expects Open to succeed.
    RecoveryFolder recovery(files, Recovery());
    EXPECT_FALSE(recovery.Open(reason));
    // "state" is a file, so no folder can be made below it and the system answers ENOTDIR.
    EXPECT_EQ(reason, std::strerror(ENOTDIR));
}

} // namespace
