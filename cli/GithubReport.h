#pragma once

#include "cli/ScriptReport.h"

// GitHub Actions workflow commands, which the runner turns into annotations on the files:
// "::error file=FILE,line=LINE,col=COLUMN,title=CODE::MESSAGE", "::warning" for a warning. A
// finding about no token has no col, one without a code no title, and an empty script is an
// error on the file as a whole. Properties and messages are escaped as the commands require, and
// bytes above 127 (8-bit text, ISO 8859-1) are written as UTF-8, which the runner reads.
class GithubReport : public ScriptReport {
public:
    explicit GithubReport(TextSink& out) : m_out(out) {}

    void File(const std::string& path, const CheckedFile& file) override;

private:
    void WriteFinding(const std::string& path, const Diagnostic& diagnostic);

    TextSink& m_out;
};
