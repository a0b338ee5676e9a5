#pragma once

#include <cstddef>

// Where a check reads a script from that it does not hold whole: a file read front to back,
// say. The check asks for the bytes in order, each once.
class ScriptSource {
public:
    virtual ~ScriptSource() = default;
    // Copies up to `size` of the script's next bytes to `into` and returns how many; 0 once the
    // script has ended. A source that fails ends the script there and keeps the failure for its
    // owner to ask about: the check's result then describes only the bytes read.
    virtual std::size_t Read(char* into, std::size_t size) = 0;
};
