/*
 * Tests how a byte stream is cut into protocol messages and how reading recovers after damaged
 * input. Decode feeds chunks to a FrameDecoder as a series of reads would and collects the frames
 * that come out. Most checks are rows of a table that pair chunks with expected frames: a Message
 * carries a body, while Broken and Skipped report input that gave none. Separate tests cover a
 * large body, a long run of garbage and the byte count written by EncodeFrame.
 */
#include "lsp/FrameDecoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using Kind = Frame::Kind;

// A frame as the test expects it: for Broken and Skipped only the kind matters.
struct Expected {
    Kind kind;
    std::string body;
};

struct FramingCase {
    const char* name;
    // The places where the chunks are cut matter, since a header may be split in the middle of its
    // name or its line end.
    std::vector<std::string> chunks; // appended one after the other
    std::vector<Expected> frames;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show a case by
// its name.
void PrintTo(const FramingCase& test, std::ostream* out) {
    *out << test.name;
}

std::string Framed(const std::string& body) {
    return EncodeFrame(body);
}

std::vector<Frame> Decode(const std::vector<std::string>& chunks) {
    FrameDecoder decoder;
    std::vector<Frame> frames;
    for (const std::string& chunk : chunks) {
        decoder.Append(chunk);
        // One chunk can complete several frames, so the decoder is drained after each Append until
        // Next returns nothing. Bytes of an unfinished frame stay in the decoder for the next
        // chunk, which is why one decoder serves all chunks.
        while (auto frame = decoder.Next())
            frames.push_back(std::move(*frame));
    }
    return frames;
}

class Framing : public testing::TestWithParam<FramingCase> {};

TEST_P(Framing, YieldsTheExpectedFrames) {
    const FramingCase& test = GetParam();
    const std::vector<Frame> frames = Decode(test.chunks);
    // Fatal on a mismatch, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(frames.size(), test.frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].kind, test.frames[i].kind)
            << "frame " << i << ": " << frames[i].content;
        // The content of Broken and Skipped frames is not compared; it only shows up in the
        // failure message above.
        if (test.frames[i].kind == Kind::Message) {
            EXPECT_EQ(frames[i].content, test.frames[i].body) << "frame " << i;
        }
    }
}

