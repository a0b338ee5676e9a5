/*
 * Turns the client's position into a byte offset, has CompleteAt find the items for it, and
 * converts each to the protocol's form. The same line index maps the bytes an item replaces back
 * to positions.
 */
#include "lsp/Completion.h"

#include "lsp/ProtocolJson.h"
#include "service/Completion.h"

#include <cstdio>

namespace {

// CompletionItemKind values.
int KindOf(CompletionKind kind) {
    switch (kind) {
    case CompletionKind::Keyword: return 14;
    case CompletionKind::Definition: return 7;
    case CompletionKind::FileType:
    case CompletionKind::KeyType: return 20; // EnumMember
    }
    // Reached only by a value the switch does not name; 1 is the protocol's plain Text kind.
    return 1;
}

// Clients order the items by this text: the rank, zero-padded so that text order is number
// order.
std::string SortText(std::size_t rank) {
    // Holds 16 hexadecimal digits, enough for a 64-bit rank, and the NUL. Rank 16 ends in "10",
    // which without the zeros would sort before rank 2.
    char text[24];
    std::snprintf(text, sizeof text, "%016zx", rank);
    return text;
}

} // namespace

nlohmann::json CompletionAt(const TextSnapshot& text, Utf16Position position,
                            const DefinitionTree* tree) {
    const LineIndex& index = text.Index();
    CompletionList list = CompleteAt(text.Text(), index.OffsetOf(position), tree);
    std::vector<protocol::CompletionItem> items;
    items.reserve(list.items.size());
    for (CompletionItem& item : list.items)
        items.push_back(
            {std::move(item.label),
             KindOf(item.kind),
             {index.RangeOf(item.replace.begin, item.replace.end), std::move(item.newText)},
             std::move(item.detail),
             SortText(item.rank)});
    return {{"isIncomplete", list.incomplete}, {"items", std::move(items)}};
}
