#include "lsp/DocumentSymbols.h"

#include "lsp/ProtocolJson.h"
#include "lsp/TreeOrder.h"

namespace {

// SymbolKind values.
constexpr int kClassKind = 5;
constexpr int kObjectKind = 19;

// Clients decode nesting only so deep (Neovim's JSON decoder stops at 1000 levels, and
// every symbol level is two). Below this depth a subtree is listed flat, in tree order,
// under its deepest nested ancestor.
constexpr int kMaxNesting = 100;

nlohmann::json Symbol(const CheckedDocument& checked, const DefinitionNode& node) {
    const LineIndex& index = checked.Text().Index();
    nlohmann::json symbol = {{"name", node.m_strName},
                             {"kind", node.IsEntity() ? kObjectKind : kClassKind}};
    if (node.IsEntity())
        symbol["detail"] = node.SmartName();
    if (const StatementOutline* statement = checked.StatementOf(&node)) {
        symbol["range"] = index.RangeOf(statement->extent.begin, statement->extent.end);
        symbol["selectionRange"] = index.RangeOf(statement->keyName.begin, statement->keyName.end);
    } else {
        symbol["range"] = index.LineRange(node.m_nLine - 1);
        symbol["selectionRange"] = symbol["range"];
    }
    symbol["children"] = nlohmann::json::array();
    return symbol;
}

void AppendSymbol(nlohmann::json& siblings, const CheckedDocument& checked,
                  const DefinitionNode& node, int depth) {
    nlohmann::json symbol = Symbol(checked, node);
    nlohmann::json& children = symbol["children"];
    if (depth < kMaxNesting) {
        for (const DefinitionNode* child = node.FirstChild(); child; child = child->NextSibling())
            AppendSymbol(children, checked, *child, depth + 1);
    } else {
        for (const DefinitionNode* below = NextInTreeOrder(&node, node); below;
             below = NextInTreeOrder(below, node))
            children.push_back(Symbol(checked, *below));
    }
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
