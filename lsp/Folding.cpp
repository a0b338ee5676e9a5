/*
 * Turns the folds of a script outline into line ranges for the client, leaving out any fold that
 * opens and closes on one line.
 */
#include "lsp/Folding.h"

#include "lsp/ProtocolJson.h"
#include "service/Folding.h"

#include <vector>

nlohmann::json FoldingRanges(const LineIndex& index, const ScriptOutline& outline) {
    std::vector<protocol::FoldingRange> ranges;
    for (const Fold& fold : FoldsOf(outline)) {
        const int startLine = index.PositionOf(fold.start).line;
        const int endLine = index.PositionOf(fold.close).line;
        if (endLine > startLine)
            ranges.push_back({startLine, endLine, "region"});
    }
    return ranges;
}
