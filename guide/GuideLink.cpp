/*
 * Finds the installed guide and turns its path into a file URI with a section as the fragment. The
 * path is looked up once and kept for the life of the program.
 */
#include "guide/GuideLink.h"

#include <filesystem>
#include <system_error>

namespace {

// Set by the build from the installation prefix, where the install rules put the guide.
constexpr std::string_view kInstalledGuide = VARNEL_INSTALLED_GUIDE;

bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

const std::string& InstalledGuidePath() {
    static const std::string path = [] {
        std::error_code error;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            // A program at /opt/v/bin/tool looks for /opt/v/share/doc/varnel/varnel.html, so a
            // moved tree finds its own guide; an error falls through to the built-in path.
            const std::filesystem::path beside =
                program.parent_path().parent_path() / "share/doc/varnel/varnel.html";
            if (std::filesystem::is_regular_file(beside, error))
                return beside.lexically_normal().string();
        }
        return std::string(kInstalledGuide);
    }();
    return path;
}

std::string FileUri(std::string_view path) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = path.starts_with('/') ? "file://" : "";
    for (const char c : path) {
        // Unsigned, or a byte above 0x7F could be negative and index outside kHex. A space, 0x20,
        // becomes %20.
        const auto byte = static_cast<unsigned char>(c);
        if (KeptAsIs(byte)) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri;
}

std::string GuideSectionUri(std::string_view code) {
    std::string uri = FileUri(InstalledGuidePath());
    // Added after the escaping, which would turn it into %23; the code follows as given.
    uri += '#';
    uri += code;
    return uri;
}
