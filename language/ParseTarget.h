#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace msg {
enum Id : std::uint8_t; // language/Messages.h
}

// Where a token lies in the script, as byte offsets [begin, end); both npos when unknown.
struct TokenSpan {
    std::size_t begin = std::string_view::npos;
    std::size_t end = std::string_view::npos;
};

// What a $DefNames or $DefEnt statement declares: a game name (name, smart name and base class
// all empty) or a class or entity. The views point into the text being parsed.
struct Definition {
    std::string_view name;      // KEY-NAME
    std::string_view smartName; // empty for a class
    std::string_view baseClass; // empty for none
    std::string_view game;      // the first game named
    int line = 0;
    std::size_t statement = std::string_view::npos; // offset of the statement's keyword
};

// What a parse produces: the definitions it accepts and the errors it finds, in the order the
// script holds them.
class ParseTarget {
public:
    virtual ~ParseTarget() = default;
    virtual void AddDefinition(const Definition& definition) = 0;
    // Takes one error `message`, the text of the table's entry `id`, found on `line` at the
    // token `token`.
    virtual void ReportErrorLine(msg::Id id, std::string message, int line, TokenSpan token) = 0;
};
