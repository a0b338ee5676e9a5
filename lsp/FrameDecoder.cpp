/*
 * Reassembles messages from a stream whose chunks may be cut at any byte. Append adds bytes, and
 * Next is then called until it returns nothing; it reads a header or a body depending on whether
 * m_bodySize is set. m_consumed is the read position in m_buffer and moves past whatever a frame
 * accounts for, so the following call makes progress. Positions are relative to the buffer, so
 * Compact shifts them when it drops the consumed front, which happens in Append alone.
 */
#include "lsp/FrameDecoder.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr std::string_view kLengthName = "Content-Length:";
constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
// No client sends header blocks anywhere near this long.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Blanks and digits that may follow the header name before its CR LF.
constexpr std::size_t kMaxBlanks = 16;
constexpr std::size_t kMaxDigits = 20;
// A header start that the buffer cuts off can be this long; it is searched again later.
constexpr std::size_t kMarkerLookback = kLengthName.size() + kMaxBlanks + kMaxDigits + 2;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Whether `text` is a Content-Length header line's rest: blanks, digits, CR LF.
bool IsLengthValueLine(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && at < kMaxBlanks && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const std::size_t digitsStart = at;
    // The caps on blanks and digits keep a header start within kMarkerLookback bytes: 15 + 16 + 20
    // + 2 = 53.
    while (at < text.size() && at - digitsStart < kMaxDigits &&
           std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    return at > digitsStart && text.substr(at, kLineEnd.size()) == kLineEnd;
}

// The value of a Content-Length header, or nothing when it is no plain number: digits
// alone, no sign, no more than a header line may hold.
std::optional<std::size_t> ParseLength(std::string_view value) {
    if (value.size() > kMaxDigits)
        return std::nullopt;
    std::size_t length = 0;
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, length);
    // Twenty nines overflow a 64-bit size, yet stop at the end, so NextHeader reports the message
    // as Broken; "12x" or "-5" gives nothing and counts as a malformed header.
    if (error == std::errc::result_out_of_range && stop == end)
        return FrameDecoder::kMaxBodyBytes + 1; // a number, but one that is refused anyway
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return length;
}

} // namespace

void FrameDecoder::Append(std::string_view bytes) {
    Compact();
    m_buffer.append(bytes);
}

std::optional<Frame> FrameDecoder::Next() {
    return m_bodySize ? NextBody() : NextHeader();
}

std::size_t FrameDecoder::FindHeaderStart(std::size_t from, std::size_t before) const {
    const std::string_view buffer(m_buffer);
    // npos is not below any `before`, so a failed find ends the loop.
    for (std::size_t at = buffer.find(kLengthName, from); at < before;
         at = buffer.find(kLengthName, at + 1)) {
        if (IsLengthValueLine(buffer.substr(at + kLengthName.size())))
            return at;
    }
    return std::string_view::npos;
}

std::optional<Frame> FrameDecoder::SkipTo(std::size_t position, std::string_view why) {
    // `position` must not lie before m_consumed, or the count would wrap.
    const std::size_t skipped = position - m_consumed;
    m_consumed = position;
    std::string description = "skipped ";
    description += std::to_string(skipped);
    description += " bytes: ";
    description += why;
    return Frame{Frame::Kind::Skipped, std::move(description)};
}

