#pragma once

#include "language/ScriptOutline.h"
#include "lsp/LineIndex.h"

#include <nlohmann/json.hpp>

// FoldingRange[]: one per statement body and per flag or option block that spans lines,
// from the line of its keyword to the line of its closing brace, so that a folded
// statement shows its header alone. Unclosed bodies get none.
nlohmann::json FoldingRanges(const LineIndex& index, const ScriptOutline& outline);
