/*
 * Walks a tree in preorder without a stack, climbing parent links but never past the given root.
 */
#include "lsp/TreeOrder.h"

const DefinitionNode* NextInTreeOrder(const DefinitionNode* node, const DefinitionNode& root) {
    if (node->m_pFirstChild)
        return node->m_pFirstChild;
    while (node != &root && !node->m_pNextSibling)
        node = node->m_pParent;
    return node == &root ? nullptr : node->m_pNextSibling;
}
