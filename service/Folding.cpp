/*
 * Collects folds from two separate lists of an outline, statements and flag blocks, then merges
 * them by sorting on the start offset; the sort is needed because all statements are added before
 * the first block.
 */
#include "service/Folding.h"

#include <algorithm>

std::vector<Fold> FoldsOf(const ScriptOutline& outline) {
    std::vector<Fold> folds;
    for (const StatementOutline& statement : outline.statements)
        if (statement.body.Closed())
            folds.push_back({statement.extent.begin, statement.body.close});
    for (const FlagBlockOutline& block : outline.flagBlocks)
        if (block.body.Closed())
            folds.push_back({block.keyword, block.body.close});
    // Blocks sit inside their statements.
    std::stable_sort(folds.begin(), folds.end(),
                     [](const Fold& a, const Fold& b) { return a.start < b.start; });
    return folds;
}
