#pragma once

#include "cli/ProgramInfo.h"
#include "cli/TextSink.h"

#include <string>
#include <vector>

// The command-line verifier: `varnel-verify [OPTION]... FILE...` (see kVerifyUsage).
// Writes each script's report to `out` in the format asked for, read failures and usage
// errors to `err`, and returns the exit status: 0 when every script verified, 1 when one
// failed or was empty, 2 when a file could not be read or checked, `out` failed to take the
// report, or the arguments are wrong. `program` is what --version and the SARIF report say
// about the program.
int RunVerify(const std::vector<std::string>& arguments, TextSink& out, TextSink& err,
              const ProgramInfo& program);
// The same, as the program installed where the running one lies says about itself.
int RunVerify(const std::vector<std::string>& arguments, TextSink& out, TextSink& err);
