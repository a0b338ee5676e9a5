/*
 * Streams one JSON document for all files: Begin opens the outer object and its array, each File
 * call adds one element, and End closes both, so the calls must come in that order. A file that
 * was not checked keeps the same basic members, with a null name, zero counts and an empty list of
 * diagnostics.
 */
#include "cli/JsonReport.h"

#include "cli/TreeJson.h"

#include <algorithm>

namespace {

std::string_view StatusName(const CheckedFile& file) {
    switch (file.status) {
    case CheckedFile::Status::Checked: return file.result.accepted ? "verified" : "failed";
    case CheckedFile::Status::Empty: return "empty";
    case CheckedFile::Status::CannotOpen:
    case CheckedFile::Status::CannotRead: break;
    }
    // CannotOpen and CannotRead share this name; a status added without a case of its own would
    // get it too.
    return "unreadable";
}

bool IsError(const Diagnostic& diagnostic) {
    return diagnostic.kind == DiagnosticKind::Error;
}

} // namespace

void JsonReport::Begin() {
    m_json.BeginObject();
    WriteMember(m_json, "format", "varnel-verify");
    WriteMember(m_json, "version", kVersion);
    WriteMember(m_json, "columnUnit", "byte");
    m_json.Key("files");
    m_json.BeginArray();
}

void JsonReport::File(const std::string& path, const CheckedFile& file) {
    const bool checked = file.status == CheckedFile::Status::Checked;
    m_json.BreakLine();
    m_json.BeginObject();
    WriteMember(m_json, "path", path);
    WriteMember(m_json, "status", StatusName(file));
    m_json.Key("accepted");
    m_json.Bool(file.Verified());
    if (!file.complaint.empty())
        WriteMember(m_json, "error", file.complaint);
    m_json.Key("gameName");
    // Null means that no name was recorded, so a recorded but empty name can still be told apart
    // as an empty string.
    if (checked && file.result.gameNameRecorded)
        m_json.String(file.result.gameName);
    else
        m_json.Null();
    WriteCounts(file);
    m_json.Key("diagnostics");
    m_json.BeginArray();
    if (checked)
        for (const Diagnostic& diagnostic : file.result.diagnostics)
            WriteDiagnostic(diagnostic);
    m_json.EndArray();
    // The tree pointer is followed here, so a checked file must have one whenever the tree is
    // asked for.
    if (m_withTree && checked) {
        m_json.Key("tree");
        WriteTreeJson(*file.result.tree, m_json);
    }
    m_json.EndObject();
}

void JsonReport::End() {
    m_json.EndArray();
    m_json.EndObject();
    // The writer holds no text back, so a line break sent directly to the sink lands after the
    // closing brace.
    m_out << '\n';
}

void JsonReport::WriteCounts(const CheckedFile& file) {
    const bool checked = file.status == CheckedFile::Status::Checked;
    const std::vector<Diagnostic>& diagnostics = file.result.diagnostics;
    const auto errors =
        checked ? std::count_if(diagnostics.begin(), diagnostics.end(), IsError) : 0;
    // Whatever is not an error counts as a warning, as in WriteDiagnostic: 5 diagnostics with 2
    // errors give 3 warnings.
    const auto warnings = checked ? static_cast<long>(diagnostics.size()) - errors : 0;
    m_json.Key("counts");
    m_json.BeginObject();
    WriteMember(m_json, "classes", checked ? file.result.ClassCount() : 0);
    WriteMember(m_json, "entities", checked ? file.result.EntityCount() : 0);
    WriteMember(m_json, "symbols", checked ? file.result.symbolCount : 0);
    WriteMember(m_json, "errors", errors);
    WriteMember(m_json, "warnings", warnings);
    m_json.EndObject();
}

void JsonReport::WriteDiagnostic(const Diagnostic& diagnostic) {
    const TextPosition place = PlaceOf(diagnostic);
    m_json.BreakLine();
    m_json.BeginObject();
    WriteMember(m_json, "severity", IsError(diagnostic) ? "error" : "warning");
    m_json.Key("code");
    if (diagnostic.code.empty())
        m_json.Null();
    else
        m_json.String(diagnostic.code);
    WriteMember(m_json, "message", diagnostic.message);
    WriteMember(m_json, "line", place.line);
    // A finding without a token still has its line, but the column and end members are left out
    // rather than written as zero or null.
    if (diagnostic.HasToken()) {
        WriteMember(m_json, "column", place.column);
        WriteMember(m_json, "endLine", diagnostic.tokenTo.line);
        WriteMember(m_json, "endColumn", diagnostic.tokenTo.column);
    }
    m_json.EndObject();
}
