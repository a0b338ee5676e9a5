#include "cli/FileDescriptorSink.h"
#include "cli/VerifyCommand.h"

#include <csignal>
#include <unistd.h>

int main(int argc, char** argv) {
    // A reader that goes away (`varnel-verify ... | head`) is a write error with a message and
    // exit status 2, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    FileDescriptorSink out(STDOUT_FILENO);
    FileDescriptorSink err(STDERR_FILENO, 4096);
    return RunVerify(std::vector<std::string>(argv + 1, argv + argc), out, err);
}
