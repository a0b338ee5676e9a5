#pragma once

#include "service/CheckedScript.h"
#include "service/TextEdit.h"

#include <cstddef>
#include <string>
#include <vector>

// A fix for one finding of the check: its title, the edits that make it, and the finding
// (an index into the findings' diagnostics). A preferred fix is a certain one; the others
// are guesses the user chooses from.
struct CodeAction {
    std::string title;
    std::vector<TextEdit> edits;
    std::size_t diagnostic = 0;
    bool preferred = false;
};

// The fixes for the findings whose token touches the bytes of `range`: the nearest defined
// names for a base class that was not defined before, quotes around a name written bare,
// and the ':' or ']' missing between two tokens whose place leaves no doubt. Every edit lies
// inside the failing statement.
std::vector<CodeAction> CodeActionsIn(const CheckedScript& script, ByteSpan range);
