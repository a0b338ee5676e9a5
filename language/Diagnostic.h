#pragma once

#include <string>
#include <string_view>

// One console line per finding: "ERROR ::   message   :: On line N\n" or the same
// with "WARNING ::   ". The message is written as given, blanks and line breaks included.
enum class DiagnosticKind { Error, Warning };

std::string FormatDiagnostic(DiagnosticKind kind, std::string_view message, int line);
