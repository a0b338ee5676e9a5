#pragma once

#include "service/CheckedScript.h"

#include <cstddef>
#include <optional>
#include <string>

// The class or entity name under the cursor: the KEY-NAME of a $DefEnt statement or its
// BASE-CLASS, with the definition the check tied it to (null when it tied it to none).
struct NameAtCursor {
    ByteSpan span; // the quoted token, quotes included
    const DefinitionNode* definition = nullptr;
    const StatementOutline* statement = nullptr;
    bool isBaseClass = false;
};
NameAtCursor NameAt(const CheckedScript& script, std::size_t offset);

// Where a definition is written: its statement's KEY-NAME token, or, when no statement is
// known for it, only the line the check recorded it on.
struct DefinitionPlace {
    ByteSpan keyName;
    ByteSpan statement;
    int line = 0;
};
DefinitionPlace PlaceOf(const CheckedScript& script, const DefinitionNode& node);

// Where the class that the base-class name at `offset` resolves to is defined; nothing
// elsewhere, and for a base class that the check did not find.
std::optional<DefinitionPlace> DefinitionAt(const CheckedScript& script, std::size_t offset);

struct HoverText {
    ByteSpan span;
    std::string text;
};
// For the class or entity name at `offset`: its kind, an entity's smart name, its chain of
// base classes, and the keys, attributes and flag blocks it gets along the chain.
std::optional<HoverText> HoverAt(const CheckedScript& script, std::size_t offset);
