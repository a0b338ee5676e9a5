#include "cli/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <unistd.h>

namespace {

// Another program may cut a file short while it is being read. The mapped pages past the
// new end then fault; the read must survive that and say so.
TEST(FileContents, AFileCutShortWhileItIsReadIsReported) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("varnel-shrink-" + std::to_string(::getpid())))
            .string();
    std::ofstream(path, std::ios::binary) << std::string(1 << 20, 'x');
    FileContents file;
    std::string reason;
    ASSERT_TRUE(file.Load(path, reason)) << reason;
    EXPECT_FALSE(file.Shrank());
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    const std::string_view bytes = file.Bytes();
    const long sum = std::accumulate(bytes.begin(), bytes.end(), 0L);
    EXPECT_LT(sum, static_cast<long>(bytes.size()) * 'x');
    EXPECT_TRUE(file.Shrank());
    std::filesystem::remove(path);
}

// The pages let go of are read from the file again when they are needed after all.
TEST(FileContents, BytesLetGoOfReadAsTheFileAgain) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("varnel-let-go-" + std::to_string(::getpid())))
            .string();
    std::string content(3 * 4096 + 100, '\0');
    for (std::size_t at = 0; at < content.size(); ++at)
        content[at] = static_cast<char>('a' + at % 26);
    std::ofstream(path, std::ios::binary) << content;
    FileContents file;
    std::string reason;
    ASSERT_TRUE(file.Load(path, reason)) << reason;
    ASSERT_EQ(file.Bytes(), content);
    for (const std::size_t offset : {std::size_t{5000}, std::size_t{100}, content.size() + 1}) {
        file.LetGoBefore(offset);
        EXPECT_EQ(file.Bytes(), content) << "after letting go before " << offset;
    }
    EXPECT_FALSE(file.Shrank());
    std::filesystem::remove(path);
}

} // namespace
