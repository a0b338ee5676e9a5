/*
 * Keeps a checked version of a document's text and maps between character positions and byte
 * offsets in it. An edit restarts a quiet timer, whose end starts the sliced copy; the copied text
 * goes to the thread pool, and OnMade stores the finished version and emits ready. Now builds a
 * version on the calling thread instead. Both routes fill m_version, which counts as present only
 * while its revision equals the document's.
 */
#include "editor/ScriptLanguage.h"

#include "editor/SanitizerHandOff.h"
#include "editor/SlicedTextCopy.h"
#include "editor/VarnelDoc.h"
#include "scripttext/ScriptText.h"

#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {
constexpr int kQuietMs = 400;

// The addresses that name the two hand-overs between the UI thread and the pool.
const char kTaskHandOff = 0;
const char kResultHandOff = 0;
} // namespace

ScriptVersion::ScriptVersion(const QString& text, int revision)
    : m_revision(revision), m_bytes(ToScriptString(text)) {
    // Running total of surplus bytes. In the text a, U+0416, b the middle character takes two
    // bytes, so one entry {2, 3, 1} is stored: position 2, just behind it, is byte 3, and one byte
    // is surplus from there on.
    std::size_t extra = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].unicode() < 0x100)
            continue;
        qsizetype characters = 1;
        const qsizetype bytes = SavedByteCount(text, at, &characters);
        // A surrogate pair counts as two characters; the loop's own increment steps over the other
        // one.
        at += characters - 1;
        if (bytes == characters)
            continue; // a line break or a lone CR: one byte
        extra += static_cast<std::size_t>(bytes - characters);
        const auto position = static_cast<int>(at + 1);
        m_widenings.push_back({position, static_cast<std::size_t>(position) + extra, extra});
    }
    m_checked = std::make_unique<CheckedScript>(m_bytes);
}

std::size_t ScriptVersion::ByteOffset(int position) const {
    // Entries ascend, so the last one at or before the position holds the whole surplus. With the
    // entry {2, 3, 1}, position 1 stays byte 1 and position 2 becomes byte 3.
    const auto behind =
        std::upper_bound(m_widenings.begin(), m_widenings.end(), position,
                         [](int p, const Widening& widening) { return p < widening.position; });
    const std::size_t extra = behind == m_widenings.begin() ? 0 : std::prev(behind)->extra;
    return static_cast<std::size_t>(position) + extra;
}

int ScriptVersion::Position(std::size_t offset) const {
    const auto behind = std::upper_bound(
        m_widenings.begin(), m_widenings.end(), offset,
        [](std::size_t o, const Widening& widening) { return o < widening.offset; });
    const std::size_t extra = behind == m_widenings.begin() ? 0 : std::prev(behind)->extra;
    // The inner minimum keeps the unsigned subtraction from wrapping below zero.
    return static_cast<int>(std::min(offset - std::min(offset, extra), m_bytes.size()));
}

ScriptLanguage* ScriptLanguage::Of(CVarnelDoc* document) {
    // The language is a direct child of its document, so later calls find the same one and the
    // document deletes it.
    auto* language = document->findChild<ScriptLanguage*>(QString(), Qt::FindDirectChildrenOnly);
    return language ? language : new ScriptLanguage(document);
}

ScriptLanguage::ScriptLanguage(CVarnelDoc* document)
    : QObject(document), m_document(document),
      m_copy(new SlicedTextCopy(document->TextDocument(), this)),
      m_making(std::make_unique<QFutureWatcher<std::shared_ptr<const ScriptVersion>>>()) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, m_copy, &SlicedTextCopy::Start);
    connect(m_copy, &SlicedTextCopy::copied, this, &ScriptLanguage::OnCopied);
    connect(document->TextDocument(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) { OnTextChanged(removed, added); });
    connect(m_making.get(), &QFutureWatcher<std::shared_ptr<const ScriptVersion>>::finished, this,
            &ScriptLanguage::OnMade);
}

// A version being made, or made and not yet taken, goes with Qt's storage of it.
ScriptLanguage::~ScriptLanguage() {
    handoff::Take(&kResultHandOff);
    handoff::QtBookkeeping unseen;
    m_making.reset();
}

int ScriptLanguage::Revision() const {
    return m_document->TextDocument()->revision();
}

const ScriptVersion& ScriptLanguage::Now() {
    // Replacing m_version ends the life of a version returned earlier by reference, unless a
    // shared pointer still holds it.
    if (!m_version || m_version->Revision() != Revision())
        m_version = std::make_shared<const ScriptVersion>(m_document->TextDocument()->toRawText(),
                                                          Revision());
    return *m_version;
}

const ScriptVersion* ScriptLanguage::IfReady() const {
    return m_version && m_version->Revision() == Revision() ? m_version.get() : nullptr;
}

void ScriptLanguage::MakeSoon() {
    // A timer already running is not restarted, so repeated calls cannot put off the check.
    if (!IfReady() && !m_quiet.isActive() && !m_copy->IsCopying() && !m_making->isRunning())
        m_quiet.start();
}

// Colouring changes formats only; it leaves the version as it is.
void ScriptLanguage::OnTextChanged(int removed, int added) {
    if (removed != 0 || added != 0)
        m_quiet.start();
}

// The outline and the links of statements and definitions are made on the worker as well, so
// that the first question finds them.
void ScriptLanguage::OnCopied(QString text) {
    // An edit during the copy cancels it, so the revision read here still belongs to the copied
    // text.
    const int revision = Revision();
    handoff::Publish(&kTaskHandOff);
    handoff::QtBookkeeping unseen;
    m_making->setFuture(QtConcurrent::run([text = std::move(text), revision] {
        handoff::Take(&kTaskHandOff);
        auto version = std::make_shared<const ScriptVersion>(text, revision);
        version->Checked().Outline();
        version->Checked().StatementOf(nullptr);
        version->Checked().Tree();
        handoff::Publish(&kResultHandOff);
        return std::shared_ptr<const ScriptVersion>(std::move(version));
    }));
}

void ScriptLanguage::OnMade() {
    handoff::Take(&kResultHandOff);
    std::shared_ptr<const ScriptVersion> made;
    {
        handoff::QtBookkeeping unseen;
        made = m_making->result();
    }
    if (made->Revision() != Revision())
        return; // the text changed again: its own version comes after its own rest
    // This also replaces a version of the same revision that Now made in the meantime.
    m_version = std::move(made);
    emit ready();
}
