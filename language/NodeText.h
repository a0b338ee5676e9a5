#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

// A name kept by a definition tree: one pointer to bytes that the tree's TextPool stores
// right behind their length. Half the size of a string_view and a quarter of a std::string,
// which matters with a million nodes. Reads like a string_view and converts to one; the
// bytes live as long as the tree.
//
// The length is one byte for texts shorter than 255 bytes; longer ones have the byte 255
// and, before it, their length in four bytes.
class NodeText {
public:
    NodeText() = default;
    static constexpr unsigned char kLongText = 255;

    // `bytes` must follow their length as TextPool writes it; nullptr is the empty text.
    static NodeText FromStored(const char* bytes) {
        NodeText text;
        text.m_pBytes = bytes;
        return text;
    }

    // The text that TextPool::StorePair keeps right behind `first`: its length byte, or the
    // byte 255 and then the long form, follows the last byte of `first`.
    static NodeText FollowingText(const NodeText& first) {
        const char* const at = first.end();
        const bool isLong = static_cast<unsigned char>(*at) == kLongText;
        return FromStored(isLong ? at + 1 + sizeof(std::uint32_t) + 1 : at + 1);
    }

    const char* data() const { return m_pBytes; }
    std::size_t size() const {
        if (m_pBytes == nullptr)
            return 0;
        const auto shortLength = static_cast<unsigned char>(m_pBytes[-1]);
        if (shortLength != kLongText)
            return shortLength;
        std::uint32_t length;
        std::memcpy(&length, m_pBytes - 1 - sizeof length, sizeof length);
        return length;
    }
    bool empty() const { return size() == 0; }
    const char* begin() const { return m_pBytes; }
    const char* end() const { return m_pBytes + size(); }

    std::string_view view() const { return {m_pBytes, size()}; }
    std::string str() const { return std::string(view()); }
    // Both conversions are implicit, so that code written for std::string names (copies,
    // map keys, concatenation) works unchanged.
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    friend bool operator==(const NodeText& a, const NodeText& b) { return a.view() == b.view(); }
    friend bool operator==(const NodeText& a, std::string_view b) { return a.view() == b; }
    friend std::string operator+(std::string a, const NodeText& b) { return a.append(b.view()); }
    friend std::string operator+(const NodeText& a, const NodeText& b) {
        return a.str().append(b.view());
    }
    friend std::string operator+(const NodeText& a, std::string_view b) {
        return a.str().append(b);
    }

private:
    const char* m_pBytes = nullptr;
};

std::ostream& operator<<(std::ostream& out, const NodeText& text);
