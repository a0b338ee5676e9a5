#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where a token lies in the script, as byte offsets [begin, end); both npos when unknown.
struct TokenSpan {
    std::size_t begin = std::string_view::npos;
    std::size_t end = std::string_view::npos;
};

// What a parse writes to: the definitions it accepts and the errors it finds.
class ParseTarget {
public:
    virtual ~ParseTarget() = default;

    // Records a game name (name, smart name and base class all empty) or a class or
    // entity. True when something was recorded; parsers go on either way.
    virtual bool AddDefinition(std::string_view name, std::string_view smartName,
                               std::string_view baseClass, std::string_view game, int line) = 0;

    // Announces the name of a class or entity as soon as it is read, long before it is
    // recorded: a target may start loading what looking it up will need.
    virtual void PrepareName(std::string_view /*name*/) {}

    // Announces the class or entity that the next AddDefinition will record, with the same
    // views: a target may start loading what recording it needs while the parser reads on.
    // Nothing may reach the target in between but that AddDefinition.
    virtual void PrepareDefinition(std::string_view /*name*/, std::string_view /*smartName*/,
                                   std::string_view /*baseClass*/) {}

    // Tells that the parse now reads the script's bytes from `offset` on at `text`: views
    // into the script that reach the target lie there.
    virtual void TextMoved(std::string_view /*text*/, std::size_t /*offset*/) {}

    // Takes one error `message` found on `line` at the token `token`.
    virtual void ReportErrorLine(std::string message, int line, TokenSpan token) = 0;
};
