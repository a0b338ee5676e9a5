/*
 * Turns the command line of varnel-format into a mode, a list of scripts and a request, and holds
 * the usage text. The arguments are read once, from left to right, and the first --help, --version
 * or wrong one ends the reading: "--help --bogus" asks for help, while "--bogus --help" is wrong.
 * The caller must look at the returned request first, since `options` may be half filled unless it
 * is Format, and `complaint` is set only for Wrong.
 */
#include "format/FormatArguments.h"

const std::string_view kFormatUsage =
    "Usage: varnel-format [-i | --check | --diff] [--] FILE...\n"
    "Lay out Varnel entity-definition scripts the way the editor's templates do.\n"
    "\n"
    "  (no option)     print each formatted script on standard output\n"
    "  --in-place, -i  rewrite each script that changes, in place\n"
    "  --check         list the scripts that would change\n"
    "  --diff          print a unified diff of each script that would change\n"
    "  --version       show the version and exit\n"
    "  --help          show this help and exit\n"
    "\n"
    "A script that does not verify is left as it is; its first error is reported.\n"
    "Exit status: 0 when every script was formatted (with --check: none would change),\n"
    "1 when a script does not verify (with --check: or would change), 2 when a file\n"
    "could not be read or written, the output could not be written, or the arguments\n"
    "are wrong.\n";

namespace {

// `modeGiven` tells a mode that was asked for from the default Print; without it the first -i
// would be refused for differing from Print. Giving the same mode twice, as in "-i --in-place", is
// accepted.
bool SetMode(FormatOptions& options, FormatMode mode, bool& modeGiven, std::string& complaint) {
    if (modeGiven && options.mode != mode) {
        complaint = "-i, --check and --diff exclude each other";
        return false;
    }
    options.mode = mode;
    modeGiven = true;
    return true;
}

} // namespace

FormatRequest ParseFormatArguments(const std::vector<std::string>& arguments,
                                   FormatOptions& options, std::string& complaint) {
    bool modeGiven = false;
    bool filesOnly = false;
    for (const std::string& argument : arguments) {
        // The test for an empty argument must come before argument[0] is looked at. An empty
        // argument and a lone "-" count as file names, and so does whatever follows "--": "--
        // --check" names a file called --check.
        if (filesOnly || argument.empty() || argument[0] != '-' || argument == "-") {
            options.files.push_back(argument);
        } else if (argument == "--") {
            filesOnly = true;
        } else if (argument == "--help") {
            return FormatRequest::Help;
        } else if (argument == "--version") {
            return FormatRequest::Version;
        } else if (argument == "-i" || argument == "--in-place") {
            if (!SetMode(options, FormatMode::InPlace, modeGiven, complaint))
                return FormatRequest::Wrong;
        } else if (argument == "--check") {
            if (!SetMode(options, FormatMode::Check, modeGiven, complaint))
                return FormatRequest::Wrong;
        } else if (argument == "--diff") {
            if (!SetMode(options, FormatMode::Diff, modeGiven, complaint))
                return FormatRequest::Wrong;
        } else {
            complaint = "unknown option " + argument;
            return FormatRequest::Wrong;
        }
    }
    // Tested only after the loop, so that --help and --version need no script.
    if (options.files.empty()) {
        complaint = "no script named";
        return FormatRequest::Wrong;
    }
    return FormatRequest::Format;
}
