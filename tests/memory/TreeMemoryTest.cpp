#include "memory/TreeMemory.h"

#include "language/ScriptCheck.h"
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// A script of `classes` classes in a binary tree, with a warning now and then: a class given
// twice.
std::string BinaryTreeScript(int classes) {
    std::string script = "$DefNames [ \"GAME\" ]\n";
    for (int i = 0; i < classes; ++i) {
        const std::string base = i == 0 ? "[]" : "[ \"c" + std::to_string((i - 1) / 2) + "\" ]";
        const std::string statement = "$DefEnt [ \"c" + std::to_string(i) +
                                      "\" : NULL : @VIRTUAL ] : " + base + " : [ GAME ] {}\n";
        script += statement;
        if (i % 1000 == 999)
            script += statement; // refused: the base has a class of that name
    }
    return script;
}

// The editor checks on a worker thread and drops the tree on the window's thread: a large
// script's tree, in memory of its own, comes out as it does from the default heap.
TEST(TreeMemory, ALargeScriptChecksInMemoryOfItsOwnAcrossThreads) {
    const std::string script = BinaryTreeScript(30000);
    ASSERT_GE(script.size(), kLargeScript);
    const std::string expected = CheckOutcomeText(CheckScript(script));

    CheckOptions options;
    options.memory = TreeMemoryFor(script.size());
    ASSERT_NE(options.memory, nullptr);
    CheckResult result;
    std::thread worker([&] { result = CheckScript(script, options); });
    worker.join();
    EXPECT_EQ(CheckOutcomeText(result), expected);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.diagnostics.size(), 30u);
    EXPECT_EQ(result.ClassCount(), 30000);
    result = {}; // the tree and its memory go here, on this thread
}

} // namespace
