#include "language/ScriptCheck.h"

#include "language/Keywords.h"
#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"

#include <algorithm>
#include <cstring>

namespace {

// How often a keyword occurs in `text`.
std::size_t CountKeyword(std::string_view text, std::string_view keyword) {
    const std::string_view rest = keyword.substr(1);
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const void* first = std::memchr(at, keyword[0], static_cast<std::size_t>(end - at));
        if (first == nullptr)
            break;
        at = static_cast<const char*>(first) + 1;
        if (static_cast<std::size_t>(end - at) >= rest.size() &&
            std::memcmp(at, rest.data(), rest.size()) == 0)
            ++count;
    }
    return count;
}

struct Estimate {
    std::size_t definitions = 0;
    std::size_t entities = 0;
};

// About how many definitions `script` holds: one per "$DefEnt", a class for every
// "@VIRTUAL", counted in the script's first 256 KB and scaled to its size, since counting them
// all would cost a tenth of a check. Errs a little high: indexes that turn out too small must
// grow. The sample is the part the parse reads first: windows spread over a mapped file would
// bring the pages of the whole file in ahead of the parse (a fault on a file's page cache maps
// a whole folio, and a file written a moment ago is cached in large ones): on a 12 MB script
// they had mapped 13 MB of file pages by the time the parse reached its first megabyte. A
// larger sample does the same on a smaller scale: one of 2 MB held a 1.5 MB script in memory
// whole before the parse began, and scanned it once more than the parse.
Estimate EstimateDefinitions(std::string_view script) {
    constexpr std::size_t kSampleSize = 256 << 10;
    const std::string_view sample = script.substr(0, kSampleSize);
    const std::size_t definitions = CountKeyword(sample, kw::DefEnt);
    const std::size_t classes = CountKeyword(sample, kw::Virtual);
    const double scale =
        sample.size() == script.size()
            ? 1.0
            : 1.05 * static_cast<double>(script.size()) / static_cast<double>(sample.size());
    // A definition takes some 40 bytes at the least: keywords in comments or strings must
    // not size the indexes beyond that.
    const std::size_t most = script.size() / 32;
    Estimate estimate;
    estimate.definitions =
        std::min(static_cast<std::size_t>(static_cast<double>(definitions) * scale), most);
    const std::size_t entities = definitions > classes ? definitions - classes : 0;
    estimate.entities =
        std::min(static_cast<std::size_t>(static_cast<double>(entities) * scale), most);
    return estimate;
}

} // namespace

CheckResult CheckScript(std::string_view script, const CheckOptions& options) {
    ScriptTarget target(script, options.memory);
    // Sized ahead, the tree's indexes are filled once instead of rehashed as they grow.
    const Estimate estimate = EstimateDefinitions(script);
    target.Tree().Reserve(estimate.definitions, estimate.entities);
    target.Tree().SetRootGame(options.previousRootGame, options.previousRootLine);
    ScriptParser parser;
    parser.SetTarget(&target);
    parser.SetErrorReporting(options.reportErrors);
    parser.SetUsualHeaderMatching(options.matchUsualHeaders);
    if (options.progress)
        parser.SetProgress(options.progress, std::max<std::size_t>(options.progressStep, 1));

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
