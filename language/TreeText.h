#pragma once

#include "language/DefinitionTree.h"

#include <functional>
#include <string>
#include <string_view>

// The definition tree as indented text, one line per item in the order of the tree bar:
// the root as "[game] GAME (line N)", then each class "[class] NAME (line N)" and entity
// "[entity] NAME "SMART" (line N)" before its children, two blanks per level.
// WriteTreeText hands it to `write` a piece at a time as it walks the tree, each line in
// pieces that end with its LF; TreeText returns it whole.
void WriteTreeText(const DefinitionTree& tree, const std::function<void(std::string_view)>& write);
std::string TreeText(const DefinitionTree& tree);
