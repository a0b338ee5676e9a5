/*
 * Builds one JSON symbol per tree node, starting below the root and recursing into the children.
 * From a fixed depth on it lists a subtree with an iterative walk instead, so neither the call
 * stack nor the JSON nesting grows with the length of a chain of derived classes.
 */
#include "lsp/DocumentSymbols.h"

#include "language/TreeOrder.h"
#include "lsp/Navigation.h"
#include "lsp/ProtocolJson.h"
#include "service/DocumentSymbols.h"

namespace {

// SymbolKind values.
constexpr int kClassKind = 5;
constexpr int kObjectKind = 19;

// Clients decode nesting only so deep (Neovim's JSON decoder stops at 1000 levels, and
// every symbol level is two). Below this depth a subtree is listed flat, in tree order,
// under its deepest nested ancestor.
constexpr int kMaxNesting = 100;

nlohmann::json Symbol(const CheckedDocument& checked, const DefinitionNode& node) {
    const DefinitionSymbol symbol = SymbolOf(checked.Script(), node);
    nlohmann::json json = {{"name", symbol.name},
                           {"kind", symbol.isEntity ? kObjectKind : kClassKind}};
    if (symbol.isEntity)
        json["detail"] = symbol.detail;
    json["range"] = RangeOfPlace(checked, symbol.place, &DefinitionPlace::statement);
    json["selectionRange"] = RangeOfPlace(checked, symbol.place, &DefinitionPlace::keyName);
    // Stays an empty array for a node without children and for the nodes listed flat.
    json["children"] = nlohmann::json::array();
    return json;
}

// `depth` is 1 for the root's children. A symbol at depth 100 stops recursing: everything below
// it, however deep, becomes its direct child at level 101.
void AppendSymbol(nlohmann::json& siblings, const CheckedDocument& checked,
                  const DefinitionNode& node, int depth) {
    nlohmann::json symbol = Symbol(checked, node);
    nlohmann::json& children = symbol["children"];
    if (depth < kMaxNesting) {
        for (const DefinitionNode* child = node.FirstChild(); child; child = child->NextSibling())
            AppendSymbol(children, checked, *child, depth + 1);
    } else {
        // Passing `node` as the root too keeps the walk inside its subtree; for a leaf the first
        // step already gives null.
        for (const DefinitionNode* below = NextInTreeOrder(&node, node); below;
             below = NextInTreeOrder(below, node))
            children.push_back(Symbol(checked, *below));
    }
    // Moved only now, because `children` refers into `symbol` until the loops are done.
    siblings.push_back(std::move(symbol));
}

} // namespace

nlohmann::json DocumentSymbolsJson(const CheckedDocument& checked) {
    nlohmann::json symbols = nlohmann::json::array();
    for (const DefinitionNode* node = checked.Tree().Root().FirstChild(); node;
         node = node->NextSibling())
        AppendSymbol(symbols, checked, *node, 1);
    return symbols;
}
