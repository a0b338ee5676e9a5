#include "format/FormatScript.h"

#include "format/LayoutWalker.h"
#include "format/LayoutWriter.h"
#include "language/ScriptCheck.h"

#include <algorithm>

namespace {

// The check's first error, or nothing for a script it accepts. The check's tree is let go
// before the layout is written, so the two never take memory at once.
bool FindFirstError(std::string_view script, Diagnostic& error) {
    const CheckResult check = CheckScript(script);
    if (check.accepted)
        return false;
    const auto first =
        std::find_if(check.diagnostics.begin(), check.diagnostics.end(),
                     [](const Diagnostic& d) { return d.kind == DiagnosticKind::Error; });
    if (first != check.diagnostics.end())
        error = *first;
    else
        error.line = check.line;
    return true;
}

} // namespace

namespace {

FormatResult Format(std::string_view script, const std::function<void(std::string_view)>* write) {
    FormatResult result;
    if (FindFirstError(script, result.error))
        return result;

    if (!write)
        result.text.reserve(script.size() + script.size() / 16 + 16);
    LayoutWriter writer(script, result.text);
    if (write)
        writer.HandPiecesTo(*write);
    if (!LayoutWalker(script, writer).Walk()) {
        result.text.clear();
        result.text.shrink_to_fit();
        result.error.message = "the layout of this script could not be read";
        return result;
    }
    result.formatted = true;
    return result;
}

} // namespace

FormatResult FormatScript(std::string_view script) {
    return Format(script, nullptr);
}

FormatResult FormatScript(std::string_view script,
                          const std::function<void(std::string_view)>& write) {
    FormatResult result = Format(script, &write);
    result.text.clear();
    return result;
}
