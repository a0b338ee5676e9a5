#pragma once

#include "lsp/CheckedDocument.h"

#include <nlohmann/json.hpp>

#include <string>

// Location of the statement of the class that the check resolved the base-class name at
// `position` to; null elsewhere, and for a base class that the check did not find.
nlohmann::json DefinitionAt(const CheckedDocument& checked, const std::string& uri,
                            Utf16Position position);

// Hover for the class or entity name at `position` (the name of a statement or a base
// class): its kind, its chain of base classes and an entity's smart name; null elsewhere.
nlohmann::json HoverAt(const CheckedDocument& checked, Utf16Position position);
