/*
 * Builds a finding's console line in one function; the Diagnostic overload passes on just kind,
 * message and line, so the code and token range stay out of the text.
 */
#include "language/Diagnostic.h"

namespace {
constexpr std::string_view kErrorPrefix = "ERROR ::   ";
constexpr std::string_view kWarningPrefix = "WARNING ::   ";
constexpr std::string_view kLineSeparator = "   :: On line ";
} // namespace

std::string FormatDiagnostic(DiagnosticKind kind, std::string_view message, int line) {
    const std::string_view prefix = kind == DiagnosticKind::Error ? kErrorPrefix : kWarningPrefix;
    const std::string number = std::to_string(line);
    std::string text;
    // The 1 is for the final line feed; reserving the full length spares the appends a
    // reallocation.
    text.reserve(prefix.size() + message.size() + kLineSeparator.size() + number.size() + 1);
    text += prefix;
    text += message;
    text += kLineSeparator;
    text += number;
    text += '\n';
    return text;
}

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
    return FormatDiagnostic(diagnostic.kind, diagnostic.message, diagnostic.line);
}
