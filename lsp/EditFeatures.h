#pragma once

#include "lsp/CheckedDocument.h"

#include <nlohmann/json.hpp>

#include <string>

// The features that find or change every place a definition is named, in the protocol's
// terms. A request that cannot be answered throws std::invalid_argument with the message for
// the user.

// Location[]: the base-class names that resolve to the definition at `position`, and its
// own name when `includeDeclaration`; null where no definition is named.
nlohmann::json ReferencesJson(const CheckedDocument& checked, const std::string& uri,
                              Utf16Position position, bool includeDeclaration);

// DocumentHighlight[]: the definition's own name (written) and its uses (read).
nlohmann::json HighlightsJson(const CheckedDocument& checked, Utf16Position position);

// The range and text of the name to rename, or the refusal.
nlohmann::json PrepareRenameJson(const CheckedDocument& checked, Utf16Position position);

// WorkspaceEdit that renames the definition at `position` to `newName`, or the refusal.
nlohmann::json RenameJson(const CheckedDocument& checked, const std::string& uri,
                          Utf16Position position, const std::string& newName);

// CodeAction[]: the quick fixes for the findings in `range`.
nlohmann::json CodeActionsJson(const CheckedDocument& checked, const std::string& uri,
                               Utf16Range range);
