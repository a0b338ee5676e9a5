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

// Across the small blocks and many of the fixed-size ones, an index finds the node it was
// given with, nodes keep their place, and every block is given back.
TEST(NodeArena, IndexesFindTheirNodesAcrossBlocks) {
    CountingMemory memory;
    {
        NodeArena arena(&memory);
        std::vector<DefinitionNode*> added;
        for (std::uint32_t expected = 0; expected < 40000; ++expected) {
            std::uint32_t index = ~0u;
            DefinitionNode& node = arena.Add(index);
            ASSERT_EQ(index, expected);
            node.m_nLine = static_cast<int>(expected);
            added.push_back(&node);
        }
        for (std::uint32_t index = 0; index < added.size(); ++index) {
            ASSERT_EQ(&arena[index], added[index]) << "index " << index;
            ASSERT_EQ(arena[index].m_nLine, static_cast<int>(index));
        }
        // The last block's unused tail stays small beside what the nodes take.
        EXPECT_LT(memory.live, 40000 * sizeof(DefinitionNode) * 5 / 4);
        arena.clear();
        EXPECT_EQ(memory.live, 0u);
    }
    EXPECT_EQ(memory.live, 0u);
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

} // namespace
