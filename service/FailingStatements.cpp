/*
 * Rereads the statement around each error's token, starting from a nearby reading start, and gives
 * up as a whole when the result could not be complete.
 */
#include "service/FailingStatements.h"

#include "service/ReadingStart.h"
#include "service/StatementReading.h"

#include <algorithm>

std::optional<std::vector<StatementOutline>> FailingStatements(const CheckedScript& script) {
    std::vector<StatementOutline> failing;
    std::size_t errors = 0;
    for (const Diagnostic& diagnostic : script.Findings().diagnostics) {
        if (diagnostic.kind != DiagnosticKind::Error)
            continue;
        // Reaching the limit already counts as giving up: with a limit of 3, the third error
        // returns nothing.
        if (!diagnostic.HasToken() || ++errors >= CheckedScript::RecoveringCheck().errorLimit)
            return std::nullopt;
        const std::size_t at = std::min(diagnostic.tokenBegin, script.Text().size());
        if (auto statement = ReadStatementAt(script.Text(), ReadingStart(script.Text(), at), at))
            failing.push_back(std::move(*statement));
    }
    return failing;
}
