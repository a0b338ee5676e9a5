#include "cli/FileUri.h"

namespace {

bool IsKeptInUri(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
           byte == '~' || byte == '/';
}

} // namespace

std::string UriOfPath(std::string_view path) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string uri = path.starts_with('/') ? "file://" : "";
    for (const char byte : path) {
        // Unsigned, so that byte 0xE9 gives the digits E and 9 rather than a negative index.
        const auto value = static_cast<unsigned char>(byte);
        if (IsKeptInUri(value)) {
            uri += byte;
        } else {
            uri += '%';
            uri += kHexDigits[value >> 4];
            uri += kHexDigits[value & 0xF];
        }
    }
    return uri;
}
