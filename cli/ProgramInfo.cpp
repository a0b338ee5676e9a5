#include "cli/ProgramInfo.h"

#include "cli/FileUri.h"
#include "resources/Version.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view kGuideBelowPrefix = "share/doc/varnel/varnel.html";
constexpr std::string_view kDefaultPrefix = "/usr";

// PREFIX for a program in PREFIX/bin; /usr when the system does not tell where it runs from.
std::filesystem::path InstallPrefix() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return kDefaultPrefix;
    return program.parent_path().parent_path();
}

} // namespace

ProgramInfo InstalledProgramInfo() {
    const std::filesystem::path guide = (InstallPrefix() / kGuideBelowPrefix).lexically_normal();
    return {VARNEL_VERSION, UriOfPath(guide.string())};
}
