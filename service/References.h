#pragma once

#include "service/CheckedScript.h"

#include <cstddef>
#include <optional>
#include <vector>

// Where one definition is named: the KEY-NAME of its own statement (not found when the check
// recorded it from no statement the outline knows) and every BASE-CLASS that resolves to
// it, in text order. Spans cover the quoted tokens, quotes included.
struct DefinitionReferences {
    const DefinitionNode* definition = nullptr;
    ByteSpan declaration;
    std::vector<ByteSpan> uses;
};

// The references of the definition whose name is at `offset` (its own KEY-NAME or a
// BASE-CLASS naming it); nothing elsewhere, or when the name leads to no definition.
std::optional<DefinitionReferences> ReferencesAt(const CheckedScript& script, std::size_t offset);

// The references of `definition`.
DefinitionReferences ReferencesOf(const CheckedScript& script, const DefinitionNode& definition);
