#pragma once

#include <string>
#include <string_view>
#include <vector>

// What varnel-format does with each script.
enum class FormatMode {
    Print,   // the formatted script on standard output
    InPlace, // -i: the script rewritten safely, when it changes
    Check,   // --check: the names of the scripts that would change
    Diff,    // --diff: a unified diff of each script that would change
};

struct FormatOptions {
    FormatMode mode = FormatMode::Print;
    std::vector<std::string> files;
};

enum class FormatRequest { Format, Help, Version, Wrong };

// Reads the arguments into `options`. For a wrong one, `complaint` says what is wrong.
FormatRequest ParseFormatArguments(const std::vector<std::string>& arguments,
                                   FormatOptions& options, std::string& complaint);

// The usage text that --help prints.
extern const std::string_view kFormatUsage;
