#include "lsp/Diagnostics.h"

#include "lsp/ProtocolJson.h"

#include <algorithm>

namespace {

constexpr int kErrorSeverity = 1;
constexpr int kWarningSeverity = 2;

// The checker counts a quoted token's line breaks before it reports, so a finding about
// a token that spans lines is on the token's last line: its range then starts there.
nlohmann::json FindingRange(const LineIndex& index, const Diagnostic& diagnostic, int line) {
    if (!diagnostic.HasToken() || diagnostic.tokenEnd <= diagnostic.tokenBegin)
        return LineRangeJson(index, line);
    const Utf16Position start = index.PositionOf(diagnostic.tokenBegin);
    const Utf16Position end = index.PositionOf(diagnostic.tokenEnd);
    if (start.line == line)
        return RangeJson(start, end);
    if (start.line < line && end.line == line)
        return RangeJson({line, 0}, end);
    return LineRangeJson(index, line);
}

} // namespace

nlohmann::json DiagnosticsJson(const CheckedDocument& checked) {
    const LineIndex& index = checked.Text().Index();
    nlohmann::json diagnostics = nlohmann::json::array();
    for (const Diagnostic& diagnostic : checked.Result().diagnostics) {
        const int line = std::clamp(diagnostic.line - 1, 0, index.LineCount() - 1);
        diagnostics.push_back(
            {{"range", FindingRange(index, diagnostic, line)},
             {"severity",
              diagnostic.kind == DiagnosticKind::Error ? kErrorSeverity : kWarningSeverity},
             {"source", "varnel"},
             {"message", diagnostic.message}});
    }
    return diagnostics;
}
