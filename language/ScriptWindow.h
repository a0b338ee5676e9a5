#pragma once

#include "language/ScriptSource.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

// The part of a streamed script that a parse is reading: a buffer of the script's bytes from
// some offset on, which moves on through the script and grows when one statement needs more.
class ScriptWindow {
public:
    // Reads the first `size` bytes (at least 1) of `source`.
    ScriptWindow(ScriptSource& source, std::size_t size);

    // The bytes held, from BaseOffset() on.
    std::string_view Text() const { return {m_buffer.get(), m_nHeld}; }
    // Where Text() begins in the script.
    std::size_t BaseOffset() const { return m_nBase; }
    // Whether Text() runs to the end of the script.
    bool Complete() const { return m_bEnded; }

    // Drops the bytes before `keep` (an offset into Text()) and reads on behind the others, in
    // a larger buffer when the kept bytes would fill more than half of it: the bytes kept are
    // read again, and so every byte is read again at most about once. Text() and the views into
    // it are invalid afterwards.
    void MoveOn(std::size_t keep);

private:
    void Fill();

    struct Free {
        void operator()(char* buffer) const { std::free(buffer); }
    };

    ScriptSource& m_source;
    std::unique_ptr<char, Free> m_buffer; // from malloc, so that it can grow with realloc
    std::size_t m_nCapacity;
    std::size_t m_nHeld = 0;
    std::size_t m_nBase = 0;
    bool m_bEnded = false;
};
