/*
 * Streams one JSON log through a single writer, so the calls must come in the order Begin, File
 * for each script, End. Begin leaves the results array open, File appends to it, and End closes it
 * and writes the members that depend on what was collected. Meanwhile RuleIndex gathers one rule
 * per code, and File keeps the scripts that could not be read. The rules are written in the order
 * they were gathered, which is what makes the indexes already written point at the right ones.
 */
#include "cli/SarifReport.h"

#include "guide/GuideLink.h"
#include "language/Messages.h"
#include "language/ReportTexts.h"

namespace {

constexpr std::string_view kSchema =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";

// A message, or the table's text of one, without the name it begins with: what all findings
// of one code say alike, as "Unrecognized boolean operand" for "\"yes\" - Unrecognized boolean
// operand" or "size2 - Unsupported attribute". Empty for a message that is the name alone.
std::string_view WithoutName(std::string_view message) {
    std::size_t nameEnd = 0;
    if (message.starts_with('"'))
        nameEnd = message.find('"', 1) + 1; // 0 for a name cut short
    else
        nameEnd = message.find(' ');
    // Reached only when the message has no quote at its start and no space: it is either the
    // table's bare placeholder, which leaves nothing, or a single word, which is kept whole.
    if (nameEnd == std::string_view::npos)
        return message == msg::kSubject ? std::string_view() : message;
    if (nameEnd == 0)
        return message;
    // For "size2 - Unsupported attribute" nameEnd is 5, the separator takes 3 more, and the text
    // from 8 on is returned.
    for (const std::string_view separator : {std::string_view(" - "), std::string_view(" : ")})
        if (message.substr(nameEnd).starts_with(separator))
            return message.substr(nameEnd + separator.size());
    return message;
}

// The rule's short description: the text of `code` in the message table, with N for a number
// it holds ("Stopped after N errors; ..."); for a code the table lacks, the message of its
// first finding.
std::string RuleDescription(std::string_view code, std::string_view message) {
    for (const msg::Entry& entry : msg::kMessages) {
        if (entry.code != code)
            continue;
        std::string text(WithoutName(entry.text));
        // Only the first placeholder left after the name is cut off becomes N.
        if (const std::size_t subject = text.find(msg::kSubject); subject != std::string::npos)
            text.replace(subject, msg::kSubject.size(), "N");
        return text.empty() ? "Unexpected token" : text;
    }
    // A message with nothing after its name would give an empty description, so the full message
    // is used instead.
    const std::string_view text = WithoutName(message);
    return std::string(text.empty() ? message : text);
}

void WriteMessage(JsonWriter& json, std::string_view text) {
    json.Key("message");
    json.BeginObject();
    WriteMember(json, "text", text);
    json.EndObject();
}

// {"physicalLocation":{"artifactLocation":{"uri"}, "region"}} with a region when `place` has a
// line.
void WriteLocation(JsonWriter& json, const std::string& uri, TextPosition place, TextPosition end) {
    json.BeginObject();
    json.Key("physicalLocation");
    json.BeginObject();
    json.Key("artifactLocation");
    json.BeginObject();
    WriteMember(json, "uri", uri);
    json.EndObject();
    // A line of 0 means no place in the file, and a column of 0 means the line alone: {12, 0}
    // gives a region with startLine 12 and nothing else, and `end` is not used.
    if (place.line > 0) {
        json.Key("region");
        json.BeginObject();
        WriteMember(json, "startLine", place.line);
        if (place.column > 0) {
            WriteMember(json, "startColumn", place.column);
            WriteMember(json, "endLine", end.line);
            WriteMember(json, "endColumn", end.column);
        }
        json.EndObject();
    }
    json.EndObject();
    json.EndObject();
}

} // namespace

// Leaves the log object, the runs array, the run object and the results array open; End closes
// them in reverse, and without it the JSON is incomplete.
void SarifReport::Begin() {
    m_json.BeginObject();
    WriteMember(m_json, "$schema", kSchema);
    WriteMember(m_json, "version", "2.1.0");
    m_json.Key("runs");
    m_json.BeginArray();
    m_json.BeginObject();
    m_json.Key("results");
    m_json.BeginArray();
}

