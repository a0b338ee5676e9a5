#pragma once

#include "lsp/TextSnapshot.h"

#include <nlohmann/json.hpp>

class DefinitionTree;

// The CompletionList for `position` in `text`: the words that the script's structure
// expects there. Base-class names come from `tree`, the last check's definitions (none
// when there was no check yet).
nlohmann::json CompletionAt(const TextSnapshot& text, Utf16Position position,
                            const DefinitionTree* tree);
