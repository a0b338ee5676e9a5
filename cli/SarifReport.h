#pragma once

#include "cli/JsonWriter.h"
#include "cli/ScriptReport.h"

#include <map>
#include <string>
#include <vector>

// A SARIF 2.1.0 log with one run for all the files: a result for every finding (ruleId, level,
// message, and the file with the token's region, lines and columns from 1, or only the line for
// a finding about no token) and for every empty script; the tool's driver with a rule for every
// code the results use, each linked to its section of the installed user guide; and an
// invocation that tells whether every file could be read, with a notification for each that
// could not.
//
// The results are written as the files are checked, and the driver after them, once the codes
// are known: the members of a JSON object may come in any order. What is kept until the end is
// one entry per code and per file that could not be read.
class SarifReport : public ScriptReport {
public:
    SarifReport(TextSink& out, const ProgramInfo& program)
        : m_out(out), m_json(out), m_program(program) {}

    void Begin() override;
    void File(const std::string& path, const CheckedFile& file) override;
    void End() override;

private:
    struct Rule {
        std::string code;
        std::string description;
    };
    struct Unreadable {
        std::string uri;
        std::string complaint;
    };

    void WriteResult(const std::string& uri, const Diagnostic& diagnostic);
    void WriteRule(const Rule& rule);
    void WriteInvocation();
    std::size_t RuleIndex(const Diagnostic& diagnostic);

    TextSink& m_out;
    JsonWriter m_json;
    const ProgramInfo& m_program;
    std::vector<Rule> m_rules; // in the order of their first result
    std::map<std::string, std::size_t, std::less<>> m_ruleIndexes;
    std::vector<Unreadable> m_unreadable;
};
