/*
 * Runs the command inside the test process through RunVerify, with string sinks in place of the
 * console streams, and checks exit status, output and complaints. Scripts that a test writes go
 * into a folder which the VerifyCommand fixture makes for that test and removes after it; kValid
 * is the good script that tests use whole or extend. The reading of arguments is tested apart,
 * through ParseArguments and without files. One test forks, because the memory limit it sets must
 * not reach the tests that run after it.
 */
#include "cli/VerifyCommand.h"
#include "cli/StringSink.h"
#include "cli/VerifyArguments.h"
#include "generator/ScaleScript.h"
#include "generator/ScriptGenerator.h"
#include "language/Messages.h"
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What one run leaves behind: the exit status and the full text of both sinks, kept apart so that
// a test can tell results from complaints.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Each call gets fresh sinks, so a second run in the same test starts with no text from the first.
// RunVerify's fourth argument is left out here; VersionNamesTheProgram calls RunVerify itself to
// pass it.
Result Verify(std::vector<std::string> arguments) {
    StringSink out;
    StringSink err;
    const int status = RunVerify(arguments, out, err);
    return {status, out.Text(), err.Text()};
}

// Read in binary, since the caller compares whole outputs. A file that cannot be opened gives an
// empty string, not an error, so a comparison with it fails unless the output is empty too.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class VerifyCommand : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests of this fixture do not meet in
        // one folder even when they run at the same time in separate processes.
        dir_ = fs::temp_directory_path() /
               ("varnel-verify-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that died does not make this fail: create_directories accepts one
        // that exists.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary, closed at the end of its statement, so the bytes are in the file
    // before the path is returned. A second call with the same name replaces the content. Binary
    // mode keeps CR LF and high bytes as given.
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
    // The 34 equals the number of words between white space in kValid: 4 on the first line and 15
    // on each of the other two, with [] and {} as one word each. A change to kValid changes it
    // here and in the other tests that expect this report.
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
    // The empty script alone would give status 1; the two paths that cannot be read raise it to 2.
    const Result result = Verify({ok, missing, empty, folder});
    EXPECT_EQ(result.status, 2);
    // With several files each checked one gets a header with its path. A path that cannot be
    // opened gets no header, only its line in the other sink, and the files after it are still
    // checked.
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
    // No one opens the pipe for writing, so a plain blocking open for reading would hang this test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // /dev/null would read as empty at once, yet it must be refused like the endless devices: the
    // kind of file decides, not its content. An empty regular file is a different case, with
    // status 1 and a line in the output.
    for (const std::string& path :
         {pipe, std::string("/dev/zero"), std::string("/dev/urandom"), std::string("/dev/null")}) {
        const Result result = Verify({path});
        EXPECT_EQ(result.status, 2) << path;
        EXPECT_EQ(result.out, "") << path;
        EXPECT_EQ(result.err, "varnel-verify: cannot open " + path + ": not a regular file\n");
    }
}

// A file that opens but fails to read is reported, not checked: /proc/self/mem is a regular file
// whose first page cannot be read.
TEST_F(VerifyCommand, AReadErrorIsReportedInsteadOfAResult) {
    // Without a readable /proc there is no file at hand that opens and then fails, so the test is
    // skipped, not failed.
    if (::access("/proc/self/mem", R_OK) != 0)
        GTEST_SKIP() << "no /proc/self/mem here";
    const Result result = Verify({"/proc/self/mem"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The wording is "cannot read", not "cannot open": the failure comes after the file was
    // opened. Nothing may reach the output by then.
    EXPECT_EQ(result.err, "varnel-verify: cannot read /proc/self/mem: Input/output error\n");
}

// The rule behind the table: 0 when every script is good, 1 when one has errors or is empty, 2
// when the arguments are wrong or a file cannot be read. The highest status wins, so a bad script
// together with a nonexistent one gives 2. Help and version give 0 without a file.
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
        {{"--all-errors", ok}, 0},
        {{"--all-errors", ok, bad}, 1},
        {{"--all-errors", bad, "/nonexistent/x.vnl"}, 2},
        {{"--all-errors"}, 2},
        {{"--format=json", bad}, 1},
        {{"--format=sarif", ok, "/nonexistent/x.vnl"}, 2},
        {{"--format=github", empty}, 1},
        {{"--format=xml", ok}, 2},
        {{"--tree", "--format=gnu", ok}, 2},
        {{"-j", "4", ok, bad}, 1},
        {{"-j0", ok}, 2},
        {{"--version"}, 0},
    };
    // The cases have no names, so a failure prints the arguments to show which one it was.
    for (const auto& c : cases)
        EXPECT_EQ(Verify(c.arguments).status, c.status) << testing::PrintToString(c.arguments);
}

