#pragma once

#include "language/ScriptCheck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The formats varnel-verify writes its report in.
enum class ReportFormat { Console, Gnu, Json, Sarif, Github };

// What the command line asks for.
struct VerifyOptions {
    ReportFormat format = ReportFormat::Console;
    bool allErrors = false;
    std::size_t errorLimit = CheckOptions::kDefaultErrorLimit; // with allErrors
    bool tree = false;
    unsigned jobs = 1;
    std::vector<std::string> files;
};

enum class VerifyRequest { Verify, Help, Version, Wrong };

// Reads the arguments into `options`. For a wrong one, `complaint` says what is wrong.
VerifyRequest ParseArguments(const std::vector<std::string>& arguments, VerifyOptions& options,
                             std::string& complaint);

// The usage text that --help prints.
extern const std::string_view kVerifyUsage;
