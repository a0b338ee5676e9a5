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

// The program's own version and the guide of its installation (InstalledGuidePath), so that
// the package's /usr and a user's ~/.local both point at their own copy.
ProgramInfo InstalledProgramInfo();
