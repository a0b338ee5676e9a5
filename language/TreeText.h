#pragma once

#include "language/DefinitionTree.h"

#include <iosfwd>
#include <string>

// The definition tree as indented text, one line per item in the order of the tree bar:
// the root as "[game] GAME (line N)", then each class "[class] NAME (line N)" and entity
// "[entity] NAME "SMART" (line N)" before its children, two blanks per level.
// WriteTreeText writes it line by line as it walks the tree; TreeText returns it whole.
void WriteTreeText(const DefinitionTree& tree, std::ostream& out);
std::string TreeText(const DefinitionTree& tree);
