#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class DefinitionTree;

// The edit distance (insertions, deletions and substitutions of bytes) between `a` and `b`,
// or a number above `limit` when it is above `limit`.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit);

// Up to `most` names of `tree` recorded before line `beforeLine` that are nearest to `name`
// by edit distance, nearer first, and none farther than a third of the name's length (at
// least 2). Each name once.
std::vector<std::string_view> NearestNames(const DefinitionTree& tree, std::string_view name,
                                           int beforeLine, std::size_t most);
