#pragma once

#include "service/CheckedScript.h"
#include "service/TextEdit.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Why a rename cannot be done, in words for the user.
struct RenameRefusal {
    std::string message;
};

// The name a rename at `offset` would change: the bytes of the definition's name between
// its quotes, and its text.
struct RenameTarget {
    ByteSpan name;
    std::string_view text;
};

// Whether the name at `offset` can be renamed: a class or entity name, the KEY-NAME of its
// statement or a BASE-CLASS naming it, that the check tied to a definition.
std::variant<RenameTarget, RenameRefusal> PrepareRename(const CheckedScript& script,
                                                        std::size_t offset);

// The edits that rename the definition at `offset` to `newName`: its KEY-NAME and every
// BASE-CLASS that resolves to it. Refused when the new name is no name the checker takes
// whole in quotes, is longer than the check allows, or is defined already.
std::variant<std::vector<TextEdit>, RenameRefusal>
Rename(const CheckedScript& script, std::size_t offset, std::string_view newName);
