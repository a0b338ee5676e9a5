#pragma once

#include "language/TokenClass.h"

#include <string_view>
#include <vector>

// The script's tokens by class, as the editor colours them, each span on one line: a string
// that runs over several lines is cut at its line feeds, and a CR before a line feed belongs
// to no span. Spans in text order, offsets into `text`.
std::vector<ClassifiedSpan> SemanticTokens(std::string_view text);
