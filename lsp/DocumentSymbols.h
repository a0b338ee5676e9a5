#pragma once

#include "lsp/CheckedDocument.h"

#include <nlohmann/json.hpp>

// DocumentSymbol[]: the definition tree of the check, as `varnel-verify --tree` prints it
// below the game line. Classes are Class symbols, entities Object symbols with the smart
// name as detail; each covers its statement, its name selected.
nlohmann::json DocumentSymbolsJson(const CheckedDocument& checked);