// Address-space limits leave no room for a sanitizer's shadow memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC defines __SANITIZE_ADDRESS__, while Clang is asked through __has_feature. The question has
// an #if of its own because a preprocessor without __has_feature could not parse it, even behind a
// defined() in the same condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The address space this process has mapped, in bytes.
std::size_t MappedBytes() {
    // The line looks like "VmSize:    5000 kB". substr(7) drops the label, stoul skips the blanks
    // and stops before the unit, and the factor turns kilobytes into bytes: 5000 gives 5,120,000.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoul(line.substr(7)) * 1024;
    // Reached where /proc/self/status cannot be read or has no such line.
    return 0;
}

// A script whose tree does not fit in memory gets a message and exit status 2, and the
// next script is still checked. The check runs in a child process whose address space is
// limited to what it has, the script's mapping and a few megabytes.
TEST_F(VerifyCommand, AScriptWhoseTreeDoesNotFitGetsAMessageAndTheNextOneIsChecked) {
    if (kSanitized)
        GTEST_SKIP() << "address-space limits break the sanitizer's shadow memory";
    std::string deep =
        "$DefNames [ \"G\" ]\n$DefEnt [ \"c0\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";
    // Each class names the one before it as its base, c1 on c0, c2 on c1 and so on, which makes a
    // single chain of 250,000 classes. The loop starts at 1 because c0, the only one without a
    // base, is already in the text.
    for (int level = 1; level < 250000; ++level)
        deep += "$DefEnt [ \"c" + std::to_string(level) + "\" : NULL : @VIRTUAL ] : [ \"c" +
                std::to_string(level - 1) + "\" ] : [ G ] {}\n";
    const std::string big = Write("big.vnl", deep);
    const std::string ok = Write("ok.vnl", kValid);

    // The child's memory is its own after the fork, so its result has to come back through a pipe.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Measured in the child after the fork, so all it inherited, the script's string included,
        // is already counted. What is added is the script's size once more, for reading the file,
        // and 8 << 20 = 8,388,608 bytes. That leaves about 33 bytes for each of the 250,000
        // classes, too little for the tree.
        const rlim_t limit = MappedBytes() + deep.size() + (std::size_t{8} << 20);
        const struct rlimit space { limit, limit };
        ::setrlimit(RLIMIT_AS, &space);
        const Result result = Verify({big, ok});
        // Status, complaints and output in one text, with a line end after each of the first two.
        // As the complaints end with a line end of their own, the expected text has an empty line
        // before the output.
        const std::string report =
            std::to_string(result.status) + "\n" + result.err + "\n" + result.out;
        // The result is named only to quiet warnings about an ignored write; a short report fails
        // the comparison in the parent. The child leaves through _exit, so that it neither goes on
        // with the parent's tests nor runs its exit handlers or flushes its copied stream buffers.
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own writing end by now; with it open, the loop below would never
    // see the end of the pipe. Reading comes before waitpid because a child with more to say than
    // the pipe holds would block in write while the parent waited for it.
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal, as after an uncaught exception, fails here, and the message
    // shows whatever it managed to report.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died: " << report;
    // Unlike a file that cannot be opened, the big script does get its header, with nothing below
    // it; the complaint goes to the other sink.
    EXPECT_EQ(report, "2\n"
                      "varnel-verify: cannot check " +
                          big +
                          ": not enough memory\n"
                          "\n"
                          "==> " +
                          big +
                          " <==\n"
                          "==> " +
                          ok +
                          " <==\n"
                          "Verification of the QUAKE_MAP script was successful!\n"
                          "Base Class Entities : 1\n"
                          "Entities : 1\n"
                          "Symbols parsed : 34\n");
}

