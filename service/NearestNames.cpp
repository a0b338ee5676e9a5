/*
 * Finds names similar to a misspelt one by measuring each distinct earlier name in the tree and
 * sorting by distance. The limit from NearestNames lets EditDistance stop early on names that are
 * too far off.
 */
#include "service/NearestNames.h"

#include "language/DefinitionTree.h"
#include "language/TreeOrder.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    // The lengths' difference is the least number of insertions or deletions needed, so it can
    // settle the answer alone.
    const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (apart > limit)
        return limit + 1;
    // After round i, row[j] is the distance from the first i bytes of a to the first j of b. For
    // "cat" and "cart" the last row is 3 2 1 1 1, giving 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            // Saves the previous round's value, which the next column needs after row[j] is
            // overwritten.
            diagonal = above;
            best = std::min(best, row[j]);
        }
        if (best > limit)
            return limit + 1; // every path is longer already
    }
    return row[b.size()];
}

std::vector<std::string_view> NearestNames(const DefinitionTree& tree, std::string_view name,
                                           int beforeLine, std::size_t most) {
    // A name of 6 bytes allows 2 edits, one of 12 allows 4.
    const std::size_t limit = std::max<std::size_t>(2, name.size() / 3);
    std::vector<std::pair<std::size_t, std::string_view>> found;
    std::unordered_set<std::string_view> seen;
    const DefinitionNode& root = tree.Root();
    for (const DefinitionNode* node = root.FirstChild(); node; node = NextInTreeOrder(node, root)) {
        // The line is tested first, so a later definition does not use up its name.
        if (node->m_nLine >= beforeLine || !seen.insert(node->m_strName).second)
            continue;
        const std::size_t distance = EditDistance(name, node->m_strName, limit);
        if (distance <= limit)
            found.emplace_back(distance, node->m_strName);
    }
    // Stability keeps equally near names in tree order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string_view> names;
    for (std::size_t at = 0; at < found.size() && at < most; ++at)
        names.push_back(found[at].second);
    return names;
}
