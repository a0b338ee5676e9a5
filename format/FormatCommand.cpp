#include "format/FormatCommand.h"

#include "cli/FileSource.h"
#include "cli/ProgramInfo.h"
#include "cli/TextSink.h"
#include "files/RegularFileReader.h"
#include "files/SafeFileWriter.h"
#include "format/FormatArguments.h"
#include "format/FormatScript.h"
#include "format/LineDiff.h"
#include "memory/TreeMemory.h"

#include <cstring>
#include <filesystem>
#include <limits>

namespace {

constexpr int kFine = 0;
constexpr int kNotFormatted = 1; // a script does not verify, or --check found one to change
constexpr int kFailed = 2;

// Reports why a script was left alone, in the console's words.
void ReportRefusal(TextSink& err, const std::string& path, const Diagnostic& error) {
    err << path << ':' << error.line << ": not formatted: " << RefusalText(error) << '\n';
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
        reason = std::filesystem::is_directory(path) ? std::strerror(EISDIR) : "not a regular file";
    else if (reason.empty())
        reason = "it changed while it was read";
    err << "varnel-format: cannot read " << path << ": " << reason << '\n';
    return false;
}

// Formats a script read through a window, twice (the check, then the layout), handing the
// formatted script to `write` in pieces: only the modes that need it whole at once (a diff, a
// rewrite) hold it whole. False, with the reason on `err`, when the file cannot be read, or
// changed between or during the reads: what was handed over is then not to be trusted.
using PieceSink = std::function<void(std::string_view)>;
using MakeSink = std::function<PieceSink(FileSource&)>;
bool FormatReading(const std::string& path, const MakeSink& makeSink, FormatResult& result,
                   TextSink& err) {
    FileSource file;
    std::string reason;
    if (file.Open(path, reason)) {
        const ScriptReading reading{file, [&file] { return file.Rewind(); }, file.Size(),
                                    TreeMemoryFor(file.Size())};
        result = FormatScript(reading, makeSink(file));
        if (file.Error() != 0)
            reason = std::strerror(file.Error());
        else if (file.Shrank() || file.ChangedSinceOpened())
            reason = "it changed while it was read";
    }
    if (reason.empty())
        return true;
    err << "varnel-format: cannot read " << path << ": " << reason << '\n';
    return false;
}

PieceSink Printer(TextSink& out) {
    return [&out](std::string_view piece) { out << piece; };
}

// Compares the pieces with the file's bytes as they come, read at their own offset, and notes
// whether any differ.
PieceSink Comparer(FileSource& file, std::size_t& compared, bool& changes) {
    return [&file, &compared, &changes, bytes = std::string()](std::string_view piece) mutable {
        if (changes)
            return;
        bytes.resize(piece.size());
        changes =
            file.ReadAt(compared, bytes.data(), bytes.size()) != bytes.size() || bytes != piece;
        compared += piece.size();
    };
}

// Whether formatting changes the script at `path`; false, with the reason on `err`, when it
// cannot be told.
bool FindChanges(const std::string& path, FormatResult& result, bool& changes, TextSink& err) {
    std::size_t compared = 0;
    std::size_t size = 0;
    const auto comparer = [&](FileSource& file) {
        size = file.Size();
        return Comparer(file, compared, changes);
    };
    if (!FormatReading(path, comparer, result, err))
        return false;
    changes = changes || compared != size;
    return true;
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

// Formats one script whole, for a diff or a rewrite; returns its exit status.
int FormatWhole(const std::string& path, FormatMode mode, TextSink& out, TextSink& err,
                FileSystem& files) {
    std::string script;
    if (!ReadScript(path, script, err, files))
        return kFailed;
    const FormatResult result = FormatScript(script);
    if (!result.formatted) {
        ReportRefusal(err, path, result.error);
        return kNotFormatted;
    }
    return Deliver(path, script, result, mode, out, err, files);
}

// Formats one script as `mode` says; returns its exit status. A rewrite first finds out, as
// --check does, whether there is anything to change: most scripts of a project that keeps its
// layout have nothing, and need not be held whole.
int FormatFile(const std::string& path, FormatMode mode, TextSink& out, TextSink& err,
               FileSystem& files) {
    if (mode == FormatMode::Diff)
        return FormatWhole(path, mode, out, err, files);
    FormatResult result;
    bool changes = false;
    const bool read = mode == FormatMode::Print
                          ? FormatReading(
                                path, [&out](FileSource&) { return Printer(out); }, result, err)
                          : FindChanges(path, result, changes, err);
    if (!read)
        return kFailed;
    if (!result.formatted) {
        ReportRefusal(err, path, result.error);
        return kNotFormatted;
    }
    if (mode == FormatMode::InPlace)
        return changes ? FormatWhole(path, mode, out, err, files) : kFine;
    if (mode == FormatMode::Check && changes)
        out << path << '\n';
    return changes ? kNotFormatted : kFine;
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
