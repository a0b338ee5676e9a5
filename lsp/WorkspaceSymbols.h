#pragma once

#include "lsp/CheckedDocument.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Appends to `symbols` a SymbolInformation for every class and entity of `checked` whose
// name holds `query` (letters compared without case), in the order of the tree, until
// `symbols` holds `most`.
void AppendWorkspaceSymbols(nlohmann::json& symbols, const CheckedDocument& checked,
                            const std::string& uri, std::string_view query, std::size_t most);
