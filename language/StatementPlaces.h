#pragma once

#include "language/ParseTarget.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Where the statement that declared one class or entity lies in the script: the offset of its
// first token (the $DefEnt keyword) and its quoted KEY-NAME and BASE-CLASS tokens, quotes
// included (the base unknown when the statement names none).
struct StatementPlace {
    std::size_t statement = std::string_view::npos;
    TokenSpan keyName;
    TokenSpan baseClass;
    bool operator==(const StatementPlace& other) const;
};

// The places of the $DefEnt statements a check read whole: those the tree recorded, one per
// node in the tree's node order (which is the script's order), and those it refused. Filled
// only on request (CheckOptions::recordStatementPlaces), so that a check that needs none
// pays nothing for them.
struct StatementPlaces {
    std::vector<StatementPlace> recorded; // [i] belongs to the node i + 1 behind the root
    std::vector<StatementPlace> refused;  // in the script's order
    bool operator==(const StatementPlaces& other) const = default;
};
