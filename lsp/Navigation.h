#pragma once

#include "lsp/CheckedDocument.h"

#include <nlohmann/json.hpp>

#include <string>

struct DefinitionPlace;

// The range of one part of a definition's place (its name or its whole statement); the line
// the check recorded when the statement is not known.
Utf16Range RangeOfPlace(const CheckedDocument& checked, const DefinitionPlace& place,
                        ByteSpan DefinitionPlace::*part);

// Location of the statement of the class that the check resolved the base-class name at
// `position` to; null elsewhere, and for a base class that the check did not find.
nlohmann::json DefinitionAt(const CheckedDocument& checked, const std::string& uri,
                            Utf16Position position);

// Hover for the class or entity name at `position` (the name of a statement or a base
// class): its kind, its chain of base classes, an entity's smart name and the members it
// gets along the chain; null elsewhere.
nlohmann::json HoverAt(const CheckedDocument& checked, Utf16Position position);
