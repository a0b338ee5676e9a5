/*
 * Answers definition and hover requests by turning the protocol position into a byte offset,
 * asking the lookup of the same name that works on the checked script, and wrapping its result as
 * protocol JSON.
 */
#include "lsp/Navigation.h"

#include "lsp/ProtocolJson.h"
#include "service/Navigation.h"

Utf16Range RangeOfPlace(const CheckedDocument& checked, const DefinitionPlace& place,
                        ByteSpan DefinitionPlace::*part) {
    const ByteSpan span = place.*part;
    // The recorded line counts from 1 and LineRange from 0, hence the - 1.
    return span.Found() ? checked.RangeOf(span) : checked.Index().LineRange(place.line - 1);
}

nlohmann::json DefinitionAt(const CheckedDocument& checked, const std::string& uri,
                            Utf16Position position) {
    const auto place = DefinitionAt(checked.Script(), checked.OffsetOf(position));
    if (!place)
        return nullptr;
    return protocol::Location{uri, RangeOfPlace(checked, *place, &DefinitionPlace::keyName)};
}

nlohmann::json HoverAt(const CheckedDocument& checked, Utf16Position position) {
    auto hover = HoverAt(checked.Script(), checked.OffsetOf(position));
    if (!hover)
        return nullptr;
    return protocol::Hover{{"plaintext", std::move(hover->text)}, checked.RangeOf(hover->span)};
}
