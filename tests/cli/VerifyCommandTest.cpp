#include "cli/VerifyCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result Verify(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunVerify(arguments, out, err);
    return {status, out.str(), err.str()};
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class VerifyCommand : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("varnel-verify-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path dir_;
};

const std::string kValid = "$DefNames [ \"QUAKE_MAP\" ]\n"
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ] {}\n"
                           "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n";

} // namespace

TEST_F(VerifyCommand, SuccessPrintsTheReportLines) {
    const Result result = Verify({Write("ok.vnl", kValid)});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Verification of the QUAKE_MAP script was successful!\n"
                          "Base Class Entities : 1\n"
                          "Entities : 1\n"
                          "Symbols parsed : 34\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(VerifyCommand, FailurePrintsOnlyTheConsoleLinesAndTheTreeOnRequest) {
    const Result result =
        Verify({"--tree", Write("bad.vnl", kValid + "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ]\n")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "ERROR ::   Missing divider ':' #2   :: On line 5\n"
                          "[game] QUAKE_MAP (line 1)\n"
                          "  [class] base (line 2)\n"
                          "    [entity] e \"E\" (line 3)\n");
}

TEST_F(VerifyCommand, SeveralFilesWithHeadersEmptyAndUnreadable) {
    const std::string ok = Write("ok.vnl", kValid);
    const std::string empty = Write("empty.vnl", "");
    const std::string missing = (dir_ / "missing.vnl").string();
    const std::string folder = dir_.string();
    const Result result = Verify({ok, missing, empty, folder});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "==> " + ok +
                              " <==\n"
                              "Verification of the QUAKE_MAP script was successful!\n"
                              "Base Class Entities : 1\nEntities : 1\nSymbols parsed : 34\n"
                              "==> " +
                              empty +
                              " <==\n"
                              "The script is empty.\n");
    EXPECT_EQ(result.err, "varnel-verify: cannot open " + missing +
                              ": No such file or directory\n"
                              "varnel-verify: cannot open " +
                              folder + ": Is a directory\n");
}

// A pipe or a device is never waited on or read without end.
TEST_F(VerifyCommand, OnlyRegularFilesAreRead) {
    const std::string pipe = (dir_ / "pipe.vnl").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path :
         {pipe, std::string("/dev/zero"), std::string("/dev/urandom"), std::string("/dev/null")}) {
        const Result result = Verify({path});
        EXPECT_EQ(result.status, 2) << path;
        EXPECT_EQ(result.out, "") << path;
        EXPECT_EQ(result.err, "varnel-verify: cannot open " + path + ": not a regular file\n");
    }
}

TEST_F(VerifyCommand, ExitStatusTable) {
    const std::string ok = Write("ok.vnl", kValid);
    const std::string bad = Write("bad.vnl", "nonsense\n");
    const std::string empty = Write("empty.vnl", "");
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{ok}, 0},
        {{ok, ok}, 0},
        {{ok, bad}, 1},
        {{empty}, 1},
        {{bad, "/nonexistent/x.vnl"}, 2},
        {{}, 2},
        {{"--bogus", ok}, 2},
        {{"--tree"}, 2},
        {{"--", ok}, 0},
        {{"--help"}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Verify(c.arguments).status, c.status) << testing::PrintToString(c.arguments);
}

TEST_F(VerifyCommand, UsageGoesToStderrOnMistakesAndStdoutOnHelp) {
    const Result wrong = Verify({});
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("Usage: varnel-verify [--tree] FILE..."), std::string::npos);
    const Result help = Verify({"--help"});
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Usage: varnel-verify [--tree] FILE..."), std::string::npos);
}

TEST_F(VerifyCommand, BytesAreReadUnchanged) {
    // CR LF line ends number like LF ones; a stray high byte separates words.
    const std::string crlf = Write("crlf.vnl", "$DefNames [ \"G\" ]\r\n\r\nbad\xE9word\r\n");
    EXPECT_EQ(Verify({crlf}).out, "ERROR ::   \"bad\" - Unrecognized identifier   :: On line 3\n");
}

// Whole-script outputs, kept beside their inputs: NAME.vnl gives NAME.out with --tree.
TEST_F(VerifyCommand, GoldenOutputs) {
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(VARNEL_TEST_DATA)) {
        if (entry.path().extension() != ".vnl")
            continue;
        fs::path expected = entry.path();
        expected.replace_extension(".out");
        const Result result = Verify({"--tree", entry.path().string()});
        EXPECT_EQ(result.out, ReadText(expected)) << entry.path();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST_F(VerifyCommand, BundledExamplesVerifyAsTheirCommentsSay) {
    const std::string examples = VARNEL_EXAMPLES;
    EXPECT_EQ(Verify({examples + "/base-game.vnl"}).status, 0);
    const Result warnings = Verify({examples + "/with-warnings.vnl"});
    EXPECT_EQ(warnings.status, 0);
    EXPECT_NE(warnings.out.find("WARNING ::   "), std::string::npos);
    const Result error = Verify({examples + "/with-error.vnl"});
    EXPECT_EQ(error.status, 1);
    EXPECT_EQ(error.out, "ERROR ::   \"yes\" - Unrecognized boolean operand   :: On line 14\n");
}
