#pragma once

#include "lsp/LineIndex.h"
#include "lsp/TextSnapshot.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One edit sent by the client: the text that replaces `range`, or the whole document when
// there is no range.
struct TextChange {
    std::optional<Utf16Range> range;
    std::string text;
};

// An open document: its URI, the client's version number and its current text.
class TextDocument {
public:
    TextDocument(std::string uri, int version, std::string text);

    const std::string& Uri() const { return m_uri; }
    int Version() const { return m_version; }
    std::shared_ptr<const TextSnapshot> Snapshot() const { return m_snapshot; }

    // Applies `changes` in order, each to the text the previous one left, then takes
    // `version`. Positions outside the text are clamped to it, as the protocol asks.
    void Apply(std::vector<TextChange> changes, int version);

private:
    std::string m_uri;
    int m_version;
    std::shared_ptr<const TextSnapshot> m_snapshot;
};
