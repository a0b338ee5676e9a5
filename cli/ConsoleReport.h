#pragma once

#include "cli/ScriptReport.h"

// The console's lines, as the editor's console receives them, and the report of a script that
// verifies; with several files, a "==> FILE <==" line before each.
class ConsoleReport : public ScriptReport {
public:
    ConsoleReport(TextSink& out, bool withHeaders, bool withTree)
        : m_out(out), m_withHeaders(withHeaders), m_withTree(withTree) {}

    void File(const std::string& path, const CheckedFile& file) override;

private:
    TextSink& m_out;
    bool m_withHeaders;
    bool m_withTree;
};
