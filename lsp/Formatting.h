#pragma once

#include "lsp/ProtocolJson.h"
#include "lsp/TextSnapshot.h"

#include <string>
#include <vector>

// What formatting a document gives the client: the edits that lay it out, or why it was not
// formatted (a script that does not verify is left as it is).
struct FormattingAnswer {
    bool refused = false;
    std::string refusal; // "The script was not formatted: ERROR :: ... (V104)"
    std::vector<protocol::TextEdit> edits;
};

// The whole document laid out: one edit, from the first line that changes to the last.
FormattingAnswer FormatDocument(const TextSnapshot& text);

// Only the statements that `range` touches laid out (the one the caret is in, for an empty
// range); what lies between statements stays as it is.
FormattingAnswer FormatStatementsIn(const TextSnapshot& text, Utf16Range range);
