#pragma once

#include "language/ScriptOutline.h"

#include <cstddef>
#include <optional>
#include <string_view>

// The outline statement of `text` that holds the byte at `offset`, as ReadOutline would find
// it, read from `from` on only: `from` is 0 or the first byte of an unquoted statement keyword
// that the whole outline starts a statement with (the checker's statement starts are), and at
// most `offset`. Reads up to the end of that statement, not further.
std::optional<StatementOutline> ReadStatementAt(std::string_view text, std::size_t from,
                                                std::size_t offset);
