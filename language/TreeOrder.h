#pragma once

#include "language/DefinitionNode.h"

// The node after `node` in the order of the tree (each node before its children, children
// in order), or null after the last one. Walks without recursion: chains of derived
// classes can be thousands of levels deep.
const DefinitionNode* NextInTreeOrder(const DefinitionNode* node, const DefinitionNode& root);
