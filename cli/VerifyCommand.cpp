#include "cli/VerifyCommand.h"

#include "cli/CheckQueue.h"
#include "cli/ScriptReport.h"
#include "cli/VerifyArguments.h"

#include <cstring>

namespace {

// Where a complaint goes: the report lines before it go out first, so that both read in order
// on a terminal.
TextSink& Complaint(TextSink& out, TextSink& err) {
    out.Flush();
    return err;
}

// A report that cannot be delivered (a full disk, a closed pipe) fails the run, whatever the
// checks found.
int Finish(int status, TextSink& out, TextSink& err) {
    if (const int error = out.Flush()) {
        err << "varnel-verify: cannot write the report: " << std::strerror(error) << '\n';
        status = 2;
    }
    err.Flush();
    return status;
}

// Checks the files and reports each in turn; returns the exit status of the checks.
int VerifyFiles(const VerifyOptions& options, ScriptReport& report, TextSink& out, TextSink& err) {
    bool anyFailed = false;
    bool anyUnreadable = false;
    report.Begin();
    CheckQueue queue(options.files, {options.allErrors, options.errorLimit}, options.jobs);
    for (const std::string& path : options.files) {
        const CheckedFile file = queue.Take();
        report.File(path, file);
        if (!file.complaint.empty())
            Complaint(out, err) << "varnel-verify: " << file.complaint << '\n';
        anyUnreadable = anyUnreadable || !file.complaint.empty();
        anyFailed = anyFailed || !file.Verified();
        err.Flush();
        if (out.Flush() != 0)
            return 2; // nobody gets the reports of the files left
    }
    report.End();
    return anyUnreadable ? 2 : anyFailed ? 1 : 0;
}

} // namespace

int RunVerify(const std::vector<std::string>& arguments, TextSink& out, TextSink& err,
              const ProgramInfo& program) {
    VerifyOptions options;
    std::string complaint;
    switch (ParseArguments(arguments, options, complaint)) {
    case VerifyRequest::Wrong:
        err << "varnel-verify: " << complaint << '\n' << kVerifyUsage;
        return Finish(2, out, err);
    case VerifyRequest::Help: out << kVerifyUsage; return Finish(0, out, err);
    case VerifyRequest::Version:
        out << "varnel-verify " << program.version << '\n';
        return Finish(0, out, err);
    case VerifyRequest::Verify: break;
    }
    const std::unique_ptr<ScriptReport> report = MakeReport(options, program, out);
    return Finish(VerifyFiles(options, *report, out, err), out, err);
}

int RunVerify(const std::vector<std::string>& arguments, TextSink& out, TextSink& err) {
    return RunVerify(arguments, out, err, InstalledProgramInfo());
}
