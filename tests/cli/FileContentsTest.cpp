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

} // namespace
