/*
 * Checks the text form of a RecoveryCopy: Serialize and Parse must give back path, stamps and
 * bytes unchanged, and Parse must tell a whole copy from one cut short and from one it cannot
 * read. Sample fills the fields that a test does not vary. The last test checks ContentHash by
 * itself.
 */
#include "files/RecoveryCopy.h"

#include <gtest/gtest.h>

namespace {

// Includes the zero byte, both line end characters and the bytes from 128 up, which a text-minded
// reader or writer would drop or change.
std::string EveryByte() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

RecoveryCopy Sample(std::string path, std::string bytes) {
    RecoveryCopy copy;
    copy.path = std::move(path);
    copy.title = "Varne7";
    copy.takenAtMs = 1'781'000'000'123;
    // The last value has its top bit set and is above the largest signed 64-bit number, so it
    // survives only if written and read as unsigned.
    copy.disk = {true, 42, 1'781'000'000'000'000'001, 0xfedcba9876543210};
    copy.bytes = std::move(bytes);
    return copy;
}

TEST(RecoveryCopyTest, ReadsBackWhatItWrote) {
    // The header is made of lines, so a line end in a path must not end its line. The "%41" must
    // come back as these three characters and not decoded to 'A'. The last case has an empty line
    // and a "bytes 1" in its content, neither of which may be taken for the header's.
    const struct {
        const char* name;
        std::string path;
        std::string bytes;
    } cases[] = {
        {"untitled and empty", "", ""},
        {"a plain path", "/home/ann/maps/base.vnl", "$DefNames [ \"G\" ]\r\n"},
        {"a path with a line end, spaces and %", "/tmp/a b\n%41\x01.vnl", "x"},
        {"a path of high bytes", "/tmp/\xe9t\xe9\xff.vnl", EveryByte()},
        {"text that looks like a header", "/p", "path /evil\n\nbytes 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecoveryCopy written = Sample(c.path, c.bytes);
        const RecoveryCopy read = RecoveryCopy::Parse(written.Serialize());
        EXPECT_EQ(read.state, RecoveryCopy::State::Whole);
        EXPECT_EQ(read.path, c.path);
        EXPECT_EQ(read.title, "Varne7");
        EXPECT_EQ(read.takenAtMs, written.takenAtMs);
        EXPECT_TRUE(read.disk.SameTimeAndSize(written.disk));
        EXPECT_EQ(read.disk.hash, written.disk.hash);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

TEST(RecoveryCopyTest, ACopyCutAnywhereIsNeverTakenForWhole) {
    const std::string file =
        Sample("/maps/base.vnl", "$DefNames [ \"G\" ]\n" + EveryByte()).Serialize();
    // The first empty line ends the header, so this is the offset of the first content byte.
    const std::size_t header = file.find("\n\n") + 2;
    // Tries each proper prefix, from nothing at all to one byte short.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const RecoveryCopy read = RecoveryCopy::Parse(std::string_view(file).substr(0, length));
        ASSERT_NE(read.state, RecoveryCopy::State::Whole) << length;
        // Once the header is whole, the bytes that did arrive must be handed back, even when there
        // are none yet.
        if (length >= header) {
            EXPECT_EQ(read.state, RecoveryCopy::State::CutShort) << length;
            EXPECT_EQ(read.bytes, file.substr(header, length - header));
        }
    }
}

TEST(RecoveryCopyTest, DamagedHeadersAreUnreadable) {
    const std::string good = Sample("/p", "abc").Serialize();
    // One byte too many is unreadable, not cut short: the recorded length is 3 and 4 bytes follow.
    // A number with a tail, such as "1x", is refused whole and not read as 1.
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"another file", "$DefNames [ \"G\" ]\n"},
        {"a later format", "VARNEL-RECOVERY 2\nbytes 0\n\n"},
        {"no length", "VARNEL-RECOVERY 1\npath /p\n\n"},
        {"a length that is no number", "VARNEL-RECOVERY 1\nbytes 1x\n\nx"},
        {"a length beyond any size", "VARNEL-RECOVERY 1\nbytes 99999999999999999999999\n\n"},
        {"a broken escape", "VARNEL-RECOVERY 1\npath /a%4\nbytes 0\n\n"},
        {"a damaged stamp", "VARNEL-RECOVERY 1\ndisk 2 1 1 ff\nbytes 0\n\n"},
        {"more bytes than it says", good + "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecoveryCopy::Parse(c.file).state, RecoveryCopy::State::Unreadable);
    }
}

TEST(RecoveryCopyTest, ContentHashTellsOneChangedByteApart) {
    std::string text(1000, 'a');
    const std::uint64_t original = ContentHash(text);
    // Positions 7 and 8 lie on either side of an 8-byte boundary; 0 and 999 are the first and the
    // last byte.
    for (std::size_t at : {0u, 7u, 8u, 500u, 999u}) {
        std::string changed = text;
        changed[at] = 'b';
        EXPECT_NE(ContentHash(changed), original) << at;
    }
    // A zero byte at the end has to count, which it would not if the hash merely padded the text
    // with zeros.
    EXPECT_NE(ContentHash(text + '\0'), original);
    EXPECT_EQ(ContentHash(std::string(1000, 'a')), original);
}

} // namespace
