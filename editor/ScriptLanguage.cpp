#include "editor/ScriptLanguage.h"

#include "editor/VarnelDoc.h"
#include "scripttext/ScriptText.h"

#include <QTextDocument>

#include <algorithm>

ScriptLanguage* ScriptLanguage::Of(CVarnelDoc* document) {
    auto* language = document->findChild<ScriptLanguage*>(QString(), Qt::FindDirectChildrenOnly);
    return language ? language : new ScriptLanguage(document);
}

ScriptLanguage::ScriptLanguage(CVarnelDoc* document) : QObject(document), m_document(document) {}

const CheckedScript& ScriptLanguage::Now() {
    if (!m_checked || m_document->TextDocument()->revision() != m_revision)
        Make();
    return *m_checked;
}

void ScriptLanguage::Make() {
    m_checked.reset(); // it views the bytes replaced below
    const QString text = m_document->TextDocument()->toRawText();
    m_bytes = ToScriptString(text);
    m_widenings.clear();
    std::size_t extra = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].unicode() < 0x100)
            continue;
        qsizetype characters = 1;
        const qsizetype bytes = SavedByteCount(text, at, &characters);
        if (bytes == characters)
            continue; // a line break or a lone CR: one byte
        extra += static_cast<std::size_t>(bytes - characters);
        const auto position = static_cast<int>(at + characters);
        m_widenings.push_back({position, static_cast<std::size_t>(position) + extra, extra});
        at += characters - 1;
    }
    m_checked = std::make_unique<CheckedScript>(m_bytes);
    m_revision = m_document->TextDocument()->revision();
}

std::size_t ScriptLanguage::ByteOffset(int position) const {
    const auto behind =
        std::upper_bound(m_widenings.begin(), m_widenings.end(), position,
                         [](int p, const Widening& widening) { return p < widening.position; });
    const std::size_t extra = behind == m_widenings.begin() ? 0 : std::prev(behind)->extra;
    return static_cast<std::size_t>(position) + extra;
}

int ScriptLanguage::Position(std::size_t offset) const {
    const auto behind = std::upper_bound(
        m_widenings.begin(), m_widenings.end(), offset,
        [](std::size_t o, const Widening& widening) { return o < widening.offset; });
    const std::size_t extra = behind == m_widenings.begin() ? 0 : std::prev(behind)->extra;
    return static_cast<int>(std::min(offset - std::min(offset, extra), m_bytes.size()));
}
