#include "lsp/Folding.h"

#include "lsp/ProtocolJson.h"

#include <algorithm>
#include <vector>

namespace {

void AddRange(std::vector<protocol::FoldingRange>& ranges, const LineIndex& index,
              std::size_t start, const BodyBraces& body) {
    if (!body.Closed())
        return;
    const int startLine = index.PositionOf(start).line;
    const int endLine = index.PositionOf(body.close).line;
    if (endLine > startLine)
        ranges.push_back({startLine, endLine, "region"});
}

} // namespace

nlohmann::json FoldingRanges(const LineIndex& index, const ScriptOutline& outline) {
    std::vector<protocol::FoldingRange> ranges;
    for (const StatementOutline& statement : outline.statements)
        AddRange(ranges, index, statement.extent.begin, statement.body);
    for (const FlagBlockOutline& block : outline.flagBlocks)
        AddRange(ranges, index, block.keyword, block.body);
    // Clients expect the ranges by start line; blocks sit inside their statements.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const auto& a, const auto& b) { return a.startLine < b.startLine; });
    return ranges;
}
