// Every format's report of the example scripts, kept as golden files in tests/data/formats/,
// and the same report from several jobs at a time. The verifier runs in the source folder, so
// that the paths in the reports are the repository's own.
//
// VARNEL_UPDATE_GOLDEN=1 in the environment writes the golden files anew from what the verifier
// prints instead of comparing: after a change to the messages or their codes, run the test so,
// then read the differences before committing them.
#include "cli/StringSink.h"
#include "cli/VerifyCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What the reports say about the program, the same wherever it is built or installed.
const ProgramInfo kProgram{"VERSION", "file:///usr/share/doc/varnel/varnel.html"};

const std::vector<std::string> kScripts = {
    "examples/base-game.vnl",
    "examples/with-error.vnl",
    "examples/with-warnings.vnl",
    "tests/data/many-errors.vnl",
};

struct GoldenCase {
    const char* golden; // in tests/data/formats/
    std::vector<std::string> options;
};

const GoldenCase kGoldenCases[] = {
    {"examples.console", {"--all-errors"}},
    {"examples.gnu", {"--all-errors", "--format=gnu"}},
    {"examples.json", {"--all-errors", "--format=json"}},
    {"examples.sarif", {"--all-errors", "--format=sarif"}},
    {"examples.github", {"--all-errors", "--format=github"}},
    {"examples.first-error.gnu", {"--format", "gnu"}},
    {"examples.tree.json", {"--all-errors", "--format=json", "--tree"}},
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the verifier in the source folder.
std::string Verify(std::vector<std::string> arguments) {
    const fs::path before = fs::current_path();
    fs::current_path(VARNEL_SOURCE_DIR);
    StringSink out;
    StringSink err;
    RunVerify(arguments, out, err, kProgram);
    fs::current_path(before);
    EXPECT_EQ(err.Text(), "");
    return out.Text();
}

bool Updating() {
    const char* update = std::getenv("VARNEL_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

class FormatGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(FormatGolden, MatchesTheGoldenFileWithOneJobAndWithThree) {
    const GoldenCase& c = GetParam();
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), kScripts.begin(), kScripts.end());
    const std::string report = Verify(arguments);
    const fs::path golden = fs::path(VARNEL_SOURCE_DIR) / "tests/data/formats" / c.golden;
    if (Updating()) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << report;
        std::cout << "wrote " << golden << "\n";
    }
    EXPECT_EQ(report, ReadText(golden));
    arguments.insert(arguments.begin(), {"-j", "3"});
    EXPECT_EQ(Verify(arguments), report);
}

INSTANTIATE_TEST_SUITE_P(Examples, FormatGolden, testing::ValuesIn(kGoldenCases),
                         [](const auto& info) {
                             std::string name = info.param.golden;
                             for (char& byte : name)
                                 if (byte == '.' || byte == '-')
                                     byte = '_';
                             return name;
                         });

} // namespace
