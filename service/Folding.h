#pragma once

#include "language/ScriptOutline.h"

#include <cstddef>
#include <vector>

// A part that folds: from the keyword that starts it to the offset of its closing brace.
struct Fold {
    std::size_t start = 0;
    std::size_t close = 0;
};

// One fold per closed statement body and per closed flag or option block, statements and
// their blocks by where they start. Unclosed bodies get none.
std::vector<Fold> FoldsOf(const ScriptOutline& outline);
