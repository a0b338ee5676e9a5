#pragma once

#include "language/DefinitionNode.h"

// The node after `node` in the order of the tree (each node before its children, children
// in order), or null after the last one: the one walk of a tree that its text, the outline
// of the language server and the language service all take. Walks without recursion:
// chains of derived classes can be thousands of levels deep. Starting at a node other than
// the root, `root` bounds the walk to that node's subtree.
const DefinitionNode* NextInTreeOrder(const DefinitionNode* node, const DefinitionNode& root);
