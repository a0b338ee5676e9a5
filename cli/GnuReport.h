#pragma once

#include "cli/ScriptReport.h"

// One line per finding as compilers write them, which editors' quickfix and compilation modes
// read: "FILE:LINE:COLUMN: error: MESSAGE [CODE]", "warning:" for a warning. A finding about no
// token has no COLUMN; an empty script is "FILE:1: error: The script is empty.". Nothing else is
// written: a script that verifies leaves no line.
class GnuReport : public ScriptReport {
public:
    explicit GnuReport(TextSink& out) : m_out(out) {}

    void File(const std::string& path, const CheckedFile& file) override;

private:
    void WriteFinding(const std::string& path, const Diagnostic& diagnostic);

    TextSink& m_out;
};
