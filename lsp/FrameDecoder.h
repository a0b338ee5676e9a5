#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the decoder found next in the byte stream.
struct Frame {
    enum class Kind {
        Message, // `content` is a complete message body
        Broken,  // a message was announced but its body cannot be trusted; answer ParseError
        Skipped, // bytes that were no message at all were dropped; log only
    };
    Kind kind = Kind::Message;
    std::string content; // the body, or for the others a description of the problem
};

// Cuts the byte stream of a client into message bodies: header lines ending in CR LF, an
// empty line, then exactly Content-Length bytes.
//
// A client with a wrong Content-Length must not desynchronise the server for good. A raw
// "Content-Length: N" CR LF can never be part of a JSON body (JSON strings escape line
// breaks, and the words are no JSON outside strings), so it marks where the next message
// starts: a body that contains one is reported Broken and reading resumes there, and
// garbage in place of a header is skipped up to the next one.
class FrameDecoder {
public:
    // Bodies above this size are refused, so that a bogus header cannot make the server
    // wait for gigabytes. Documents of 50 MB and more still fit.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 30;

    void Append(std::string_view bytes);

    // The next frame, or nothing while more bytes are needed.
    std::optional<Frame> Next();

    // Bytes received but not yet returned in a frame.
    std::size_t PendingBytes() const { return m_buffer.size() - m_consumed; }

private:
    std::optional<Frame> NextHeader();
    std::optional<Frame> NextBody();
    std::optional<Frame> SkipTo(std::size_t position, std::string_view why);
    // The first header that starts a message at or after `from` and before `before`, or
    // npos.
    std::size_t FindHeaderStart(std::size_t from, std::size_t before = std::string::npos) const;
    void Compact();

    std::string m_buffer;
    std::size_t m_consumed = 0;            // bytes of m_buffer already returned
    std::optional<std::size_t> m_bodySize; // set while a body is being received
    std::size_t m_scannedForHeader = 0;    // body bytes already searched for a next header
};

// `body` with its Content-Length header, ready to be written.
std::string EncodeFrame(std::string_view body);
