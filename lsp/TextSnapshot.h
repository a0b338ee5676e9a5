#pragma once

#include "lsp/LineIndex.h"

#include <string>

// One version of a document's bytes with its line index. Immutable and shared: a check and
// the features that answer from it keep the snapshot they were made from alive.
class TextSnapshot {
public:
    explicit TextSnapshot(std::string text) : m_text(std::move(text)), m_index(m_text) {}
    // The index points into m_text, so a snapshot never moves.
    TextSnapshot(const TextSnapshot&) = delete;
    TextSnapshot& operator=(const TextSnapshot&) = delete;

    const std::string& Text() const { return m_text; }
    const LineIndex& Index() const { return m_index; }

private:
    const std::string m_text;
    const LineIndex m_index;
};
