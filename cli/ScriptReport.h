#pragma once

#include "cli/CheckedFile.h"
#include "cli/ProgramInfo.h"
#include "cli/TextSink.h"
#include "cli/VerifyArguments.h"

#include <memory>
#include <string>

// The verifier's report in one format: Begin, then File for every file in the order given,
// then End, each writing as it goes. Files that cannot be read are told as well; the verifier
// writes their complaint to standard error besides.
class ScriptReport {
public:
    virtual ~ScriptReport() = default;
    virtual void Begin() {}
    virtual void File(const std::string& path, const CheckedFile& file) = 0;
    virtual void End() {}
};

// The report in the format `options` asks for, written to `out`.
std::unique_ptr<ScriptReport> MakeReport(const VerifyOptions& options, const ProgramInfo& program,
                                         TextSink& out);

// Where a finding is: where its token begins, or the line the console names (column 0) for a
// finding about no token.
inline TextPosition PlaceOf(const Diagnostic& diagnostic) {
    return diagnostic.HasToken() ? diagnostic.tokenFrom : TextPosition{diagnostic.line, 0};
}
