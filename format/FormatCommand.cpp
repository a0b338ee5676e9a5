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

// Reads a whole script; false, with the reason on `err`, when it cannot be read.
bool ReadScript(const std::string& path, std::string& script, TextSink& err, FileSystem& files) {
    std::string reason;
    RegularFileReader reader(files);
    const auto read = reader.Read(path, std::numeric_limits<std::uint64_t>::max(), script, reason);
    if (read == RegularFileReader::Outcome::Read)
        return true;
    if (read == RegularFileReader::Outcome::Missing)
        reason = std::strerror(ENOENT);
    else if (read == RegularFileReader::Outcome::NotRegular)
        reason = "not a regular file";
    else if (reason.empty())
        reason = "it changed while it was read";
    err << "varnel-format: cannot read " << path << ": " << reason << '\n';
    return false;
}

// Formats in pieces: printed as they come, or compared with the script as they come. Only the
// modes that need the whole formatted script at once (a diff, a rewrite) hold it whole.
FormatResult FormatPrinting(std::string_view script, TextSink& out) {
    return FormatScript(script, [&out](std::string_view piece) { out << piece; });
}

FormatResult FormatComparing(std::string_view script, bool& changes) {
    std::size_t compared = 0;
    FormatResult result = FormatScript(script, [&](std::string_view piece) {
        changes = changes || script.substr(compared, piece.size()) != piece;
        compared += piece.size();
    });
    changes = changes || compared != script.size();
    return result;
}

// Writes the formatted script as `mode` says; returns the exit status.
int Deliver(const std::string& path, std::string_view script, const FormatResult& result,
            FormatMode mode, TextSink& out, TextSink& err, FileSystem& files) {
    const bool changes = result.text != script;
    std::string reason;
    if (mode == FormatMode::Diff) {
        out << UnifiedDiff(script, result.text, path, path);
    } else if (changes && !SafeFileWriter(files).Write(path, result.text, reason)) {
        err << "varnel-format: cannot write " << path << ": " << reason
            << " (the script is as it was)\n";
        return kFailed;
    }
    return kFine;
}

// Formats one script as `mode` says; returns its exit status.
int FormatFile(const std::string& path, FormatMode mode, TextSink& out, TextSink& err,
               FileSystem& files) {
    std::string script;
    if (!ReadScript(path, script, err, files))
        return kFailed;
    bool changes = false;
    const FormatResult result = mode == FormatMode::Print   ? FormatPrinting(script, out)
                                : mode == FormatMode::Check ? FormatComparing(script, changes)
                                                            : FormatScript(script);
    if (!result.formatted) {
        ReportRefusal(err, path, result.error);
        return kNotFormatted;
    }
    if (mode == FormatMode::Check) {
        if (changes)
            out << path << '\n';
        return changes ? kNotFormatted : kFine;
    }
    if (mode == FormatMode::Print)
        return kFine;
    return Deliver(path, script, result, mode, out, err, files);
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
