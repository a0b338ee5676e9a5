#pragma once

#include "service/Navigation.h"

#include <string_view>

// A class or entity as an outline shows it: its name, an entity's smart name as detail, and
// where its statement is (or only its line, when the check recorded it from no statement
// that the outline knows).
struct DefinitionSymbol {
    std::string_view name;
    std::string_view detail;
    bool isEntity = false;
    DefinitionPlace place;
};

DefinitionSymbol SymbolOf(const CheckedScript& script, const DefinitionNode& node);
