#pragma once

#include "service/TextEdit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace service_test {

// `text` with `edits` made, as a client makes them: each against the original offsets.
inline std::string ApplyEdits(std::string text, std::vector<TextEdit> edits) {
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.span.begin > b.span.begin; });
    for (const TextEdit& edit : edits)
        text.replace(edit.span.begin, edit.span.end - edit.span.begin, edit.newText);
    return text;
}

} // namespace service_test
