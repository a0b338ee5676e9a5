#include "cli/FileDescriptorSink.h"
#include "cli/VerifyCommand.h"

#include <unistd.h>

int main(int argc, char** argv) {
    FileDescriptorSink out(STDOUT_FILENO);
    FileDescriptorSink err(STDERR_FILENO, 4096);
    return RunVerify(std::vector<std::string>(argv + 1, argv + argc), out, err);
}
