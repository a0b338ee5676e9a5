#pragma once

#include "lsp/TextSnapshot.h"
#include "service/CheckedScript.h"

#include <memory>
#include <vector>

// One version of a document with the result of checking it (see CheckedScript): the
// features answer from here, in the document's own positions.
class CheckedDocument {
public:
    // Runs the check on the snapshot's bytes.
    CheckedDocument(std::shared_ptr<const TextSnapshot> text, int version);

    int Version() const { return m_version; }
    const TextSnapshot& Text() const { return *m_text; }
    const LineIndex& Index() const { return m_text->Index(); }
    const CheckedScript& Script() const { return m_script; }
    // Every error and warning of the script, in the order found.
    const std::vector<Diagnostic>& Diagnostics() const { return m_script.Findings().diagnostics; }
    // The tree up to the first failing statement.
    const DefinitionTree& Tree() const { return m_script.Tree(); }

    // The protocol's position of a byte offset and the offset of a position.
    Utf16Range RangeOf(ByteSpan span) const { return Index().RangeOf(span.begin, span.end); }
    std::size_t OffsetOf(Utf16Position position) const { return Index().OffsetOf(position); }

private:
    std::shared_ptr<const TextSnapshot> m_text;
    int m_version;
    CheckedScript m_script;
};
