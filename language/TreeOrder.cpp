/*
 * Goes to the first child, else climbs to the nearest ancestor with a next sibling, never past
 * `root`.
 */
#include "language/TreeOrder.h"

const DefinitionNode* NextInTreeOrder(const DefinitionNode* node, const DefinitionNode& root) {
    if (node->FirstChild())
        return node->FirstChild();
    while (node != &root && !node->NextSibling())
        node = node->Parent();
    return node == &root ? nullptr : node->NextSibling();
}
