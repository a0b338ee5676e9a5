#pragma once

#include "language/ScriptOutline.h"

#include <string>

// Replace the bytes of `span` with `newText`; an empty span inserts.
struct TextEdit {
    ByteSpan span;
    std::string newText;
    bool operator==(const TextEdit&) const = default;
};
