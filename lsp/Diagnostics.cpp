#include "lsp/Diagnostics.h"

#include "guide/GuideLink.h"
#include "lsp/ProtocolJson.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kErrorSeverity = 1;
constexpr int kWarningSeverity = 2;

// The checker counts a quoted token's line breaks before it reports, so a finding about
// a token that spans lines is on the token's last line: its range then starts there.
Utf16Range FindingRange(const LineIndex& index, const Diagnostic& diagnostic, int line) {
    if (!diagnostic.HasToken() || diagnostic.tokenEnd <= diagnostic.tokenBegin)
        return index.LineRange(line);
    const Utf16Range token = index.RangeOf(diagnostic.tokenBegin, diagnostic.tokenEnd);
    if (token.start.line == line)
        return token;
    if (token.start.line < line && token.end.line == line)
        return {{line, 0}, token.end};
    return index.LineRange(line);
}

} // namespace

protocol::Diagnostic DiagnosticOf(const LineIndex& index, const Diagnostic& diagnostic) {
    const int line = std::clamp(diagnostic.line - 1, 0, index.LineCount() - 1);
    return {FindingRange(index, diagnostic, line),
            diagnostic.kind == DiagnosticKind::Error ? kErrorSeverity : kWarningSeverity,
            std::string(diagnostic.code),
            {GuideSectionUri(diagnostic.code)},
            "varnel",
            diagnostic.message};
}

nlohmann::json DiagnosticsJson(const CheckedDocument& checked) {
    std::vector<protocol::Diagnostic> diagnostics;
    diagnostics.reserve(checked.Diagnostics().size());
    for (const Diagnostic& diagnostic : checked.Diagnostics())
        diagnostics.push_back(DiagnosticOf(checked.Index(), diagnostic));
    return diagnostics;
}
