/*
 * Searches one checked document's definition tree for names that contain the query and writes each
 * match as JSON for the client. The tree is walked in preorder from the root's first child, so the
 * root itself is never reported.
 */
#include "lsp/WorkspaceSymbols.h"

#include "language/TreeOrder.h"
#include "lsp/Navigation.h"
#include "lsp/ProtocolJson.h"
#include "service/DocumentSymbols.h"

#include <algorithm>
#include <cctype>

namespace {

// SymbolKind values.
constexpr int kClassKind = 5;
constexpr int kObjectKind = 19;

// tolower is undefined for negative values other than EOF, so a plain char must become unsigned
// first.
bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// An empty query is found at the start of any name that isn't empty, so it matches all of those.
bool Holds(std::string_view name, std::string_view query) {
    return std::search(name.begin(), name.end(), query.begin(), query.end(), SameLetter) !=
           name.end();
}

} // namespace

void AppendWorkspaceSymbols(nlohmann::json& symbols, const CheckedDocument& checked,
                            const std::string& uri, std::string_view query, std::size_t most) {
    const DefinitionNode& root = checked.Tree().Root();
    // The limit counts entries already in the array, so calls for several documents can share one
    // limit.
    for (const DefinitionNode* node = root.FirstChild(); node && symbols.size() < most;
         node = NextInTreeOrder(node, root)) {
        if (!Holds(node->m_strName, query))
            continue;
        const DefinitionSymbol symbol = SymbolOf(checked.Script(), *node);
        nlohmann::json information = {
            {"name", symbol.name},
            {"kind", symbol.isEntity ? kObjectKind : kClassKind},
            {"location", protocol::Location{
                             uri, RangeOfPlace(checked, symbol.place, &DefinitionPlace::keyName)}}};
        // A definition directly under the root has no container to name.
        if (node->Parent() != &root)
            information["containerName"] = node->Parent()->m_strName.view();
        symbols.push_back(std::move(information));
    }
}
