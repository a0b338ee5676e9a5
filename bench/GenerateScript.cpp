// varnel-gen-script common|chains MEGABYTES > FILE
// Writes a generated script, for timing varnel-verify against other tools on one file.
#include "bench/ScriptGenerator.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "common") != 0 && std::strcmp(argv[1], "chains") != 0)) {
        std::cerr << "Usage: varnel-gen-script common|chains MEGABYTES > FILE\n";
        return 2;
    }
    const std::size_t bytes = std::strtoull(argv[2], nullptr, 10) << 20;
    const std::string script = std::strcmp(argv[1], "chains") == 0 ? GenerateChainScript(bytes)
                                                                   : GenerateCommonScript(bytes);
    std::cout.write(script.data(), static_cast<std::streamsize>(script.size()));
    return std::cout ? 0 : 1;
}
