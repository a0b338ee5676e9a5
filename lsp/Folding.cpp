#include "lsp/Folding.h"

#include <algorithm>

namespace {

void AddRange(nlohmann::json& ranges, const LineIndex& index, std::size_t start,
              const BodyBraces& body) {
    if (!body.Closed())
        return;
    const int startLine = index.PositionOf(start).line;
    const int endLine = index.PositionOf(body.close).line;
    if (endLine > startLine)
        ranges.push_back({{"startLine", startLine}, {"endLine", endLine}, {"kind", "region"}});
}

} // namespace

nlohmann::json FoldingRanges(const LineIndex& index, const ScriptOutline& outline) {
    nlohmann::json ranges = nlohmann::json::array();
    for (const StatementOutline& statement : outline.statements)
        AddRange(ranges, index, statement.extent.begin, statement.body);
    for (const FlagBlockOutline& block : outline.flagBlocks)
        AddRange(ranges, index, block.keyword, block.body);
    // Clients expect the ranges by start line; blocks sit inside their statements.
    std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) {
        return a["startLine"].template get<int>() < b["startLine"].template get<int>();
    });
    return ranges;
}