TEST_F(VerifyCommand, UsageGoesToStderrOnMistakesAndStdoutOnHelp) {
    const Result wrong = Verify({});
    EXPECT_EQ(wrong.out, "");
    // The complaint comes first and the usage text follows it. A request for help prints the same
    // usage text, but with no complaint and to the output.
    EXPECT_EQ(wrong.err, "varnel-verify: no file to verify\n" + std::string(kVerifyUsage));
    const Result help = Verify({"--help"});
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out, kVerifyUsage);
}

TEST_F(VerifyCommand, BytesAreReadUnchanged) {
    // CR LF line ends number like LF ones; a stray high byte separates words.
    const std::string crlf = Write("crlf.vnl", "$DefNames [ \"G\" ]\r\n\r\nbad\xE9word\r\n");
    EXPECT_EQ(Verify({crlf}).out, "ERROR ::   \"bad\" - Unrecognized identifier   :: On line 3\n");
}

// Whole-script outputs, kept beside their inputs: NAME.vnl gives NAME.out with --tree, and
// NAME.all-errors.out, where there is one, with --all-errors --tree.
TEST_F(VerifyCommand, GoldenOutputs) {
    int compared = 0;
    int comparedAllErrors = 0;
    // The iterator gives the files in no fixed order, which does no harm since each one is run and
    // compared by itself.
    for (const auto& entry : fs::directory_iterator(VARNEL_TEST_DATA)) {
        if (entry.path().extension() != ".vnl")
            continue;
        fs::path expected = entry.path();
        // Only the last extension is replaced, each time: a.vnl becomes a.out here, and a.out
        // becomes a.all-errors.out below.
        expected.replace_extension(".out");
        const Result result = Verify({"--tree", entry.path().string()});
        // The .out file is required, as an absent one reads as empty text; the one for all errors
        // is optional and is looked for first.
        EXPECT_EQ(result.out, ReadText(expected)) << entry.path();
        ++compared;
        expected.replace_extension(".all-errors.out");
        if (fs::exists(expected)) {
            const Result all = Verify({"--all-errors", "--tree", entry.path().string()});
            EXPECT_EQ(all.out, ReadText(expected)) << entry.path();
            ++comparedAllErrors;
        }
    }
    // Without these two counts a wrong or empty data folder would pass, having compared nothing.
    EXPECT_GT(compared, 0);
    EXPECT_GT(comparedAllErrors, 0);
}

// Every statement's errors and warnings in the console's wording, the report only when there
// is no error, and the exit status of the check that stops.
TEST_F(VerifyCommand, AllErrorsReportsEveryStatement) {
    const std::string path = Write(
        "errors.vnl", "oops\n" + kValid + "$DefEnt [ \"e\" : \"E\" ] : oops : [ QUAKE_MAP ] {}\n" +
                          "$DefEnt [ \"e\" : \"E\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n");
    const Result all = Verify({"--all-errors", path});
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.out, "ERROR ::   \"oops\" - Unrecognized identifier   :: On line 1\n"
                       "ERROR ::   Missing '[' #2   :: On line 5\n"
                       "WARNING ::   \"E\" - Duplicate smart name   :: On line 6\n");
    const Result first = Verify({path});
    EXPECT_EQ(first.out, "ERROR ::   \"oops\" - Unrecognized identifier   :: On line 1\n");

    const Result valid = Verify({"--all-errors", Write("ok.vnl", kValid)});
    EXPECT_EQ(valid.status, 0);
    // For a script without errors the option changes nothing in the output.
    EXPECT_EQ(valid.out, Verify({Write("ok.vnl", kValid)}).out);
}

