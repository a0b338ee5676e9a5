#include "cli/FileSource.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class FileSourceTest : public testing::Test {
protected:
    void SetUp() override {
        path_ = (std::filesystem::temp_directory_path() /
                 ("varnel-source-" + std::to_string(::getpid()) + ".vnl"))
                    .string();
    }
    void TearDown() override { std::filesystem::remove(path_); }

    void WriteFile(const std::string& content) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
    }
    // Reads `file` to its end in pieces of `piece` bytes.
    static std::string ReadAll(FileSource& file, std::size_t piece) {
        std::string bytes;
        std::vector<char> buffer(piece);
        while (const std::size_t got = file.Read(buffer.data(), buffer.size()))
            bytes.append(buffer.data(), got);
        return bytes;
    }

    std::string path_;
};

// Every byte comes back once and in order, whatever the size of the pieces asked for.
TEST_F(FileSourceTest, GivesTheFileBytesInOrder) {
    std::string content(70000, '\0');
    for (std::size_t at = 0; at < content.size(); ++at)
        content[at] = static_cast<char>(at * 7 % 251);
    WriteFile(content);
    for (const std::size_t piece : {1, 4096, 65536, 1 << 20}) {
        FileSource file;
        std::string reason;
        ASSERT_TRUE(file.Open(path_, reason)) << reason;
        EXPECT_EQ(file.Size(), content.size());
        EXPECT_EQ(ReadAll(file, piece), content) << "pieces of " << piece;
        EXPECT_EQ(file.BytesRead(), content.size());
        EXPECT_FALSE(file.Shrank());
        EXPECT_EQ(file.Error(), 0);
    }
}

// Another program may change the file while it is read: the bytes read are those of its size
// when it was opened, and a file cut short below that says so.
TEST_F(FileSourceTest, AFileChangedWhileItIsReadKeepsItsSizeOrIsReportedShort) {
    WriteFile(std::string(100000, 'x'));
    FileSource cut;
    FileSource grown;
    std::string reason;
    ASSERT_TRUE(cut.Open(path_, reason)) << reason;
    ASSERT_TRUE(grown.Open(path_, reason)) << reason;
    char first[1000];
    ASSERT_EQ(cut.Read(first, sizeof first), sizeof first);
    ASSERT_EQ(grown.Read(first, sizeof first), sizeof first);

    std::ofstream(path_, std::ios::binary | std::ios::app) << std::string(5000, 'y');
    EXPECT_EQ(ReadAll(grown, 4096), std::string(99000, 'x'));
    EXPECT_FALSE(grown.Shrank());

    ASSERT_EQ(::truncate(path_.c_str(), 20000), 0);
    EXPECT_EQ(ReadAll(cut, 4096).size(), 19000u);
    EXPECT_TRUE(cut.Shrank());
    EXPECT_EQ(cut.Error(), 0);
}

// A read that fails ends the bytes there and keeps the system's error: /proc/self/mem is a
// regular file of no size whose first page cannot be read.
TEST_F(FileSourceTest, AReadErrorEndsTheBytesAndIsKept) {
    FileSource file;
    std::string reason;
    if (!file.Open("/proc/self/mem", reason))
        GTEST_SKIP() << "no /proc/self/mem here: " << reason;
    char buffer[64];
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(file.Error(), EIO);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

} // namespace
