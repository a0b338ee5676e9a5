/*
 * Runs the format command on real script files and checks its exit code, its output and what
 * becomes of the files; a table at the end covers UnifiedDiff alone. Run passes the arguments to
 * RunFormat with a sink for the result, the err sink and a FaultyFileSystem. The codes seen here
 * are 0 for success, 1 for a script that fails or that --check would change, and 2 for wrong
 * arguments and for files or output that cannot be read or written.
 */
#include "format/FormatCommand.h"
#include "cli/StringSink.h"
#include "format/LineDiff.h"
#include "tests/files/FaultyFileSystem.h"
#include "tests/files/FileTestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kLoose = "$DefNames   [ Q ]\n$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ] { }\n";
const std::string kFormatted = "$DefNames [ Q ]\n$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ]\n{\n}\n";
const std::string kFailing = "$DefNames [ Q ]\n\n$DefEnt [ \"e\" : \"E\" ]   [] : [ Q ] {}\n";

// An output that fails as a closed pipe or a full disk does.
class FailingSink : public TextSink {
public:
    explicit FailingSink(int error) : m_error(error) {}
    // Write returns nothing and drops the text, so the error reaches the command through Flush
    // alone.
    void Write(std::string_view) override {}
    int Flush() override { return m_error; }

private:
    int m_error;
};

class FormatCommandTest : public FileTestFolder {
protected:
    int Run(std::vector<std::string> arguments, TextSink& output) {
        return RunFormat(arguments, output, err, files);
    }
    int Run(std::vector<std::string> arguments) { return Run(std::move(arguments), out); }

    FaultyFileSystem files;
    StringSink out;
    StringSink err;
};

TEST_F(FormatCommandTest, PrintsTheFormattedScriptAndLeavesTheFile) {
    WriteFile(Path("a.vnl"), kLoose);
    EXPECT_EQ(Run({Path("a.vnl")}), 0);
    EXPECT_EQ(out.Text(), kFormatted);
    EXPECT_EQ(ReadFile(Path("a.vnl")), kLoose);
}

TEST_F(FormatCommandTest, InPlaceRewritesOnlyWhatChanges) {
    WriteFile(Path("loose.vnl"), kLoose);
    WriteFile(Path("done.vnl"), kFormatted);
    ::chmod(Path("loose.vnl").c_str(), 0640);
    struct stat before {};
    ::stat(Path("done.vnl").c_str(), &before);

    EXPECT_EQ(Run({"-i", Path("loose.vnl"), Path("done.vnl")}), 0);
    EXPECT_EQ(ReadFile(Path("loose.vnl")), kFormatted);
    EXPECT_EQ(out.Text(), "");
    struct stat after {};
    ::stat(Path("loose.vnl").c_str(), &after);
    EXPECT_EQ(after.st_mode & 0777, 0640u);
    ::stat(Path("done.vnl").c_str(), &after);
    // Saving a file with a single name renames a new file over it, which would change the inode.
    EXPECT_EQ(after.st_ino, before.st_ino); // not written at all
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FormatCommandTest, ScriptThatFailsIsNeverWrittenAndItsErrorNamed) {
    WriteFile(Path("bad.vnl"), kFailing);
    for (const char* mode : {"-i", "--check", "--diff"}) {
        SCOPED_TRACE(mode);
        StringSink output;
        // A fresh sink for each mode, since the message is compared as a whole.
        err = StringSink();
        EXPECT_EQ(Run({mode, Path("bad.vnl")}, output), 1);
        EXPECT_EQ(ReadFile(Path("bad.vnl")), kFailing);
        EXPECT_EQ(output.Text(), "");
        EXPECT_EQ(err.Text(), Path("bad.vnl") +
                                  ":3: not formatted: ERROR ::   Missing divider ':' #1   :: On "
                                  "line 3 (V130)\n");
    }
}

