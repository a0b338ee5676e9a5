#pragma once

#include "language/ScriptOutline.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class DefinitionTree;

enum class CompletionKind { Keyword, Definition, FileType, KeyType };

// One word to offer: choosing it replaces the bytes of `replace` with `newText`. Items that
// the client should show first have the smaller `rank`.
struct CompletionItem {
    std::string label;
    CompletionKind kind = CompletionKind::Keyword;
    ByteSpan replace;
    std::string newText;
    std::string detail;
    std::size_t rank = 0;
};

struct CompletionList {
    std::vector<CompletionItem> items;
    bool incomplete = false; // a longer typed word may match other items
};

// The words that the script's structure expects at byte `cursor` of `text`. Base-class names
// come from `tree`, the last check's definitions (none when there was no check yet), in the
// order of the tree; those that start with the typed word rank first, then those defined
// nearest to the cursor. `text` may be the part of a script from the start of its line
// `firstLine` on, as long as it holds the statement the cursor is in and the one before it.
CompletionList CompleteAt(std::string_view text, std::size_t cursor, const DefinitionTree* tree,
                          int firstLine = 1);

// The same answer with the script's structure read from its first byte: the slow reference
// that CompleteAt, which reads from a statement near the cursor, is compared with.
CompletionList CompleteAtReadingAll(std::string_view text, std::size_t cursor,
                                    const DefinitionTree* tree, int firstLine = 1);
