/*
 * m_text must be initialized before m_script, whose check reads the snapshot through it.
 */
#include "lsp/CheckedDocument.h"

CheckedDocument::CheckedDocument(std::shared_ptr<const TextSnapshot> text, int version)
    : m_text(std::move(text)), m_version(version), m_script(m_text->Text()) {}