// A script longer than the verifier's window, with more errors than the limit: the last line
// says where the check stopped.
TEST_F(VerifyCommand, AllErrorsStopsAtTheLimit) {
    std::string script;
    // Each line lacks its '[' and so gives one error. The 80 letters of comment only add length:
    // the 1500 lines come to 148,890 bytes.
    for (int i = 0; i < 1500; ++i)
        script += "$DefNames x" + std::to_string(i) + " // " + std::string(80, 'c') + "\n";
    const Result result = Verify({"--all-errors", Write("many.vnl", script)});
    EXPECT_EQ(result.status, 1);
    const std::string error = "ERROR ::   Missing '['   :: On line ";
    EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1), error + "1\n");
    EXPECT_EQ(result.out.substr(result.out.rfind(error)),
              error + "1000\n"
                      "ERROR ::   Stopped after 1000 errors; the rest of the script was not checked"
                      "   :: On line 1001\n");
}

// One command line with the request it must give and the complaint that goes with it, empty where
// the arguments are right.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    VerifyRequest request;
    std::string complaint;
};

// gtest finds this by the argument's type and uses it in failure messages; otherwise it would
// print the struct's raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << c.name;
}

// The names become test names below, so they must differ from each other. Numbers are digits only,
// which refuses "+5" as well as "x" and "0". The limit on --tree holds whichever option comes
// first, and help wins over a version asked for before it.
const ArgumentCase kArgumentCases[] = {
    {"files only", {"a.vnl", "-", "b.vnl"}, VerifyRequest::Verify, ""},
    {"format after =", {"--format=sarif", "a.vnl"}, VerifyRequest::Verify, ""},
    {"format as the next argument", {"--format", "github", "a.vnl"}, VerifyRequest::Verify, ""},
    {"unknown format",
     {"--format=xml", "a.vnl"},
     VerifyRequest::Wrong,
     "unknown format 'xml' (console, gnu, json, sarif or github)"},
    {"format without a value",
     {"a.vnl", "--format"},
     VerifyRequest::Wrong,
     "--format needs a value"},
    {"jobs three ways", {"-j", "2", "-j3", "--jobs=4", "a.vnl"}, VerifyRequest::Verify, ""},
    {"jobs not a number",
     {"-j", "x", "a.vnl"},
     VerifyRequest::Wrong,
     "--jobs needs a whole number from 1 up, not 'x'"},
    {"jobs zero",
     {"--jobs=0", "a.vnl"},
     VerifyRequest::Wrong,
     "--jobs needs a whole number from 1 up, not '0'"},
    {"max errors", {"--all-errors", "--max-errors=5", "a.vnl"}, VerifyRequest::Verify, ""},
    {"max errors with a sign",
     {"--max-errors=+5", "a.vnl"},
     VerifyRequest::Wrong,
     "--max-errors needs a whole number from 1 up, not '+5'"},
    {"tree with json", {"--tree", "--format=json", "a.vnl"}, VerifyRequest::Verify, ""},
    {"tree with sarif",
     {"--format=sarif", "--tree", "a.vnl"},
     VerifyRequest::Wrong,
     "--tree works with --format=console and --format=json only"},
    {"unknown option",
     {"--formats=json", "a.vnl"},
     VerifyRequest::Wrong,
     "unknown option --formats=json"},
    {"option after -- is a file", {"--", "--format=json"}, VerifyRequest::Verify, ""},
    {"no file", {"--all-errors"}, VerifyRequest::Wrong, "no file to verify"},
    {"version needs no file", {"--version"}, VerifyRequest::Version, ""},
    {"help before version", {"--version", "--help"}, VerifyRequest::Help, ""},
};

class Arguments : public testing::TestWithParam<ArgumentCase> {};

// Checks only the request and the complaint; what ends up in the options is the matter of
// ValuesReachTheOptions.
TEST_P(Arguments, AreReadOrComplainedAbout) {
    const ArgumentCase& c = GetParam();
    VerifyOptions options;
    std::string complaint;
    EXPECT_EQ(ParseArguments(c.arguments, options, complaint), c.request);
    EXPECT_EQ(complaint, c.complaint);
}

