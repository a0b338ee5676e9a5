#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Byte searches over script text, eight bytes at a time where eight remain.

// Separators are the bytes that read as 32 or less when taken as signed 8-bit numbers.
inline bool IsSeparatorByte(char byte) {
    return static_cast<signed char>(byte) <= 32;
}

namespace bytescan {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

inline std::uint64_t Load(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Marks the high bit of every zero byte of `word`, and of no other byte.
inline std::uint64_t ZeroMarks(std::uint64_t word) {
    constexpr std::uint64_t kLowBits = ~kHighBits;
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// The first separator at or after `at`, or `end`.
inline const char* WordEnd(const char* at, const char* end) {
    for (; end - at >= 8; at += 8) {
        const std::uint64_t word = Load(at);
        // Subtracting 0x21 from each byte borrows into its high bit for 0x00-0x20, and only
        // from the first such byte upwards, so the lowest mark is exact; bytes from 0x80 have
        // the high bit already.
        const std::uint64_t marks = ((word - kEveryByte * 0x21) | word) & kHighBits;
        if (marks != 0)
            return at + std::countr_zero(marks) / 8;
    }
    while (at < end && !IsSeparatorByte(*at))
        ++at;
    return at;
}

// The first double quote, line feed or NUL at or after `at`, or `end`.
inline const char* QuoteLineOrNul(const char* at, const char* end) {
    for (; end - at >= 8; at += 8) {
        const std::uint64_t word = Load(at);
        const std::uint64_t marks = ZeroMarks(word ^ (kEveryByte * '"')) |
                                    ZeroMarks(word ^ (kEveryByte * '\n')) | ZeroMarks(word);
        if (marks != 0)
            return at + std::countr_zero(marks) / 8;
    }
    while (at < end && *at != '"' && *at != '\n' && *at != '\0')
        ++at;
    return at;
}

} // namespace bytescan
