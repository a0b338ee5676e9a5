#include "language/ScriptCheck.h"

#include "language/Keywords.h"
#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"
#include "language/ScriptWindow.h"
#include "language/StatementLoop.h"
#include "language/WindowedParse.h"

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

// How many definitions a script of `size` bytes may hold: a definition takes some 40 bytes at
// the least.
std::size_t MostDefinitions(std::size_t size) {
    return size / 32 + 1;
}

struct Estimate {
    std::size_t definitions = 0;
    std::size_t entities = 0;
};

// About how many definitions a script of `size` bytes holds: one per "$DefEnt", a class for
// every "@VIRTUAL", counted in its first 256 KB at most (`start`, the bytes at hand before the
// parse begins) and scaled to its size, since counting them all would cost a tenth of a check.
// Only a hint for sizing the indexes: a script whose start looks nothing like the rest makes
// them grow, and a sample of comments or strings can count no more than the script may hold.
Estimate EstimateDefinitions(std::string_view start, std::size_t size) {
    constexpr std::size_t kSampleSize = 256 << 10;
    const std::string_view sample = start.substr(0, kSampleSize);
    const std::size_t definitions = CountKeyword(sample, kw::DefEnt);
    const std::size_t classes = CountKeyword(sample, kw::Virtual);
    const double scale = sample.size() >= size ? 1.0
                                               : 1.05 * static_cast<double>(size) /
                                                     static_cast<double>(sample.size());
    const std::size_t most = MostDefinitions(size);
    Estimate estimate;
    estimate.definitions =
        std::min(static_cast<std::size_t>(static_cast<double>(definitions) * scale), most);
    const std::size_t entities = definitions > classes ? definitions - classes : 0;
    estimate.entities =
        std::min(static_cast<std::size_t>(static_cast<double>(entities) * scale), most);
    return estimate;
}

Recovery RecoveryOf(const CheckOptions& options) {
    return {options.recoverFromErrors, options.errorLimit};
}

// A check of the script whose first bytes `start` holds, `size` bytes in all, by `parse`, which
// returns the ParseOutcome.
template <typename ParseFunction>
CheckResult Check(std::string_view start, std::size_t size, const CheckOptions& options,
                  ParseFunction parse) {
    ScriptTarget target(start, options.memory);
    // Sized ahead, the nodes never move and the indexes are filled once instead of rehashed as
    // they grow.
    const Estimate estimate = EstimateDefinitions(start, size);
    target.Tree().Reserve(MostDefinitions(size), estimate.definitions, estimate.entities);
    target.Tree().SetRootGame(options.previousRootGame, options.previousRootLine);
    if (options.recordStatementPlaces)
        target.RecordStatementPlaces(estimate.definitions);
    ScriptParser parser;
    parser.SetTarget(&target);
    parser.SetErrorReporting(options.reportErrors);
    parser.SetUsualHeaderMatching(options.matchUsualHeaders);

    CheckResult result;
    const ParseOutcome outcome = parse(parser, target);
    target.Flush(); // the definitions held back, before anything is read from the tree
    result.accepted = outcome.accepted;
    result.line = outcome.line;
    result.symbolCount = parser.GetSymbolCount();
    result.gameNameRecorded = target.Tree().GameNameRecorded();
    result.gameName =
        result.gameNameRecorded ? target.Tree().RootGame().str() : options.gameNameFallback;
    result.diagnostics = target.TakeDiagnostics();
    result.places = target.TakeStatementPlaces();
    result.tree = target.TakeTree();
    return result;
}

} // namespace

// The check that stops at the first error reads the script straight through; only recovery
// needs each statement's reports held until its end.
CheckResult CheckScript(std::string_view script, const CheckOptions& options) {
    return Check(script, script.size(), options,
                 [script, &options](ScriptParser& parser, ScriptTarget& target) {
                     if (!options.recoverFromErrors) {
                         const bool accepted = parser.Parse(script);
                         return ParseOutcome{accepted, parser.GetLine()};
                     }
                     parser.SetText(script);
                     StatementLoop loop(parser, target, RecoveryOf(options));
                     return loop.ReadAll();
                 });
}

CheckResult CheckScript(ScriptSource& source, std::size_t expectedSize,
                        const CheckOptions& options) {
    ScriptWindow window(source, options.windowSize);
    const std::string_view start = window.Text();
    const std::size_t size =
        window.Complete() ? start.size() : std::max(expectedSize, start.size());
    return Check(start, size, options,
                 [&window, &options](ScriptParser& parser, ScriptTarget& target) {
                     StatementLoop loop(parser, target, RecoveryOf(options));
                     ParseThroughWindow(loop, parser, window, target);
                     return loop.Outcome();
                 });
}
