#include "memory/HugePageRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Block {
    char* bytes;
    std::size_t size;
};

bool Aligned(const void* pointer, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(pointer) % alignment == 0;
}

// Fills every block with its own byte and checks afterwards that no other block wrote over it.
void ExpectSeparate(const std::vector<Block>& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i].bytes, static_cast<int>(i + 1), blocks[i].size);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t at = 0; at < blocks[i].size; at += 512)
            ASSERT_EQ(blocks[i].bytes[at], static_cast<char>(i + 1)) << "block " << i;
}

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// The kernel's flags for the mapping that holds `address` ("hg": marked for huge pages, "nh":
// marked against them), or "" when no mapping holds it.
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
            return line;
    }
    return "";
}

bool HasFlag(const std::string& flags, const std::string& flag) {
    return (flags + " ").find(" " + flag + " ") != std::string::npos;
}

} // namespace

TEST(HugePageRegion, SmallRequestsStayInTheFirstPieceAlignedAndApart) {
    HugePageRegion region(HugePageRegion::StretchFor(0));
    std::vector<Block> blocks;
    const std::size_t alignments[] = {1, 4, 8, 64};
    for (int round = 0; round < 40; ++round) {
        const std::size_t alignment = alignments[round % 4];
        const std::size_t size = 17 + 97 * static_cast<std::size_t>(round);
        char* const bytes = static_cast<char*>(region.allocate(size, alignment));
        EXPECT_TRUE(Aligned(bytes, alignment)) << "round " << round;
        blocks.push_back({bytes, size});
    }
    EXPECT_FALSE(region.UsesStretch());
    ExpectSeparate(blocks);
}

TEST(HugePageRegion, WithoutAFirstPieceEvenTheFirstSmallRequestComesFromTheStretch) {
    HugePageRegion region(HugePageRegion::StretchFor(0), 0);
    std::vector<Block> blocks;
    for (const std::size_t size : {std::size_t{24}, std::size_t{4096}, 300 * std::size_t{1024}}) {
        char* const bytes = static_cast<char*>(region.allocate(size, 64));
        EXPECT_TRUE(Aligned(bytes, 64));
        EXPECT_TRUE(region.UsesStretch()) << size;
        blocks.push_back({bytes, size});
    }
    ExpectSeparate(blocks);
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        region.deallocate(block->bytes, block->size, 64);
}

TEST(HugePageRegion, RequestsBeyondTheFirstPieceComeFromTheStretchOrTheirOwnMapping) {
    HugePageRegion region(4 * kMegabyte);
    std::vector<Block> blocks;
    // Too big for the first piece from the start; then more than the stretch holds.
    for (const std::size_t size :
         {300 * std::size_t{1024}, 3 * kMegabyte, 5 * kMegabyte, std::size_t{64}, 2 * kMegabyte}) {
        char* const bytes = static_cast<char*>(region.allocate(size, 64));
        EXPECT_TRUE(Aligned(bytes, 64));
        blocks.push_back({bytes, size});
    }
    EXPECT_TRUE(region.UsesStretch());
    ExpectSeparate(blocks);
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        region.deallocate(block->bytes, block->size, 64);
}

// A tree no larger than its script would leave most of a last huge page unused: behind its
// huge part the stretch is in ordinary pages, and still one stretch.
TEST(HugePageRegion, TheStretchEndsInOrdinaryPagesBehindItsHugePart) {
    HugePageRegion region(8 * kMegabyte, 0, 3 * kMegabyte); // rounded up to two huge pages
    char* const bytes = static_cast<char*>(region.allocate(7 * kMegabyte, 64));
    std::memset(bytes, 1, 7 * kMegabyte);
    const std::string huge = MappingFlags(bytes + 3 * kMegabyte);
    const std::string ordinary = MappingFlags(bytes + 4 * kMegabyte);
    EXPECT_TRUE(HasFlag(huge, "hg")) << huge;
    EXPECT_TRUE(HasFlag(ordinary, "nh")) << ordinary;
    EXPECT_FALSE(HasFlag(ordinary, "hg")) << ordinary;
    ExpectSeparate({{bytes, 7 * kMegabyte}});
    region.deallocate(bytes, 7 * kMegabyte, 64);
}

// The region for a script's tree has huge pages only where the tree may fill whole ones: a
// script of 1.5 MB, whose tree cannot fill one, gets ordinary pages throughout, and one of
// 5 MB gets huge pages at the start of its stretch.
TEST(HugePageRegion, OnlyATreeThatMayFillAHugePageGetsHugePages) {
    for (const auto& [scriptBytes, expectHuge] :
         {std::pair{kMegabyte * 3 / 2, false}, std::pair{5 * kMegabyte, true}}) {
        const auto region = HugePageRegion::ForScript(scriptBytes);
        char* const bytes = static_cast<char*>(region->allocate(kMegabyte, 64));
        std::memset(bytes, 1, kMegabyte);
        const std::string flags = MappingFlags(bytes);
        EXPECT_EQ(HasFlag(flags, "hg"), expectHuge) << scriptBytes << ": " << flags;
        EXPECT_EQ(HasFlag(flags, "nh"), !expectHuge) << scriptBytes << ": " << flags;
        region->deallocate(bytes, kMegabyte, 64);
    }
}

TEST(HugePageRegion, AStretchTheSystemWillNotReserveLeavesEachRequestItsOwnMapping) {
    HugePageRegion region(std::size_t{1} << 60); // more than any address space
    std::vector<Block> blocks;
    for (const std::size_t size : {300 * std::size_t{1024}, std::size_t{100}, 3 * kMegabyte}) {
        char* const bytes = static_cast<char*>(region.allocate(size, 64));
        EXPECT_TRUE(Aligned(bytes, 64));
        blocks.push_back({bytes, size});
    }
    EXPECT_FALSE(region.UsesStretch());
    ExpectSeparate(blocks);
    for (const Block& block : blocks)
        region.deallocate(block.bytes, block.size, 64);
}

TEST(HugePageRegion, TheLastBlockGivenBackIsHandedOutAgain) {
    HugePageRegion region(HugePageRegion::StretchFor(0));
    void* const kept = region.allocate(100, 8);
    void* const last = region.allocate(1000, 8);
    region.deallocate(last, 1000, 8);
    EXPECT_EQ(region.allocate(1000, 8), last);
    // A block that is not the last one stays taken.
    region.deallocate(kept, 100, 8);
    EXPECT_NE(region.allocate(100, 8), kept);
}

TEST(HugePageRegion, ZeroBytesGetDistinctBlocksThatCanBeGivenBack) {
    HugePageRegion region(HugePageRegion::StretchFor(0));
    void* const first = region.allocate(0, 1);
    void* const second = region.allocate(0, 1);
    EXPECT_NE(first, second);
    region.deallocate(second, 0, 1);
    region.deallocate(first, 0, 1);
}
