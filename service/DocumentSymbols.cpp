/*
 * Builds an outline entry from a definition node and its PlaceOf result.
 */
#include "service/DocumentSymbols.h"

DefinitionSymbol SymbolOf(const CheckedScript& script, const DefinitionNode& node) {
    return {node.m_strName, node.SmartName(), node.IsEntity(), PlaceOf(script, node)};
}
