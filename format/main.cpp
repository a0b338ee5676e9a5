#include "cli/FileDescriptorSink.h"
#include "files/PosixFileSystem.h"
#include "format/FormatCommand.h"

#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    // A reader that goes away (`varnel-format x.vnl | head`) is a write error with a message and
    // a failing status, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    FileDescriptorSink out(STDOUT_FILENO);
    FileDescriptorSink err(STDERR_FILENO, 4096);
    return RunFormat(std::vector<std::string>(argv + 1, argv + argc), out, err,
                     PosixFileSystem::Instance());
}