// VerifyCommand is only the prefix of these tests' names here and brings no temporary folder with
// it. gtest takes letters, digits and underscores in a parameter's name, so the spaced names of
// the table go through TestName.
INSTANTIATE_TEST_SUITE_P(VerifyCommand, Arguments, testing::ValuesIn(kArgumentCases),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(VerifyArguments, ValuesReachTheOptions) {
    VerifyOptions options;
    std::string complaint;
    // Mixes the three ways to give a value: as the next argument, joined to the short option and
    // after '='. Behind "--" even a name that starts with a dash is a file. ASSERT, since the
    // options mean nothing after a failed parse.
    ASSERT_EQ(ParseArguments(
                  {"--format", "sarif", "-j3", "--all-errors", "--max-errors=7", "--", "-x.vnl"},
                  options, complaint),
              VerifyRequest::Verify);
    EXPECT_EQ(options.format, ReportFormat::Sarif);
    EXPECT_EQ(options.jobs, 3u);
    EXPECT_TRUE(options.allErrors);
    EXPECT_EQ(options.errorLimit, 7u);
    EXPECT_EQ(options.files, std::vector<std::string>{"-x.vnl"});
}

TEST_F(VerifyCommand, VersionNamesTheProgram) {
    StringSink out;
    StringSink err;
    EXPECT_EQ(RunVerify({"--version"}, out, err, {"4.5.6", "file:///guide.html"}), 0);
    // Only the first of the two strings passed in appears in the line.
    EXPECT_EQ(out.Text(), "varnel-verify 4.5.6\n");
    EXPECT_EQ(err.Text(), "");
}

TEST_F(VerifyCommand, MaxErrorsLiftsTheLimitOfAllErrors) {
    std::string script;
    for (int i = 0; i < 1500; ++i)
        script += "$DefNames x\n";
    const std::string path = Write("many.vnl", script);
    // The limit equals the number of errors, and reaching it on the last line is not exceeding it:
    // 1500 lines come out and no notice that the check stopped.
    const Result result = Verify({"--all-errors", "--max-errors=1500", "--format=gnu", path});
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1500);
    EXPECT_EQ(result.out.find("Stopped after"), std::string::npos);
    const Result limited = Verify({"--all-errors", "--max-errors=2", "--format=gnu", path});
    const std::string missing =
        ": error: Missing '[' [" + std::string(msg::Of(msg::NamesMissingOpen).code) + "]\n";
    EXPECT_EQ(limited.out, path + ":1:11" + missing + path + ":2:11" + missing + path +
                               ":3: error: " + msg::ErrorLimitReached(2) + " [" +
                               std::string(msg::Of(msg::ErrorLimit).code) + "]\n");
}

// Files of very different sizes, the largest first, so that the small ones behind it are
// checked long before it: the report still comes in the files' order, whatever the format, and
// so do the complaints about files that cannot be read.
TEST_F(VerifyCommand, JobsKeepTheOrderOfTheFiles) {
    // 4 << 20 is 4,194,304 bytes, against a few lines at most in each of the others.
    std::vector<std::string> files = {
        Write("large.vnl", GenerateCommonScript(std::size_t{4} << 20))};
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 4) {
        case 0: files.push_back(Write("ok" + n + ".vnl", kValid)); break;
        case 1: files.push_back(Write("bad" + n + ".vnl", kValid + "oops" + n + "\n")); break;
        case 2: files.push_back(Write("empty" + n + ".vnl", "")); break;
        case 3: files.push_back((dir_ / ("missing" + n + ".vnl")).string()); break;
        }
    }
    for (const char* format : {"console", "gnu", "json", "sarif", "github"}) {
        std::vector<std::string> arguments = {"--all-errors", std::string("--format=") + format};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const Result oneJob = Verify(arguments);
        // Put in front of the options already there, so the two runs differ in nothing but the
        // number of jobs.
        arguments.insert(arguments.begin(), "-j4");
        // The order in which jobs finish varies from run to run, so one matching run would prove
        // little. The status is 2 in each format because of the paths without a file.
        for (int run = 0; run < 3; ++run) {
            const Result fourJobs = Verify(arguments);
            EXPECT_EQ(fourJobs.out, oneJob.out) << format;
            EXPECT_EQ(fourJobs.err, oneJob.err) << format;
            EXPECT_EQ(fourJobs.status, 2) << format;
        }
    }
}
