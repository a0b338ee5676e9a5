#include "language/SearchRanks.h"

#include <cmath>

namespace {

// Ranks live in [0, 2^62); the root keeps rank 0 at the head of the list.
constexpr int kRankBits = 62;
constexpr std::uint64_t kRankEnd = std::uint64_t{1} << kRankBits;
// A range of 2^i ranks may hold at most (2 / kDensity)^i nodes after relabelling: with 1.4,
// 2^62 ranks serve about 4 * 10^9 nodes, more than the arena can name.
constexpr double kDensity = 1.4;

} // namespace

void SearchRanks::Clear() {
    m_root.m_nSearchRank = 0;
    m_root.m_nRankPrevious = kNone;
    m_root.m_nRankNext = kNone;
}

void SearchRanks::InsertAfter(std::uint32_t after, std::uint32_t index) {
    DefinitionNode* before = &At(after);
    std::uint64_t low = before->m_nSearchRank;
    std::uint64_t high =
        before->m_nRankNext == kNone ? kRankEnd : At(before->m_nRankNext).m_nSearchRank;
    if (high - low < 2) {
        Spread(after);
        before = &At(after);
        low = before->m_nSearchRank;
        high = before->m_nRankNext == kNone ? kRankEnd : At(before->m_nRankNext).m_nSearchRank;
    }
    DefinitionNode& node = At(index);
    node.m_nSearchRank = low + (high - low) / 2;
    node.m_nRankPrevious = after;
    node.m_nRankNext = before->m_nRankNext;
    if (before->m_nRankNext != kNone)
        At(before->m_nRankNext).m_nRankPrevious = index;
    before->m_nRankNext = index;
}

// Finds the smallest aligned range of 2^i ranks around the node `around` that is sparse
// enough, counting one more node for the one about to be inserted, and spreads its nodes
// evenly over it.
void SearchRanks::Spread(std::uint32_t around) {
    const std::uint64_t rank = At(around).m_nSearchRank;
    std::uint32_t first = around;
    std::uint32_t last = around;
    std::uint64_t count = 1;
    std::uint64_t low = 0;
    std::uint64_t size = 0;
    for (int bits = 1; bits <= kRankBits; ++bits) {
        size = std::uint64_t{1} << bits;
        low = rank & ~(size - 1);
        for (std::uint32_t p = At(first).m_nRankPrevious; p != kNone && At(p).m_nSearchRank >= low;
             p = At(p).m_nRankPrevious) {
            first = p;
            ++count;
        }
        for (std::uint32_t n = At(last).m_nRankNext; n != kNone && At(n).m_nSearchRank - low < size;
             n = At(n).m_nRankNext) {
            last = n;
            ++count;
        }
        const double allowed = std::pow(2.0 / kDensity, bits);
        if (static_cast<double>(count + 1) <= allowed && size / (count + 1) >= 2)
            break;
    }
    const std::uint64_t step = size / (count + 1);
    std::uint64_t next = low;
    for (std::uint32_t at = first;; at = At(at).m_nRankNext) {
        At(at).m_nSearchRank = next;
        next += step;
        if (at == last)
            break;
    }
}