std::optional<Frame> FrameDecoder::NextHeader() {
    const std::string_view buffer(m_buffer);
    const std::size_t start = m_consumed;
    if (start == buffer.size())
        return std::nullopt;
    const std::size_t end = buffer.find(kHeaderEnd, start);
    if (end == std::string_view::npos) {
        // An unfinished header is waited for up to 64 KiB.
        if (buffer.size() - start <= kMaxHeaderBytes)
            return std::nullopt;
        const std::size_t next = FindHeaderStart(start + 1);
        if (next != std::string_view::npos)
            return SkipTo(next, "no header");
        // Keeps the last 53 bytes, which may hold the start of a header whose rest is still to
        // come.
        return SkipTo(buffer.size() - kMarkerLookback, "no header");
    }

    std::optional<std::size_t> length;
    bool wellFormed = true;
    for (std::size_t line = start; line < end;) {
        const std::size_t lineEnd = std::min(buffer.find(kLineEnd, line), end);
        const std::string_view text = buffer.substr(line, lineEnd - line);
        const std::size_t colon = text.find(':');
        const std::string_view name = text.substr(0, colon);
        if (colon == std::string_view::npos || name.empty() ||
            !std::all_of(name.begin(), name.end(), IsTokenChar)) {
            wellFormed = false;
            break;
        }
        if (EqualsIgnoringCase(name, "Content-Length")) {
            // With several Content-Length lines the last one counts; other well-formed headers are
            // passed over.
            length = ParseLength(TrimBlanks(text.substr(colon + 1)));
            wellFormed = length.has_value();
        }
        line = lineEnd + kLineEnd.size();
    }
    if (!wellFormed || !length) {
        // The search begins one byte on, since the header at `start` has just failed. For
        // "xxContent-Length: 5" it finds offset 2, skips two bytes and lets the next call read the
        // header.
        const std::size_t next = FindHeaderStart(start + 1);
        if (next != std::string_view::npos && next < end)
            return SkipTo(next, "malformed header");
        return SkipTo(end + kHeaderEnd.size(), "malformed header");
    }

    m_consumed = end + kHeaderEnd.size();
    // The refused header is consumed and m_bodySize stays unset, so what follows is read as a
    // header again.
    if (*length > kMaxBodyBytes) {
        return Frame{Frame::Kind::Broken,
                     "Content-Length " + std::to_string(*length) + " is larger than allowed"};
    }
    m_bodySize = *length;
    // Starts the search behind this message's own header, which would otherwise be taken for the
    // next one.
    m_scannedForHeader = m_consumed;
    return NextBody();
}

std::optional<Frame> FrameDecoder::NextBody() {
    const std::size_t start = m_consumed;
    const std::size_t bodyEnd = start + *m_bodySize;
    const std::size_t available = std::min(bodyEnd, m_buffer.size());

    // Searched before the length check, so a wrong length shows as soon as the next header
    // arrives: with 100 announced and a header at body offset 40, 40 bytes are dropped and reading
    // resumes there, without waiting for 100.
    const std::size_t next = FindHeaderStart(m_scannedForHeader, bodyEnd);
    if (next != std::string_view::npos && next < bodyEnd) {
        m_bodySize.reset();
        m_consumed = next;
        return Frame{Frame::Kind::Broken,
                     "the body runs into the next message: Content-Length is too large"};
    }
    // A header cut off by the end of the buffer is searched for again with more bytes.
    m_scannedForHeader =
        std::max(m_scannedForHeader, available > kMarkerLookback ? available - kMarkerLookback : 0);
    if (available < bodyEnd)
        return std::nullopt;

    m_bodySize.reset();
    m_consumed = bodyEnd;
    return Frame{Frame::Kind::Message, m_buffer.substr(start, bodyEnd - start)};
}

void FrameDecoder::Compact() {
    // Dropping the consumed prefix costs a move of the rest, so it waits until the prefix
    // is the larger part.
    if (m_consumed == 0 || m_consumed < m_buffer.size() / 2)
        return;
    m_buffer.erase(0, m_consumed);
    // The scan position can lag behind m_consumed after a finished body, hence the floor at zero.
    m_scannedForHeader = m_scannedForHeader > m_consumed ? m_scannedForHeader - m_consumed : 0;
    m_consumed = 0;
}

// The length counts bytes, not characters: "é" in UTF-8 counts as 2.
std::string EncodeFrame(std::string_view body) {
    std::string frame = "Content-Length: ";
    frame += std::to_string(body.size());
    frame += kHeaderEnd;
    frame += body;
    return frame;
}
