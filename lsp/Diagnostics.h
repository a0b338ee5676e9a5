#pragma once

#include "lsp/CheckedDocument.h"
#include "lsp/ProtocolJson.h"

#include <nlohmann/json.hpp>

// Diagnostic[]: one per finding of the check, in its order, with the checker's message
// text unchanged, its code, and the link to the code's section in the installed user guide.
// A finding on line N starts on protocol line N-1 and covers the token it is about, or the
// whole line when the check names no token.
nlohmann::json DiagnosticsJson(const CheckedDocument& checked);
// The protocol's form of one finding.
protocol::Diagnostic DiagnosticOf(const LineIndex& index, const Diagnostic& diagnostic);
