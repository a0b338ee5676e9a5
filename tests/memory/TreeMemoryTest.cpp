#include "memory/TreeMemory.h"

#include "generator/ScaleScript.h"
#include "language/ScriptCheck.h"
#include "tests/language/ParseHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// The kernel's flags for the mapping that holds `address` ("hg": marked for huge pages), or ""
// when no mapping holds it.
std::string MappingFlags(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > 20)
            inside = wanted >= begin && wanted < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line + " ";
    }
    return "";
}

bool MarkedForHugePages(const void* address) {
    return MappingFlags(address).find(" hg ") != std::string::npos;
}

struct Block {
    char* bytes;
    std::size_t size;
};

// Every block lies in memory marked for huge pages and keeps its own bytes: blocks of 2 MB and
// more in aligned mappings of their own, which go when the block is freed, smaller ones packed
// into chunks.
TEST(TreeMemory, BlocksOfEverySizeLieInHugePagesApart) {
    TreeMemory memory;
    const std::vector<std::size_t> sizes{1,
                                         4096,
                                         TreeMemory::kHugeBlock - 1,
                                         TreeMemory::kHugeBlock,
                                         24,
                                         TreeMemory::kHugeBlock + 1,
                                         9 * kMegabyte,
                                         700 * 1024};
    std::vector<Block> blocks;
    for (const std::size_t size : sizes)
        blocks.push_back({static_cast<char*>(memory.allocate(size, 8)), size});
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i].bytes, static_cast<int>(i + 1), blocks[i].size);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        for (std::size_t at = 0; at < block.size; at += 4096)
            ASSERT_EQ(block.bytes[at], static_cast<char>(i + 1)) << block.size << " at " << at;
        ASSERT_EQ(block.bytes[block.size - 1], static_cast<char>(i + 1)) << block.size;
        EXPECT_TRUE(MarkedForHugePages(block.bytes)) << block.size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % 8, 0u) << block.size;
        if (block.size >= TreeMemory::kHugeBlock) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % (2 * kMegabyte), 0u);
        }
    }
    for (const Block& block : blocks)
        memory.deallocate(block.bytes, block.size, 8);
    EXPECT_EQ(MappingFlags(blocks[6].bytes), "") << "a large block is unmapped when freed";
}

// The last small block handed out makes room again when it is freed; an earlier one does not.
TEST(TreeMemory, TheLastSmallBlockFreedIsHandedOutAgain) {
    TreeMemory memory;
    void* const first = memory.allocate(1000, 8);
    void* const second = memory.allocate(1000, 8);
    memory.deallocate(second, 1000, 8);
    EXPECT_EQ(memory.allocate(1000, 8), second);
    memory.deallocate(first, 1000, 8);
    EXPECT_NE(memory.allocate(1000, 8), first);
}

TEST(TreeMemory, OnlyScriptsWhoseTreeFillsManyPagesGetIt) {
    EXPECT_EQ(TreeMemoryFor(0), nullptr);
    EXPECT_EQ(TreeMemoryFor(100 * 1024), nullptr);
    EXPECT_NE(TreeMemoryFor(kMegabyte), nullptr);
}

// The verifier checks with this memory; a script whose tree has blocks of several megabytes,
// checked on one thread and dropped on another, comes out as it does from the heap.
TEST(TreeMemory, ALargeTreeChecksAsOnTheHeap) {
    const std::string script = GenerateScaleScript(ScaleShape::Siblings, 200'000).text;
    const std::string expected = CheckOutcomeText(CheckScript(script));
    CheckOptions options;
    options.memory = TreeMemoryFor(script.size());
    ASSERT_NE(options.memory, nullptr);
    CheckResult result;
    std::thread worker([&] { result = CheckScript(script, options); });
    worker.join();
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(CheckOutcomeText(result), expected);
    result = {}; // the tree and its memory go here, on this thread
}

} // namespace
