// varnel-lsp: the script checker as a language server, over standard input and output.
#include "lsp/ServerLoop.h"
#include "resources/Version.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "Usage: varnel-lsp [--stdio]\n"
    "Serve Varnel's script checker to an editor over the Language Server Protocol, on\n"
    "standard input and output. Log lines go to standard error.\n"
    "\n"
    "  --stdio    accepted for clients that pass it; standard input and output are used\n"
    "  --version  print the version and exit\n"
    "  --help     show this help and exit\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::cout << kUsage;
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "varnel-lsp " VARNEL_VERSION "\n";
            return 0;
        }
        // Clients add options of their own; none of them changes how this server talks.
        if (std::strcmp(argv[i], "--stdio") != 0)
            std::cerr << "varnel-lsp: ignoring the option " << argv[i] << '\n';
    }
    // A client that goes away must show up as a failed write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    return RunServerLoop(STDIN_FILENO, STDOUT_FILENO, std::cerr);
}
