#include "language/ScriptCheck.h"

#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"

CheckResult CheckScript(std::string_view script, const CheckOptions& options) {
    ScriptTarget target(script);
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
        result.gameNameRecorded ? target.Tree().Root().m_strGame : options.gameNameFallback;
    result.diagnostics = target.TakeDiagnostics();
    result.tree = target.TakeTree();
    return result;
}
