#pragma once

#include "language/NodeArena.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A compact open-addressing hash table of tree nodes, each stored under the key that
// `KeyOf::Get` derives from it. A slot holds the key's hash and the node's arena index
// side by side, so that a probe touches one cache line; entries are never removed one
// by one. Large trees record quickly and stay small.
template <typename KeyOf> class NodeTable {
public:
    using Key = typename KeyOf::Key;

    explicit NodeTable(const NodeArena& arena) : m_arena(arena) {}

    DefinitionNode* Find(const Key& key) const {
        if (m_slots.empty())
            return nullptr;
        const std::uint32_t hash = KeyOf::Hash(key);
        for (std::size_t at = hash & Mask();; at = (at + 1) & Mask()) {
            const Slot slot = m_slots[at];
            if (slot.node == kEmpty)
                return nullptr;
            if (slot.hash == hash && KeyOf::Get(&Node(slot)) == key)
                return &Node(slot);
        }
    }

    // Starts loading the slot where `key` would be, so that several lookups wait for
    // memory at the same time instead of one after the other.
    void Prefetch(const Key& key) const {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[KeyOf::Hash(key) & Mask()]);
    }

    // The node stored under the key of the node at `index`, which goes in when the key
    // is new. Writing another index of the same key replaces the stored node.
    std::uint32_t& FindOrInsert(std::uint32_t index) {
        if ((m_size + 1) * 10 > m_slots.size() * 7)
            Grow();
        const Key key = KeyOf::Get(&m_arena[index]);
        const std::uint32_t hash = KeyOf::Hash(key);
        std::size_t at = hash & Mask();
        for (; m_slots[at].node != kEmpty; at = (at + 1) & Mask())
            if (m_slots[at].hash == hash && KeyOf::Get(&Node(m_slots[at])) == key)
                return m_slots[at].node;
        ++m_size;
        m_slots[at] = Slot{hash, index};
        return m_slots[at].node;
    }

    void Clear() {
        m_slots = {};
        m_size = 0;
    }

private:
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t node = kEmpty;
    };

    std::size_t Mask() const { return m_slots.size() - 1; }
    DefinitionNode& Node(const Slot& slot) const { return m_arena[slot.node]; }

    void Grow() {
        std::vector<Slot> old(m_slots.empty() ? 64 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.node == kEmpty)
                continue;
            std::size_t at = slot.hash & Mask();
            while (m_slots[at].node != kEmpty)
                at = (at + 1) & Mask();
            m_slots[at] = slot;
        }
    }

    const NodeArena& m_arena;
    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
};
