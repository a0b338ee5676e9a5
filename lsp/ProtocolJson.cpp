/*
 * Writes a completion item as a JSON object, treating an empty `detail` as having none.
 */
#include "lsp/ProtocolJson.h"

namespace protocol {

void to_json(nlohmann::json& json, const CompletionItem& item) {
    json = {{"label", item.label},
            {"kind", item.kind},
            {"textEdit", item.textEdit},
            {"sortText", item.sortText}};
    if (!item.detail.empty())
        json["detail"] = item.detail;
}

} // namespace protocol
