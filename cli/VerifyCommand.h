#pragma once

#include "cli/TextSink.h"

#include <string>
#include <vector>

// The command-line verifier: `varnel-verify [--all-errors] [--tree] FILE...`.
// Writes each script's console lines and outcome to `out`, read failures and usage
// errors to `err`, and returns the exit status: 0 when every script verified, 1 when
// one failed or was empty, 2 when a file could not be read or checked, `out` failed to
// take the report, or the arguments are wrong.
int RunVerify(const std::vector<std::string>& arguments, TextSink& out, TextSink& err);
