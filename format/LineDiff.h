#pragma once

#include <string>
#include <string_view>

// A unified diff of two texts line by line, with three lines of context around each change,
// as patch reads it: "--- oldName", "+++ newName", then "@@ -a,b +c,d @@" hunks. A last line
// without a line end is followed by "\ No newline at end of file". Empty when the texts are
// equal. The lines between the first and the last difference are matched as closely as a
// bounded search allows; past that bound they are shown as one change, still a correct patch.
std::string UnifiedDiff(std::string_view oldText, std::string_view newText,
                        std::string_view oldName, std::string_view newName);
