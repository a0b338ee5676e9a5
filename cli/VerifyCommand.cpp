#include "cli/VerifyCommand.h"

#include "cli/FileSource.h"
#include "language/ReportTexts.h"
#include "language/ScriptCheck.h"
#include "language/TreeText.h"
#include "memory/TreeMemory.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr const char* kUsage =
    "Usage: varnel-verify [--all-errors] [--tree] FILE...\n"
    "Verify Varnel entity-definition scripts and print their diagnostics.\n"
    "\n"
    "  --all-errors  go on after an error: report the errors of every statement\n"
    "  --tree        after each script, print its class/entity tree\n"
    "  --help        show this help and exit\n"
    "\n"
    "Exit status: 0 when every script verified, 1 when a script failed or was empty,\n"
    "2 when a file could not be read or checked, the report could not be written,\n"
    "or the arguments are wrong.\n";

enum class Outcome { Verified, Failed, Unreadable };

struct Options {
    bool allErrors = false;
    bool tree = false;
    std::vector<std::string> files;
};

// False when the arguments are wrong; `help` is set for --help.
bool ParseArguments(const std::vector<std::string>& arguments, Options& options, bool& help) {
    bool onlyFiles = false;
    for (const std::string& argument : arguments) {
        if (onlyFiles || argument == "-" || argument.empty() || argument[0] != '-')
            options.files.push_back(argument);
        else if (argument == "--")
            onlyFiles = true;
        else if (argument == "--tree")
            options.tree = true;
        else if (argument == "--all-errors")
            options.allErrors = true;
        else if (argument == "--help")
            help = true;
        else
            return false;
    }
    return help || !options.files.empty();
}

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

// The check of an opened script and its report.
Outcome VerifyScript(const std::string& path, FileSource& file, const Options& options,
                     TextSink& out, TextSink& err) {
    CheckOptions check;
    check.memory = TreeMemoryFor(file.Size());
    check.recoverFromErrors = options.allErrors;
    const CheckResult result = CheckScript(file, file.Size(), check);
    if (file.Error() != 0) {
        Complaint(out, err) << "varnel-verify: cannot read " << path << ": "
                            << std::strerror(file.Error()) << '\n';
        return Outcome::Unreadable;
    }
    if (file.Shrank()) {
        Complaint(out, err) << "varnel-verify: cannot read " << path
                            << ": the file was cut short while it was read\n";
        return Outcome::Unreadable;
    }
    if (file.BytesRead() == 0) {
        out << report::EmptyScript << '\n';
        return Outcome::Failed;
    }
    for (const Diagnostic& diagnostic : result.diagnostics)
        out << FormatDiagnostic(diagnostic);
    if (result.accepted) {
        out << report::SuccessMessage(result.gameName) << '\n'
            << report::ClassCountLabel << ' ' << result.ClassCount() << '\n'
            << report::EntityCountLabel << ' ' << result.EntityCount() << '\n'
            << report::SymbolCountLabel << ' ' << result.symbolCount << '\n';
    }
    if (options.tree)
        WriteTreeText(*result.tree, [&out](std::string_view piece) { out << piece; });
    return result.accepted ? Outcome::Verified : Outcome::Failed;
}

Outcome VerifyFile(const std::string& path, bool withHeader, const Options& options, TextSink& out,
                   TextSink& err) {
    FileSource file;
    std::string reason;
    if (!file.Open(path, reason)) {
        Complaint(out, err) << "varnel-verify: cannot open " << path << ": " << reason << '\n';
        return Outcome::Unreadable;
    }
    if (withHeader)
        out << "==> " << path << " <==\n";
    // A script whose tree does not fit in memory stops this script, not the others.
    try {
        return VerifyScript(path, file, options, out, err);
    } catch (const std::bad_alloc&) {
        Complaint(out, err) << "varnel-verify: cannot check " << path << ": not enough memory\n";
        return Outcome::Unreadable;
    }
}

} // namespace

int RunVerify(const std::vector<std::string>& arguments, TextSink& out, TextSink& err) {
    Options options;
    bool help = false;
    if (!ParseArguments(arguments, options, help)) {
        err << kUsage;
        return Finish(2, out, err);
    }
    if (help) {
        out << kUsage;
        return Finish(0, out, err);
    }

    bool anyFailed = false;
    bool anyUnreadable = false;
    const bool withHeaders = options.files.size() > 1;
    for (const std::string& path : options.files) {
        switch (VerifyFile(path, withHeaders, options, out, err)) {
        case Outcome::Verified: break;
        case Outcome::Failed: anyFailed = true; break;
        case Outcome::Unreadable: anyUnreadable = true; break;
        }
        err.Flush();
        if (out.Flush() != 0)
            break; // nobody gets the reports of the files left
    }
    return Finish(anyUnreadable ? 2 : anyFailed ? 1 : 0, out, err);
}
