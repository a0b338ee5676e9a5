#pragma once

#include "files/FileStamp.h"

#include <cstdint>
#include <string>
#include <string_view>

// The unsaved text of one document as it is kept for recovery after a crash: the script's
// path (empty for a script never saved), its title, when the copy was taken, what the file
// on disk held when the editor last read or wrote it, and the bytes that Save would write.
//
// A copy is a short header of "key value" lines, an empty line, then the bytes. Paths and
// titles are written with every byte outside printable ASCII (and '%') as %XX, so any name
// a file system allows fits on one line.
struct RecoveryCopy {
    enum class State {
        Whole,    // read in full
        CutShort, // fewer bytes than its header says: `bytes` holds what there is
        Unreadable
    };

    std::string path;
    std::string title;
    std::int64_t takenAtMs = 0; // since the epoch
    FileStamp disk;
    std::string bytes;
    State state = State::Whole;

    std::string Serialize() const;
    // Never throws and never trusts a number it reads: a damaged file is CutShort or
    // Unreadable.
    static RecoveryCopy Parse(std::string_view file);
};