void SarifReport::File(const std::string& path, const CheckedFile& file) {
    const std::string uri = FileUri(path);
    if (file.status == CheckedFile::Status::Empty) {
        Diagnostic empty;
        empty.message = report::EmptyScript;
        WriteResult(uri, empty);
    } else if (file.status == CheckedFile::Status::Checked) {
        for (const Diagnostic& diagnostic : file.result.diagnostics)
            WriteResult(uri, diagnostic);
    } else {
        m_unreadable.push_back({uri, file.complaint});
    }
}

void SarifReport::WriteResult(const std::string& uri, const Diagnostic& diagnostic) {
    m_json.BreakLine();
    m_json.BeginObject();
    // A finding without a code gets neither member and adds no rule.
    if (!diagnostic.code.empty()) {
        WriteMember(m_json, "ruleId", diagnostic.code);
        WriteMember(m_json, "ruleIndex", static_cast<std::int64_t>(RuleIndex(diagnostic)));
    }
    WriteMember(m_json, "level", diagnostic.kind == DiagnosticKind::Error ? "error" : "warning");
    WriteMessage(m_json, diagnostic.message);
    m_json.Key("locations");
    m_json.BeginArray();
    WriteLocation(m_json, uri, PlaceOf(diagnostic), diagnostic.tokenTo);
    m_json.EndArray();
    m_json.EndObject();
}

std::size_t SarifReport::RuleIndex(const Diagnostic& diagnostic) {
    const auto known = m_ruleIndexes.find(diagnostic.code);
    if (known != m_ruleIndexes.end())
        return known->second;
    // The index is the position in m_rules, so rules may only be appended: the first code gets 0,
    // the second 1, and a repeated code its old number.
    m_rules.push_back(
        {std::string(diagnostic.code), RuleDescription(diagnostic.code, diagnostic.message)});
    m_ruleIndexes.emplace(diagnostic.code, m_rules.size() - 1);
    return m_rules.size() - 1;
}

void SarifReport::End() {
    m_json.EndArray(); // the results
    m_json.BreakLine();
    m_json.Key("tool");
    m_json.BeginObject();
    m_json.Key("driver");
    m_json.BeginObject();
    WriteMember(m_json, "name", "varnel-verify");
    WriteMember(m_json, "version", m_program.version);
    WriteMember(m_json, "informationUri", m_program.guideUri);
    m_json.Key("rules");
    m_json.BeginArray();
    for (const Rule& rule : m_rules)
        WriteRule(rule);
    m_json.EndArray();
    m_json.EndObject();
    m_json.EndObject();
    m_json.BreakLine();
    // Tells readers that columns count code points, so the regions' columns must be counted that
    // way.
    WriteMember(m_json, "columnKind", "unicodeCodePoints");
    WriteInvocation();
    m_json.EndObject(); // the run
    m_json.EndArray();
    m_json.EndObject();
    m_out << '\n';
}

void SarifReport::WriteRule(const Rule& rule) {
    m_json.BreakLine();
    m_json.BeginObject();
    WriteMember(m_json, "id", rule.code);
    m_json.Key("shortDescription");
    m_json.BeginObject();
    WriteMember(m_json, "text", rule.description);
    m_json.EndObject();
    WriteMember(m_json, "helpUri", m_program.guideUri + "#" + rule.code);
    m_json.EndObject();
}

void SarifReport::WriteInvocation() {
    m_json.Key("invocations");
    m_json.BeginArray();
    m_json.BeginObject();
    m_json.Key("executionSuccessful");
    // Depends on reading alone: errors found in the scripts do not make it false.
    m_json.Bool(m_unreadable.empty());
    m_json.Key("toolExecutionNotifications");
    m_json.BeginArray();
    for (const Unreadable& file : m_unreadable) {
        m_json.BreakLine();
        m_json.BeginObject();
        WriteMember(m_json, "level", "error");
        WriteMessage(m_json, file.complaint);
        m_json.Key("locations");
        m_json.BeginArray();
        WriteLocation(m_json, file.uri, {}, {});
        m_json.EndArray();
        m_json.EndObject();
    }
    m_json.EndArray();
    m_json.EndObject();
    m_json.EndArray();
}
