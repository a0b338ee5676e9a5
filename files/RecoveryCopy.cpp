/*
 * Turns a recovery copy into one flat file and back. Serialize writes the header lines, an empty
 * line and the raw bytes; Parse walks the same layout with one offset that NextLine moves forward.
 * Parse marks its result Unreadable at the start and settles the state only at the end, so each
 * early return leaves that mark in place. Escaping keeps line ends out of paths and titles, which
 * the splitting into lines depends on.
 */
#include "files/RecoveryCopy.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kMagic = "VARNEL-RECOVERY 1";

// The name "a b%" becomes "a%20b%25"; the percent sign is escaped too, so that Unescape can tell
// it from the start of a code.
std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside kHex
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || byte == '%') {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Takes upper-case digits only, as Escape writes them; "%2f" is refused.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            plain += text[at];
            continue;
        }
        // Two digits must follow. In "a%4" the sign is at 1, and 1 + 2 reaches the size 3, so the
        // text is refused.
        if (at + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[at + 1]);
        const int low = HexDigit(text[at + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        plain += static_cast<char>(high << 4 | low);
        at += 2;
    }
    return plain;
}

template <typename Number> bool ReadNumber(std::string_view text, Number& number, int base = 10) {
    // from_chars reports empty text and numbers out of range as errors. The check of the end
    // refuses trailing characters, as in "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size();
}

// The next line of `file` from `at`, without its end; nothing when no line end follows.
std::optional<std::string_view> NextLine(std::string_view file, std::size_t& at) {
    const std::size_t end = file.find('\n', at);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = file.substr(at, end - at);
    at = end + 1;
    return line;
}

bool ReadDisk(std::string_view value, FileStamp& disk) {
    // "EXISTS SIZE MODIFIED HASH", the hash in hexadecimal.
    std::string_view parts[4];
    // With fewer than four parts the rest stay empty, which ReadNumber refuses; text after the
    // fourth stays in value and is refused below.
    for (std::string_view& part : parts) {
        const std::size_t space = value.find(' ');
        part = value.substr(0, space);
        value = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
    }
    int exists = 0;
    if (!ReadNumber(parts[0], exists) || exists < 0 || exists > 1 ||
        !ReadNumber(parts[1], disk.size) || !ReadNumber(parts[2], disk.modifiedNs) ||
        !ReadNumber(parts[3], disk.hash, 16) || !value.empty())
        return false;
    disk.exists = exists == 1;
    return true;
}

} // namespace

std::string RecoveryCopy::Serialize() const {
    std::string file;
    // An estimate to spare regrowth, not a limit: escaping can make the path three times as long.
    file.reserve(bytes.size() + path.size() * 3 + 200);
    file.append(kMagic).append("\n");
    file.append("path ").append(Escape(path)).append("\n");
    file.append("title ").append(Escape(title)).append("\n");
    file.append("taken ").append(std::to_string(takenAtMs)).append("\n");
    char hash[17];
    // 64 bits need at most 16 hexadecimal digits. to_chars writes no terminating zero, so the
    // digits are appended up to written.ptr.
    const auto written = std::to_chars(hash, hash + 16, disk.hash, 16);
    file.append("disk ")
        .append(disk.exists ? "1 " : "0 ")
        .append(std::to_string(disk.size))
        .append(" ")
        .append(std::to_string(disk.modifiedNs))
        .append(" ")
        .append(hash, written.ptr)
        .append("\n");
    file.append("bytes ").append(std::to_string(bytes.size())).append("\n\n");
    file.append(bytes);
    return file;
}

RecoveryCopy RecoveryCopy::Parse(std::string_view file) {
    RecoveryCopy copy;
    copy.state = State::Unreadable;
    std::size_t at = 0;
    // An empty optional equals no text, so a file without any line end is refused here too.
    if (NextLine(file, at) != kMagic)
        return copy;
    // Stays empty until a "bytes" line is read, which tells a missing length from a length of 0.
    std::optional<std::uint64_t> length;
    for (;;) {
        const std::optional<std::string_view> line = NextLine(file, at);
        if (!line)
            return copy;
        if (line->empty())
            break;
        // Without a space the whole line is the key and the value is empty.
        const std::size_t space = line->find(' ');
        const std::string_view key = line->substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : line->substr(space + 1);
        bool understood = true;
        if (key == "path" || key == "title") {
            std::optional<std::string> text = Unescape(value);
            understood = text.has_value();
            if (understood)
                (key == "path" ? copy.path : copy.title) = std::move(*text);
        } else if (key == "taken") {
            understood = ReadNumber(value, copy.takenAtMs);
        } else if (key == "disk") {
            understood = ReadDisk(value, copy.disk);
        } else if (key == "bytes") {
            std::uint64_t count = 0;
            understood = ReadNumber(value, count);
            length = count;
        } // a key of a later version is passed over
        if (!understood)
            return copy;
    }
    if (!length)
        return copy;
    const std::string_view rest = file.substr(at);
    // substr stops at the end of the file, so a length that is too large takes what is there and
    // allocates no more. With a length of 10, ten bytes are Whole, seven are CutShort, and twelve
    // are Unreadable, though the first ten are kept.
    copy.bytes.assign(rest.substr(0, *length));
    copy.state = rest.size() == *length  ? State::Whole
                 : rest.size() < *length ? State::CutShort
                                         : State::Unreadable;
    return copy;
}
