/*
 * Answers requests for references, highlights, renames and code actions from one checked document.
 * Each function turns the client's position or range into byte offsets, asks the service for the
 * result, and maps the byte spans it gets back to protocol ranges. Both conversions use the same
 * document's index, so the ranges fit the version that was checked.
 */
#include "lsp/EditFeatures.h"

#include "lsp/Diagnostics.h"
#include "lsp/ProtocolJson.h"
#include "service/CodeActions.h"
#include "service/References.h"
#include "service/Rename.h"

#include <stdexcept>

namespace {

using nlohmann::json;

// DocumentHighlightKind values.
constexpr int kReadHighlight = 2;
constexpr int kWriteHighlight = 3;

json EditsJson(const CheckedDocument& checked, const std::vector<TextEdit>& edits) {
    json list = json::array();
    for (const TextEdit& edit : edits)
        list.push_back(protocol::TextEdit{checked.RangeOf(edit.span), edit.newText});
    return list;
}

json WorkspaceEdit(const CheckedDocument& checked, const std::string& uri,
                   const std::vector<TextEdit>& edits) {
    // The doubled braces make the value of "changes" an object keyed by `uri`; with a single pair
    // it would become an array of two elements.
    return {{"changes", {{uri, EditsJson(checked, edits)}}}};
}

} // namespace

json ReferencesJson(const CheckedDocument& checked, const std::string& uri, Utf16Position position,
                    bool includeDeclaration) {
    const auto references = ReferencesAt(checked.Script(), checked.OffsetOf(position));
    // Null says that there is no answer for this position; an empty array says that there is one,
    // but no place to list.
    if (!references)
        return nullptr;
    json locations = json::array();
    // Even when the client asks for the declaration, the name may have none that was found; the
    // uses are listed all the same.
    if (includeDeclaration && references->declaration.Found())
        locations.push_back(protocol::Location{uri, checked.RangeOf(references->declaration)});
    for (const ByteSpan& use : references->uses)
        locations.push_back(protocol::Location{uri, checked.RangeOf(use)});
    return locations;
}

json HighlightsJson(const CheckedDocument& checked, Utf16Position position) {
    const auto references = ReferencesAt(checked.Script(), checked.OffsetOf(position));
    if (!references)
        return nullptr;
    json highlights = json::array();
    // Unlike in ReferencesJson, the client has no say here: a declaration that was found is always
    // included, marked as a write, while the uses are marked as reads.
    if (references->declaration.Found())
        highlights.push_back(
            {{"range", checked.RangeOf(references->declaration)}, {"kind", kWriteHighlight}});
    for (const ByteSpan& use : references->uses)
        highlights.push_back({{"range", checked.RangeOf(use)}, {"kind", kReadHighlight}});
    return highlights;
}

json PrepareRenameJson(const CheckedDocument& checked, Utf16Position position) {
    const auto target = PrepareRename(checked.Script(), checked.OffsetOf(position));
    // A refusal leaves as an exception carrying its message, so the caller has to catch
    // std::invalid_argument. Behind this check the variant must hold the target, or std::get would
    // throw.
    if (const auto* refusal = std::get_if<RenameRefusal>(&target))
        throw std::invalid_argument(refusal->message);
    const auto& name = std::get<RenameTarget>(target);
    return {{"range", checked.RangeOf(name.name)}, {"placeholder", name.text}};
}

json RenameJson(const CheckedDocument& checked, const std::string& uri, Utf16Position position,
                const std::string& newName) {
    const auto edits = Rename(checked.Script(), checked.OffsetOf(position), newName);
    // Thrown before any edit is converted, so the client gets the whole set of edits or none.
    if (const auto* refusal = std::get_if<RenameRefusal>(&edits))
        throw std::invalid_argument(refusal->message);
    return WorkspaceEdit(checked, uri, std::get<std::vector<TextEdit>>(edits));
}

json CodeActionsJson(const CheckedDocument& checked, const std::string& uri, Utf16Range range) {
    // A bare caret arrives as a range with equal ends and gives an empty span.
    const ByteSpan bytes{checked.OffsetOf(range.start), checked.OffsetOf(range.end)};
    json actions = json::array();
    for (const CodeAction& action : CodeActionsIn(checked.Script(), bytes)) {
        // `action.diagnostic` is an index into this check's own list, so the actions and the
        // diagnostics have to come from the same document.
        const Diagnostic& finding = checked.Diagnostics()[action.diagnostic];
        // The finding is converted by the same function as the published diagnostics, which lets a
        // client match the action to the one it shows.
        actions.push_back({{"title", action.title},
                           {"kind", "quickfix"},
                           {"diagnostics", json::array({DiagnosticOf(checked.Index(), finding)})},
                           {"isPreferred", action.preferred},
                           {"edit", WorkspaceEdit(checked, uri, action.edits)}});
    }
    return actions;
}