// A length that is a plain number but cannot be met gives Broken; one that is signed, empty or
// mixed with letters gives Skipped. Either way the next good message must still arrive. With
// length 40, only 30 bytes follow, and the header among them starts a new message. With length 3,
// the body {"a":1} yields {"a as the message and the remaining four bytes as Skipped. In the
// escaped case the raw string holds backslashes, not real line ends, so the body stays whole. The
// names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Decoder, Framing,
    testing::Values(
        FramingCase{"OneMessage", {Framed("{}")}, {{Kind::Message, "{}"}}},
        FramingCase{"TwoMessagesInOneRead",
                    {Framed(R"({"a":1})") + Framed(R"({"b":2})")},
                    {{Kind::Message, R"({"a":1})"}, {Kind::Message, R"({"b":2})"}}},
        FramingCase{"HeaderAndBodySplitAcrossReads",
                    {"Content-Len", "gth: 7\r", "\n\r\n{\"a\"", ":1}"},
                    {{Kind::Message, R"({"a":1})"}}},
        FramingCase{"OtherHeadersAndAnyCaseOfTheName",
                    {"content-length: 2\r\nContent-Type: application/vscode-jsonrpc; "
                     "charset=utf-8\r\n\r\n{}"},
                    {{Kind::Message, "{}"}}},
        FramingCase{"EmptyBody", {"Content-Length: 0\r\n\r\n"}, {{Kind::Message, ""}}},
        FramingCase{"EscapedHeaderTextInsideABody",
                    {Framed(R"({"text":"Content-Length: 5\r\n\r\nxx"})")},
                    {{Kind::Message, R"({"text":"Content-Length: 5\r\n\r\nxx"})"}}},
        FramingCase{"LengthTooLargeThenTheNextMessage",
                    {"Content-Length: 40\r\n\r\n{}" + Framed(R"({"a":1})")},
                    {{Kind::Broken, ""}, {Kind::Message, R"({"a":1})"}}},
        FramingCase{"LengthTooLargeWithTheNextHeaderCutBetweenReads",
                    {"Content-Length: 40\r\n\r\n{}Content-Le", "ngth: 2\r\n\r\n{}"},
                    {{Kind::Broken, ""}, {Kind::Message, "{}"}}},
        FramingCase{"LengthTooSmallThenTheNextMessage",
                    {"Content-Length: 3\r\n\r\n{\"a\":1}" + Framed("{}")},
                    {{Kind::Message, "{\"a"}, {Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"GarbageLinesBeforeAMessage",
                    {"hello there\r\n\r\n" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"GarbageRightBeforeAHeader",
                    {"xyz" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"LengthThatIsNoNumber",
                    {"Content-Length: 12abc\r\n\r\n" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"HeaderWithoutLength",
                    {"Content-Type: text/plain\r\n\r\n" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"LengthAboveTheLimit",
                    {"Content-Length: 99999999999999\r\n\r\n" + Framed("{}")},
                    {{Kind::Broken, ""}, {Kind::Message, "{}"}}},
        FramingCase{"LengthOneAboveTheLimit",
                    {"Content-Length: 1073741825\r\n\r\n" + Framed("{}")},
                    {{Kind::Broken, ""}, {Kind::Message, "{}"}}},
        FramingCase{"LengthBeyondAnyNumber",
                    {"Content-Length: 99999999999999999999\r\n\r\n" + Framed("{}")},
                    {{Kind::Broken, ""}, {Kind::Message, "{}"}}},
        FramingCase{"LengthWithMoreDigitsThanAHeaderHolds",
                    {"Content-Length: 000000000000000000002\r\n\r\n" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"NegativeLength",
                    {"Content-Length: -2\r\n\r\n" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"LengthWithASign",
                    {"Content-Length: +2\r\n\r\n" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{"EmptyLength",
                    {"Content-Length: \r\n\r\n" + Framed("{}")},
                    {{Kind::Skipped, ""}, {Kind::Message, "{}"}}},
        FramingCase{
            "LengthBetweenBlanks", {"Content-Length:\t 2 \t\r\n\r\n{}"}, {{Kind::Message, "{}"}}},
        FramingCase{"UnfinishedBodyWaits", {"Content-Length: 10\r\n\r\n{\"a\""}, {}}),
    [](const testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

TEST(FrameDecoder, LargeBodyInSmallReadsComesOutWhole) {
    std::string body = R"({"text":")";
    // Adds 3,145,728 letters, so the stream is cut into 49 chunks of at most 65,536 bytes. The
    // last one holds the end of this body and the complete second frame.
    body.append(3 << 20, 'x');
    body += "\"}";
    const std::string frame = EncodeFrame(body) + EncodeFrame("{}");
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < frame.size(); at += 65536)
        chunks.push_back(frame.substr(at, 65536));

    const std::vector<Frame> frames = Decode(chunks);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, Kind::Message);
    // Compared inside EXPECT_TRUE, so a failure does not print two strings of three megabytes.
    EXPECT_TRUE(frames[0].content == body);
    EXPECT_EQ(frames[1].content, "{}");
}

TEST(FrameDecoder, EndlessGarbageIsDroppedButAFollowingMessageIsRead) {
    FrameDecoder decoder;
    decoder.Append(std::string(200 * 1024, 'g'));
    std::optional<Frame> frame = decoder.Next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->kind, Kind::Skipped);
    // Of the 204,800 bytes appended, fewer than 1,024 may still be held after one call, so garbage
    // cannot pile up in memory.
    EXPECT_LT(decoder.PendingBytes(), 1024u);
    // Empties the decoder until Next has nothing more to give; whatever garbage is still reported
    // has to be Skipped.
    while ((frame = decoder.Next()))
        EXPECT_EQ(frame->kind, Kind::Skipped);

    decoder.Append(EncodeFrame("{}"));
    frame = decoder.Next();
    // Garbage that was held back may be reported only now, ahead of the message, so any number of
    // Skipped frames is accepted first.
    while (frame && frame->kind == Kind::Skipped)
        frame = decoder.Next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->kind, Kind::Message);
    EXPECT_EQ(frame->content, "{}");
}

TEST(FrameDecoder, EncodedFrameCountsBytesNotCharacters) {
    // Two quotes and a letter of two bytes in UTF-8 make 4, although there are only three
    // characters.
    EXPECT_EQ(EncodeFrame("\"é\""), "Content-Length: 4\r\n\r\n\"é\"");
}

} // namespace
