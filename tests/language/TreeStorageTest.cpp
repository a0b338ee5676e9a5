#include "language/NodeArena.h"
#include "language/TextPool.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <vector>

namespace {

// Counts the bytes handed out and checks that every block goes back with the size it had.
class CountingMemory : public std::pmr::memory_resource {
public:
    std::size_t live = 0;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        live += bytes;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override {
        ASSERT_GE(live, bytes);
        live -= bytes;
        std::pmr::new_delete_resource()->deallocate(pointer, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

// While the array moves to larger ones, every index finds the node it was given with, the
// distances that link nodes still lead to the same nodes, and only the live array is held.
TEST(NodeArena, IndexesAndLinksSurviveEveryMove) {
    CountingMemory memory;
    {
        NodeArena arena(&memory);
        for (std::uint32_t expected = 0; expected < 40000; ++expected) {
            const std::uint32_t index = arena.Add();
            ASSERT_EQ(index, expected);
            DefinitionNode& node = arena[index];
            node.m_nLine = static_cast<int>(expected);
            if (index > 0) // each node's parent is the one added before it
                node.m_nParent = node.DistanceTo(&arena[index - 1]);
        }
        for (std::uint32_t index = 1; index < arena.size(); ++index) {
            ASSERT_EQ(arena[index].m_nLine, static_cast<int>(index));
            ASSERT_EQ(arena[index].Parent(), &arena[index - 1]) << "index " << index;
            ASSERT_EQ(arena.IndexOf(arena[index].Parent()), index - 1);
        }
        EXPECT_EQ(arena[0].Parent(), nullptr);
        EXPECT_LE(memory.live, 2 * 40000 * sizeof(DefinitionNode));
        arena.clear();
        EXPECT_EQ(memory.live, 0u);
    }
    EXPECT_EQ(memory.live, 0u);
}

// Room made ahead is used without a move: nodes keep their address.
TEST(NodeArena, ReservedRoomKeepsNodesInPlace) {
    CountingMemory memory;
    NodeArena arena(&memory);
    arena.Reserve(5000);
    const std::size_t reserved = memory.live;
    const DefinitionNode* const first = &arena[arena.Add()];
    for (int i = 1; i < 5000; ++i)
        arena.Add();
    EXPECT_EQ(&arena[0], first);
    EXPECT_EQ(memory.live, reserved);
}

// Names of every length, short and long, one larger than any block, all keep their bytes
// while the pool fills block after block.
TEST(TextPool, StoredTextsKeepTheirBytesAcrossBlocks) {
    CountingMemory memory;
    {
        TextPool pool(&memory);
        std::vector<std::string> texts;
        std::vector<NodeText> stored;
        for (int i = 0; i < 60000; ++i) {
            const std::size_t length = i % 997 == 0 ? 300 + i % 7 : 1 + i % 40;
            texts.push_back(std::string(length, static_cast<char>('a' + i % 26)) +
                            std::to_string(i));
            stored.push_back(pool.Store(texts.back()));
        }
        texts.push_back(std::string(1 << 20, 'x'));
        stored.push_back(pool.Store(texts.back()));
        EXPECT_TRUE(pool.Store("").empty());
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(stored[i].view(), texts[i]) << "text " << i;
        pool.Clear();
        EXPECT_EQ(memory.live, 0u);
    }
    EXPECT_EQ(memory.live, 0u);
}

// A pair keeps its second text right behind the first, in every mix of empty, short and long
// texts, also where the pair fills a block or needs a new one.
TEST(TextPool, ThePairsSecondTextFollowsTheFirst) {
    const std::vector<std::size_t> lengths{0, 1, 7, 254, 255, 256, 70000};
    TextPool pool(std::pmr::new_delete_resource());
    for (int round = 0; round < 40; ++round) {
        for (const std::size_t firstLength : lengths) {
            for (const std::size_t secondLength : lengths) {
                if (secondLength == 0)
                    continue; // a pair's second text is a smart name, never empty
                const std::string first(firstLength, static_cast<char>('a' + round % 26));
                const std::string second(secondLength, static_cast<char>('A' + round % 26));
                const NodeText stored = pool.StorePair(first, second);
                ASSERT_EQ(stored.view(), first) << firstLength << " " << secondLength;
                ASSERT_EQ(NodeText::FollowingText(stored).view(), second)
                    << firstLength << " " << secondLength;
            }
        }
    }
}

} // namespace
