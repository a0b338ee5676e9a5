#pragma once

#include <string>
#include <string_view>

// What a parse writes to: the definitions it accepts and the errors it finds.
class ParseTarget {
public:
    virtual ~ParseTarget() = default;

    // Records a game name (name, smart name and base class all empty) or a class or
    // entity. True when something was recorded; parsers go on either way.
    virtual bool AddDefinition(std::string_view name, std::string_view smartName,
                               std::string_view baseClass, std::string_view game, int line) = 0;

    // Writes one error line for `message` found on `line`.
    virtual void ReportErrorLine(std::string message, int line) = 0;
};
