#pragma once

#include <cstddef>
#include <string_view>

// Where to start reading a script's structure so that, read up to `cursor`, it ends in the
// state that reading from the first byte would leave: the offset of a statement keyword
// written as a bare word at the start of a line before `cursor`, or 0.
//
// A bare statement keyword starts a statement whatever comes before it, so only one thing can
// make such a line mislead: lying inside a quoted string that runs over several lines. A
// line is taken when reading from the keyword line before it finds its keyword as a token;
// a string that runs over two such keyword lines and holds an even number of quotes between
// them would still mislead. A NUL byte before the cursor, where the reading may stop, starts
// the reading at 0.
std::size_t ReadingStart(std::string_view text, std::size_t cursor);
