/*
 * Holds the usage text and hands the parsing of the command line to a reader object made for the
 * one call.
 */
#include "cli/VerifyArguments.h"

#include "cli/ArgumentReader.h"

// The header's extern declaration gives this constant external linkage; without that include it
// would be private to its file. The 1000 is plain text, so a change of
// CheckOptions::kDefaultErrorLimit needs one here too.
const std::string_view kVerifyUsage =
    "Usage: varnel-verify [OPTION]... FILE...\n"
    "Verify Varnel entity-definition scripts and print their diagnostics.\n"
    "\n"
    "  --all-errors      go on after an error: report the errors of every statement\n"
    "  --max-errors=N    with --all-errors, stop after N errors (default 1000)\n"
    "  --format=FORMAT   console (the default), gnu, json, sarif or github\n"
    "  --tree            after each script, print its class/entity tree (console, json)\n"
    "  --jobs=N, -j N    check N files at a time; the report keeps the files' order\n"
    "  --version         show the version and exit\n"
    "  --help            show this help and exit\n"
    "\n"
    "Exit status: 0 when every script verified, 1 when a script failed or was empty,\n"
    "2 when a file could not be read or checked, the report could not be written,\n"
    "or the arguments are wrong.\n";

VerifyRequest ParseArguments(const std::vector<std::string>& arguments, VerifyOptions& options,
                             std::string& complaint) {
    return ArgumentReader(arguments, options).Read(complaint);
}
