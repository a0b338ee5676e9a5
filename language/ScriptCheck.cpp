#include "language/ScriptCheck.h"

#include "language/Keywords.h"
#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"

#include <algorithm>
#include <cstring>

namespace {

// The number of "$DefEnt" in `text`.
std::size_t CountDefinitionKeywords(std::string_view text) {
    const std::string_view rest = kw::DefEnt.substr(1);
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const void* dollar = std::memchr(at, '$', static_cast<std::size_t>(end - at));
        if (dollar == nullptr)
            break;
        at = static_cast<const char*>(dollar) + 1;
        if (static_cast<std::size_t>(end - at) >= rest.size() &&
            std::memcmp(at, rest.data(), rest.size()) == 0)
            ++count;
    }
    return count;
}

// About how many definitions `script` holds, from the "$DefEnt" keywords in a sample of
// it: counting them all would cost a tenth of a check. Errs a little high, since indexes
// that turn out too small grow by half at a time.
std::size_t EstimateDefinitions(std::string_view script) {
    constexpr std::size_t kWindows = 64;
    constexpr std::size_t kWindowSize = 16 << 10;
    std::size_t estimate = 0;
    if (script.size() <= kWindows * kWindowSize * 2) {
        estimate = CountDefinitionKeywords(script);
    } else {
        const std::size_t stride = script.size() / kWindows;
        std::size_t sampled = 0;
        for (std::size_t window = 0; window < kWindows; ++window)
            sampled += CountDefinitionKeywords(script.substr(window * stride, kWindowSize));
        const double scale =
            static_cast<double>(script.size()) / static_cast<double>(kWindows * kWindowSize);
        estimate = static_cast<std::size_t>(static_cast<double>(sampled) * scale * 1.05);
    }
    // A definition takes some 40 bytes at the least: keywords in comments or strings must
    // not size the indexes beyond that.
    return std::min(estimate, script.size() / 32);
}

} // namespace

CheckResult CheckScript(std::string_view script, const CheckOptions& options) {
    ScriptTarget target(script, options.memory);
    // Sized ahead, the tree's indexes are filled once instead of rehashed as they grow.
    target.Tree().Reserve(EstimateDefinitions(script));
    target.Tree().SetRootGame(options.previousRootGame, options.previousRootLine);
    ScriptParser parser;
    parser.SetTarget(&target);
    parser.SetErrorReporting(options.reportErrors);

    CheckResult result;
    result.accepted = parser.Parse(script);
    result.line = parser.GetLine();
    result.symbolCount = parser.GetSymbolCount();
    result.gameNameRecorded = target.Tree().GameNameRecorded();
    result.gameName =
        result.gameNameRecorded ? target.Tree().Root().m_strGame.str() : options.gameNameFallback;
    result.diagnostics = target.TakeDiagnostics();
    result.tree = target.TakeTree();
    return result;
}
