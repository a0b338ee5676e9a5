#include "format/FormatCommand.h"

#include "cli/ProgramInfo.h"
#include "cli/TextSink.h"
#include "files/RegularFileReader.h"
#include "files/SafeFileWriter.h"
#include "format/FormatArguments.h"
#include "format/FormatScript.h"
#include "format/LineDiff.h"

#include <cstring>
#include <limits>

namespace {

constexpr int kFine = 0;
constexpr int kNotFormatted = 1; // a script does not verify, or --check found one to change
constexpr int kFailed = 2;

// Reports why a script was left alone, in the console's words.
void ReportRefusal(TextSink& err, const std::string& path, const Diagnostic& error) {
    err << path << ':' << error.line << ": not formatted: ";
    if (error.code.empty()) {
        err << error.message << '\n';
        return;
    }
    std::string line = FormatDiagnostic(error);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    err << line << " (" << error.code << ")\n";
}

// Formats one script as `options` say; returns its exit status.
int FormatFile(const std::string& path, FormatMode mode, TextSink& out, TextSink& err,
               FileSystem& files) {
    std::string script, reason;
    RegularFileReader reader(files);
    const auto read = reader.Read(path, std::numeric_limits<std::uint64_t>::max(), script, reason);
    if (read != RegularFileReader::Outcome::Read) {
        if (read == RegularFileReader::Outcome::Missing)
            reason = std::strerror(ENOENT);
        else if (read == RegularFileReader::Outcome::NotRegular)
            reason = "not a regular file";
        else if (reason.empty())
            reason = "it changed while it was read";
        err << "varnel-format: cannot read " << path << ": " << reason << '\n';
        return kFailed;
    }
    const FormatResult result = FormatScript(script);
    if (!result.formatted) {
        ReportRefusal(err, path, result.error);
        return kNotFormatted;
    }
    const bool changes = result.text != script;
    switch (mode) {
    case FormatMode::Print: out << result.text; break;
    case FormatMode::Check:
        if (changes)
            out << path << '\n';
        return changes ? kNotFormatted : kFine;
    case FormatMode::Diff: out << UnifiedDiff(script, result.text, path, path); break;
    case FormatMode::InPlace:
        if (changes && !SafeFileWriter(files).Write(path, result.text, reason)) {
            err << "varnel-format: cannot write " << path << ": " << reason
                << " (the script is as it was)\n";
            return kFailed;
        }
        break;
    }
    return kFine;
}

} // namespace

int RunFormat(const std::vector<std::string>& arguments, TextSink& out, TextSink& err,
              FileSystem& files) {
    FormatOptions options;
    std::string complaint;
    switch (ParseFormatArguments(arguments, options, complaint)) {
    case FormatRequest::Help: out << kFormatUsage; break;
    case FormatRequest::Version:
        out << "varnel-format " << InstalledProgramInfo().version << '\n';
        break;
    case FormatRequest::Wrong:
        err << "varnel-format: " << complaint << "\n" << kFormatUsage;
        err.Flush();
        return kFailed;
    case FormatRequest::Format: {
        int status = kFine;
        for (const std::string& path : options.files) {
            const int fileStatus = FormatFile(path, options.mode, out, err, files);
            status = std::max(status, fileStatus);
        }
        if (const int error = out.Flush()) {
            err << "varnel-format: cannot write the output: " << std::strerror(error) << '\n';
            status = kFailed;
        }
        err.Flush();
        return status;
    }
    }
    if (const int error = out.Flush()) {
        err << "varnel-format: cannot write the output: " << std::strerror(error) << '\n';
        err.Flush();
        return kFailed;
    }
    return kFine;
}
