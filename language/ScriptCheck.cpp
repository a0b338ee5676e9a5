#include "language/ScriptCheck.h"

#include "language/Keywords.h"
#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"

#include <algorithm>
#include <cstring>

CheckResult CheckScript(std::string_view script, const CheckOptions& options) {
    ScriptTarget target(script, options.memory);
    // Sized ahead, the tree's indexes are filled once instead of rehashed as they grow.
    // A definition takes some 40 bytes at the least: keywords in comments or strings must not
    // size the indexes beyond that.
    target.Tree().Reserve(std::min(CountDefinitionKeywords(script), script.size() / 32));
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

std::size_t CountDefinitionKeywords(std::string_view script) {
    const std::string_view rest = kw::DefEnt.substr(1);
    std::size_t count = 0;
    const char* at = script.data();
    const char* const end = at + script.size();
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
