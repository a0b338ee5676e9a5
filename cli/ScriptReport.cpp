/*
 * Turns the chosen format into the report class that writes it.
 */
#include "cli/ScriptReport.h"

#include "cli/ConsoleReport.h"
#include "cli/GithubReport.h"
#include "cli/GnuReport.h"
#include "cli/JsonReport.h"
#include "cli/SarifReport.h"

// The SARIF report keeps references to `program` and `out`, so both must outlive it.
std::unique_ptr<ScriptReport> MakeReport(const VerifyOptions& options, const ProgramInfo& program,
                                         TextSink& out) {
    switch (options.format) {
    case ReportFormat::Gnu: return std::make_unique<GnuReport>(out);
    case ReportFormat::Json: return std::make_unique<JsonReport>(out, options.tree);
    case ReportFormat::Sarif: return std::make_unique<SarifReport>(out, program);
    case ReportFormat::Github: return std::make_unique<GithubReport>(out);
    // Leaves the switch for the return below, so every path returns a report.
    case ReportFormat::Console: break;
    }
    return std::make_unique<ConsoleReport>(out, options.files.size() > 1, options.tree);
}
