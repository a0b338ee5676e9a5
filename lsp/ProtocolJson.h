#pragma once

#include "lsp/LineIndex.h"

#include <nlohmann/json.hpp>

#include <string>

// The protocol's positions and ranges, read and written by nlohmann-json under the
// protocol's names. Reading one that is not one throws nlohmann::json::exception.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Utf16Position, line, character)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Utf16Range, start, end)

// The protocol's small objects that the server sends, each member named as the protocol
// names it.
namespace protocol {

struct Location {
    std::string uri;
    Utf16Range range;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Location, uri, range)

struct CodeDescription {
    std::string href;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CodeDescription, href)

struct Diagnostic {
    Utf16Range range;
    int severity;
    std::string code;
    CodeDescription codeDescription;
    std::string source;
    std::string message;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Diagnostic, range, severity, code, codeDescription, source,
                                   message)

struct MarkupContent {
    std::string kind;
    std::string value;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MarkupContent, kind, value)

struct Hover {
    MarkupContent contents;
    Utf16Range range;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Hover, contents, range)

struct FoldingRange {
    int startLine;
    int endLine;
    std::string kind;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FoldingRange, startLine, endLine, kind)

struct TextEdit {
    Utf16Range range;
    std::string newText;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TextEdit, range, newText)

// Written by hand: a completion item without a detail leaves the member out.
struct CompletionItem {
    std::string label;
    int kind;
    TextEdit textEdit;
    std::string detail;
    std::string sortText;
};
void to_json(nlohmann::json& json, const CompletionItem& item);

} // namespace protocol
