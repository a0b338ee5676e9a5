#pragma once

#include <cstdint>
#include <string_view>

// The texts of a $DefEnt header written the usual way: on the keyword's line, each token behind
// one blank; key name, smart name and base class quoted and not empty; one unquoted game:
//     [ "KEY" : "SMART" ] : [ "BASE" ] : [ GAME ]
//     [ "KEY" : NULL : @VIRTUAL ] : [] : [ GAME ]
// (either smart part with either base part). Nearly every header has one of these forms, and
// matching its bytes costs a fraction of reading it token by token.
struct UsualHeader {
    std::string_view keyName;
    std::string_view smartName; // empty for a class
    std::string_view baseClass; // empty for none
    std::string_view game;
    const char* closingBracket = nullptr; // the game list's "]"
    std::uint32_t tokens = 0;             // from the opening "[" to the closing "]"
};

// Matches the header whose first byte, right behind the $DefEnt keyword, is at `at`. True only
// when reading it token by token would give the same tokens, accept them and stop behind the
// closing bracket with a separator still to come; false for anything else, which is then read
// token by token.
bool MatchUsualHeader(const char* at, const char* end, UsualHeader& header);
