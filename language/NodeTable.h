#pragma once

#include "language/NodeArena.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>

// A compact open-addressing hash table of tree nodes, each stored under the key that
// `KeyOf::Get` derives from it. Callers pass the key's hash, so that one name hashed once
// serves several tables. A slot holds the key's hash and the node's arena index
// side by side, so that a probe touches one cache line; entries are never removed one
// by one. Any capacity works (a slot is picked by multiplying, not masking), so a table
// reserved from an estimate of the script is filled to 80% instead of a power of two's
// 40-80%. The table doubles whenever it would pass 80%, whatever was reserved: an estimate
// only spares rehashes, it never limits the size.
template <typename KeyOf> class NodeTable {
public:
    using Key = typename KeyOf::Key;

    NodeTable(const NodeArena& arena, std::pmr::memory_resource* memory)
        : m_arena(arena), m_pMemory(memory) {}
    ~NodeTable() { Clear(); }
    NodeTable(const NodeTable&) = delete;
    NodeTable& operator=(const NodeTable&) = delete;

    static constexpr std::uint32_t kNotFound = ~std::uint32_t{0};

    // The arena index of the node stored under `key`, or kNotFound.
    std::uint32_t FindIndex(const Key& key, std::uint32_t hash) const {
        if (m_nCapacity == 0)
            return kNotFound;
        for (std::size_t at = SlotOf(hash);; at = Next(at)) {
            const Slot slot = m_pSlots[at];
            if (slot.node == kEmpty)
                return kNotFound;
            if (slot.hash == hash && KeyOf::Get(m_arena, slot.node) == key)
                return slot.node;
        }
    }
    DefinitionNode* Find(const Key& key, std::uint32_t hash) const {
        const std::uint32_t index = FindIndex(key, hash);
        return index == kNotFound ? nullptr : &m_arena[index];
    }

    // Starts loading the slot where `key` would be, so that several lookups wait for
    // memory at the same time instead of one after the other.
    void Prefetch(std::uint32_t hash) const {
        if (m_nCapacity != 0)
            __builtin_prefetch(&m_pSlots[SlotOf(hash)]);
    }

    // The node stored under `key`, the key of the node at `index`, which goes in when the
    // key is new. Writing another index of the same key replaces the stored node.
    std::uint32_t& FindOrInsert(std::uint32_t index, const Key& key, std::uint32_t hash) {
        const Place place = Locate(key, hash);
        if (place.found != kNotFound)
            return m_pSlots[place.slot].node;
        Insert(place, hash, index);
        return m_pSlots[place.slot].node;
    }

    // Where `key` is, or where it would go: one probe serves both the question whether a
    // key is taken and the insertion that follows, as long as nothing else goes in between.
    struct Place {
        std::size_t slot;
        std::uint32_t found; // the node's index, or kNotFound
    };
    Place Locate(const Key& key, std::uint32_t hash) {
        if ((m_nSize + 1) * 5 > m_nCapacity * 4)
            Grow();
        std::size_t at = SlotOf(hash);
        for (; m_pSlots[at].node != kEmpty; at = Next(at))
            if (m_pSlots[at].hash == hash && KeyOf::Get(m_arena, m_pSlots[at].node) == key)
                return {at, m_pSlots[at].node};
        return {at, kNotFound};
    }
    // Stores the node at `index` in the empty slot that Locate found for its key.
    void Insert(const Place& place, std::uint32_t hash, std::uint32_t index) {
        ++m_nSize;
        m_pSlots[place.slot] = Slot{hash, index};
    }
    // Stores the node at `index` in place of the one that Locate found under the same key.
    void Replace(const Place& place, std::uint32_t index) { m_pSlots[place.slot].node = index; }

    // Makes room for `entries` in all, so that filling the table needs no rehash. An empty
    // table takes the room when its first entry comes: a table that is never used (a script
    // whose classes have few children each) costs no memory.
    void Reserve(std::size_t entries) {
        if (entries == 0)
            return; // a table of one slot would be full with one entry, and lookups never end
        const std::size_t capacity = entries + entries / 4 + 1; // entries fill 80% at most
        if (m_nCapacity == 0)
            m_nReserved = std::max(m_nReserved, capacity);
        else if (capacity > m_nCapacity)
            Resize(capacity);
    }

    void Clear() {
        if (m_pSlots)
            m_pMemory->deallocate(m_pSlots, m_nCapacity * sizeof(Slot), alignof(Slot));
        m_pSlots = nullptr;
        m_nCapacity = 0;
        m_nSize = 0;
        m_nReserved = 0;
    }

private:
    static constexpr std::uint32_t kEmpty = kNotFound;
    struct Slot {
        std::uint32_t hash;
        std::uint32_t node;
    };

    static constexpr std::size_t kFirstCapacity = 64;

    // Makes room for the next entry: the reserved capacity first, then twice the last one.
    void Grow() {
        if (m_nCapacity == 0)
            Resize(std::max(kFirstCapacity, m_nReserved));
        else
            Resize(m_nCapacity * 2);
    }

    // Maps the hash onto [0, capacity) by its high bits.
    std::size_t SlotOf(std::uint32_t hash) const {
        return static_cast<std::size_t>((std::uint64_t{hash} * m_nCapacity) >> 32);
    }
    std::size_t Next(std::size_t at) const { return at + 1 == m_nCapacity ? 0 : at + 1; }

    void Resize(std::size_t capacity) {
        Slot* const old = m_pSlots;
        const std::size_t oldCapacity = m_nCapacity;
        m_pSlots = static_cast<Slot*>(m_pMemory->allocate(capacity * sizeof(Slot), alignof(Slot)));
        m_nCapacity = capacity;
        std::fill_n(m_pSlots, capacity, Slot{0, kEmpty});
        for (std::size_t from = 0; from < oldCapacity; ++from) {
            if (old[from].node == kEmpty)
                continue;
            std::size_t at = SlotOf(old[from].hash);
            while (m_pSlots[at].node != kEmpty)
                at = Next(at);
            m_pSlots[at] = old[from];
        }
        if (old)
            m_pMemory->deallocate(old, oldCapacity * sizeof(Slot), alignof(Slot));
    }

    const NodeArena& m_arena;
    std::pmr::memory_resource* m_pMemory;
    Slot* m_pSlots = nullptr;
    std::size_t m_nCapacity = 0;
    std::size_t m_nSize = 0;
    std::size_t m_nReserved = 0; // capacity to take when the first entry comes
};
