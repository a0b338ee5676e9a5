#pragma once

#include <string>
#include <string_view>

// What the verifier says about itself: in --version, and in the SARIF report, which names the
// tool and links each rule to its section of the user guide.
struct ProgramInfo {
    std::string version;
    // The installed user guide as a URI, without an anchor.
    std::string guideUri;
};

// The program's own version and the guide installed beside it: PREFIX/share/doc/varnel/
// varnel.html for the program in PREFIX/bin, found from where the running program lies, so that
// the package's /usr and a user's ~/.local both point at their own copy.
ProgramInfo InstalledProgramInfo();
