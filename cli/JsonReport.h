#pragma once

#include "cli/JsonWriter.h"
#include "cli/ScriptReport.h"

// One JSON document for all the files, written as each file is checked:
//   {"format":"varnel-verify","version":1,"columnUnit":"byte","files":[FILE...]}
// Each FILE: {"path","status" (verified, failed, empty or unreadable),"accepted","gameName"
// (null without a $DefNames statement),"counts":{"classes","entities","symbols","errors",
// "warnings"},"diagnostics":[DIAGNOSTIC...]}, with "error" (the complaint) for a file that could
// not be read or checked, and "tree" with --tree. Each DIAGNOSTIC: {"severity","code" (null
// while it has none),"message","line"}, and for a finding about a token "column","endLine" and
// "endColumn" (just past the token).
class JsonReport : public ScriptReport {
public:
    JsonReport(TextSink& out, bool withTree) : m_out(out), m_json(out), m_withTree(withTree) {}

    void Begin() override;
    void File(const std::string& path, const CheckedFile& file) override;
    void End() override;

    // The version of the document's layout, raised when a member changes meaning or goes.
    static constexpr int kVersion = 1;

private:
    void WriteCounts(const CheckedFile& file);
    void WriteDiagnostic(const Diagnostic& diagnostic);

    TextSink& m_out;
    JsonWriter m_json;
    bool m_withTree;
};
