#pragma once

#include "language/DefinitionTree.h"
#include "language/Diagnostic.h"
#include "language/ScriptSource.h"
#include "language/StatementPlaces.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

// What a check needs besides the script.
struct CheckOptions {
    // Whether the error that ends a check is collected. Off, the result still tells that
    // the check failed, and where, but holds only the tree's warnings.
    bool reportErrors = true;
    // Whether headers written the usual way are matched as bytes rather than read token by
    // token. The result is the same; off only to check that it is.
    bool matchUsualHeaders = true;
    // The game name a check reports when no $DefNames statement names one: in the editor,
    // the Game Name field's text before the check.
    std::string gameNameFallback;
    // The tree's root label from an earlier check in the same window, which a script
    // without $DefNames keeps.
    std::string previousRootGame;
    int previousRootLine = 0;
    // Where the tree takes its memory from; the tree keeps it alive. Empty: the default heap.
    // Programs that check very large scripts pass one that hands out large pages.
    std::shared_ptr<std::pmr::memory_resource> memory;
    // Whether the check goes on after a statement fails: it resumes at the next statement
    // keyword written as a bare word (outside strings and comments) at or behind the token
    // that failed, and reports the errors and warnings of every later statement as well. A
    // statement that fails records nothing in the tree. Everything up to the first error is
    // what the check that stops reports, but for the warnings of the failing definition.
    bool recoverFromErrors = false;
    // With recoverFromErrors: the errors reported at most (1 at the least). The error that
    // would exceed them ends the check, and one last error line says so.
    static constexpr std::size_t kDefaultErrorLimit = 1000;
    std::size_t errorLimit = kDefaultErrorLimit;
    // For a script read from a ScriptSource: how many of its bytes are held at a time, to
    // begin with. A statement longer than half of that makes room for itself.
    std::size_t windowSize = std::size_t{64} << 10;
    // Whether the result tells where each definition's statement lies (CheckResult::places):
    // for the language service, which answers from the statements. Off, the check records
    // nothing more than the tree.
    bool recordStatementPlaces = false;
};

// Everything a check finds, as a plain value.
struct CheckResult {
    bool accepted = false; // every statement was accepted
    int line = 0;          // where reading stopped, or the line of the first failing statement
    // In the order found; errors come last, unless the check recovered from them.
    std::vector<Diagnostic> diagnostics;
    std::shared_ptr<const DefinitionTree> tree; // never null; owns copies of all its names
    std::uint32_t symbolCount = 0; // the tokens read: with recovery, those skipped as well
    std::string gameName;          // of the last $DefNames statement, else the fallback
    bool gameNameRecorded = false;
    // With CheckOptions::recordStatementPlaces, where the statements of the tree's nodes and of
    // the definitions it refused lie; else null.
    std::shared_ptr<const StatementPlaces> places;

    int ClassCount() const { return tree->GetClassCount(); }
    int EntityCount() const { return tree->GetEntityCount(); }
};

// Checks a script's bytes statement by statement. Uses nothing but its arguments, so it
// may run on any thread; `script` needs to stay alive only during the call.
CheckResult CheckScript(std::string_view script, const CheckOptions& options = {});

// The same check of a script read front to back from `source`, a window of it at a time, so
// that the script need not be held in memory whole. `expectedSize` is the script's size as far
// as it is known (0 when it is not): it sizes the tree's indexes ahead. The result is that of
// CheckScript on the bytes that `source` gave.
CheckResult CheckScript(ScriptSource& source, std::size_t expectedSize,
                        const CheckOptions& options = {});