TEST_F(FormatCommandTest, InPlaceUnderWriteFaultsLeavesTheOriginal) {
    using Operation = FaultyFileSystem::Operation;
    for (Operation failing : {Operation::Open, Operation::Write, Operation::Flush, Operation::Close,
                              Operation::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        WriteFile(Path("a.vnl"), kLoose);
        files.failing = failing;
        // The first open and close belong to reading the script, so one of each has to pass before
        // the fault reaches the save; otherwise the command would fail with a read error. Write,
        // flush and rename first occur while saving.
        files.skip = failing == Operation::Open || failing == Operation::Close ? 1 : 0;
        err = StringSink();
        EXPECT_EQ(Run({"-i", Path("a.vnl")}), 2);
        EXPECT_EQ(ReadFile(Path("a.vnl")), kLoose);
        EXPECT_NE(err.Text().find("cannot write " + Path("a.vnl")), std::string::npos)
            << err.Text();
        EXPECT_EQ(EntryCount(), 1u); // no temporary file left
    }
}

TEST_F(FormatCommandTest, CheckListsTheScriptsThatWouldChange) {
    WriteFile(Path("loose.vnl"), kLoose);
    WriteFile(Path("done.vnl"), kFormatted);
    // One script to change is enough for exit code 1, and the one already formatted is not listed.
    EXPECT_EQ(Run({"--check", Path("loose.vnl"), Path("done.vnl")}), 1);
    EXPECT_EQ(out.Text(), Path("loose.vnl") + "\n");
    EXPECT_EQ(ReadFile(Path("loose.vnl")), kLoose);

    StringSink again;
    EXPECT_EQ(Run({"--check", Path("done.vnl")}, again), 0);
    EXPECT_EQ(again.Text(), "");
}

TEST_F(FormatCommandTest, DiffShowsTheChange) {
    WriteFile(Path("a.vnl"), kLoose);
    // Unlike --check, --diff returns 0 though the script would change. The hunk header counts two
    // lines before and four after, as the braces move to lines of their own.
    EXPECT_EQ(Run({"--diff", Path("a.vnl")}), 0);
    EXPECT_EQ(out.Text(), "--- " + Path("a.vnl") + "\n+++ " + Path("a.vnl") +
                              "\n@@ -1,2 +1,4 @@\n-$DefNames   [ Q ]\n"
                              "-$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ] { }\n+$DefNames [ Q ]\n"
                              "+$DefEnt [ \"e\" : \"E\" ] : [] : [ Q ]\n+{\n+}\n");
}

TEST_F(FormatCommandTest, OutputThatCannotBeWrittenFails) {
    WriteFile(Path("a.vnl"), kLoose);
    for (int error : {EPIPE, ENOSPC}) {
        FailingSink broken(error);
        err = StringSink();
        EXPECT_EQ(Run({Path("a.vnl")}, broken), 2);
        EXPECT_NE(err.Text().find("cannot write the output"), std::string::npos);
    }
}

TEST_F(FormatCommandTest, UnreadableFilesAndWrongArgumentsFail) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {"missing file", {"/nonexistent/a.vnl"}, "cannot read /nonexistent/a.vnl"},
        {"a folder", {"/"}, "cannot read /: Is a directory"},
        {"a folder, in place", {"-i", "/"}, "cannot read /: Is a directory"},
        {"a folder, diff", {"--diff", "/"}, "cannot read /: Is a directory"},
        {"a device", {"/dev/zero"}, "cannot read /dev/zero: not a regular file"},
        {"a device, diff", {"--diff", "/dev/zero"}, "cannot read /dev/zero: not a regular file"},
        {"no file", {"-i"}, "no script named"},
        {"two modes", {"-i", "--check", "a.vnl"}, "exclude each other"},
        {"unknown option", {"--fix", "a.vnl"}, "unknown option --fix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        err = StringSink();
        EXPECT_EQ(Run(c.arguments), 2);
        // Only part of the message is compared, which leaves the system's own reason for the
        // missing file open. err was emptied before the run, so an earlier message cannot match.
        EXPECT_NE(err.Text().find(c.says), std::string::npos) << err.Text();
    }
}

TEST(LineDiffTest, HunksAndTheirContext) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
        std::string diff;
    } cases[] = {
        {"equal texts give nothing", "a\nb\n", "a\nb\n", ""},
        {"one changed line in the middle, three lines of context", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         "1\n2\n3\n4\nV\n6\n7\n8\n9\n",
         "--- x\n+++ y\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+V\n 6\n 7\n 8\n"},
        {"changes far apart make two hunks", "a\n1\n2\n3\n4\n5\n6\n7\n8\nb\n",
         "A\n1\n2\n3\n4\n5\n6\n7\n8\nB\n",
         "--- x\n+++ y\n@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -7,4 +7,4 @@\n 6\n 7\n "
         "8\n-b\n+B\n"},
        {"a line added to an empty text", "", "a\n", "--- x\n+++ y\n@@ -0,0 +1,1 @@\n+a\n"},
        {"a lost final line end is marked", "a\n", "a",
         "--- x\n+++ y\n@@ -1,1 +1,1 @@\n-a\n+a\n\\ No newline at end of file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnifiedDiff(c.before, c.after, "x", "y"), c.diff);
    }
}

} // namespace
