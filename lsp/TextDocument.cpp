/*
 * Turns a batch of client edits into a new snapshot. The edits are worked out on a private string,
 * and the result replaces the shared snapshot only at the end, so whoever holds the old one keeps
 * an unchanged text.
 */
#include "lsp/TextDocument.h"

#include <algorithm>

TextDocument::TextDocument(std::string uri, int version, std::string text)
    : m_uri(std::move(uri)), m_version(version),
      m_snapshot(std::make_shared<const TextSnapshot>(std::move(text))) {}

void TextDocument::Apply(std::vector<TextChange> changes, int version) {
    // Everything before the last whole-text change is overwritten by it: skip it rather
    // than copy a large text for nothing.
    auto first = changes.begin();
    for (auto change = changes.begin(); change != changes.end(); ++change)
        if (!change->range)
            first = change;
    std::string text =
        first != changes.end() && !first->range ? std::move(first->text) : m_snapshot->Text();
    for (auto change = first; change != changes.end(); ++change) {
        if (!change->range)
            continue;
        // Rebuilt for each edit, since the previous replacement may have moved the line starts.
        const LineIndex index(text);
        const std::size_t start = index.OffsetOf(change->range->start);
        // A range that ends before it starts becomes an insertion at its start; without the max,
        // end - start would wrap around.
        const std::size_t end = std::max(start, index.OffsetOf(change->range->end));
        text.replace(start, end - start, change->text);
    }
    m_snapshot = std::make_shared<const TextSnapshot>(std::move(text));
    m_version = version;
}
