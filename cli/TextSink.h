#pragma once

#include <charconv>
#include <concepts>
#include <string_view>

// Where the verifier writes its report and its complaints. Not a std::ostream: the first
// stream a program makes sets up the C++ locales, which costs every run about as much time and
// memory as checking a small script.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Write(std::string_view text) = 0;
    // Passes on what is held back. Returns 0, or the error number of the first write that
    // failed: once a write fails, the text after it is dropped.
    virtual int Flush() = 0;
};

inline TextSink& operator<<(TextSink& sink, std::string_view text) {
    sink.Write(text);
    return sink;
}

inline TextSink& operator<<(TextSink& sink, char byte) {
    sink.Write(std::string_view(&byte, 1));
    return sink;
}

template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextSink&
operator<<(TextSink& sink, Number number) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    sink.Write(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
    return sink;
}
