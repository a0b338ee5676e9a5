#pragma once

#include <string_view>

// Where diagnostic lines go: the message console of a script window, standard output
// of the command-line verifier, or a list in a test.
class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    // Appends `text` (usually one diagnostic line ending in LF) at the end of the log.
    virtual void AppendLine(std::string_view text) = 0;
};
