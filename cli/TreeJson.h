#pragma once

#include "cli/JsonWriter.h"
#include "language/DefinitionTree.h"

// The definition tree as one JSON object: the root {"kind":"game","name","line","children"},
// and in its children, in the order of the tree bar, every class {"kind":"class","name","line",
// "children"} and entity {"kind":"entity","name","line","smartName","children"}, each with the
// definitions based on it. Written as the tree is walked.
void WriteTreeJson(const DefinitionTree& tree, JsonWriter& json);
