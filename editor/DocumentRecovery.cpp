/*
 * Turns edits of a document into delayed recovery copies and drops the copy once the document is
 * unmodified. An edit starts m_delay, its timeout starts the sliced copy of the text, and the
 * finished text goes to the store with a header describing the document. The store reports back
 * through `written`, and a failure starts the same timer with the longer retry delay. m_copyName
 * stays the same for the object's life once it is set, so later copies are written under the same
 * name.
 */
#include "editor/DocumentRecovery.h"

#include "editor/RecoveryStore.h"
#include "editor/SlicedTextCopy.h"
#include "editor/VarnelDoc.h"

#include <QDateTime>
#include <QFile>
#include <QTextDocument>

DocumentRecovery::DocumentRecovery(CVarnelDoc* document, RecoveryStore* store, std::string copyName)
    : QObject(document), m_document(document), m_store(store),
      m_copy(new SlicedTextCopy(document->TextDocument(), this)), m_copyName(std::move(copyName)),
      m_hasCopy(!m_copyName.empty()) {
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, m_copy, &SlicedTextCopy::Start);
    connect(m_copy, &SlicedTextCopy::copied, this, &DocumentRecovery::OnTextCopied);
    connect(document->TextDocument(), &QTextDocument::contentsChange, this,
            &DocumentRecovery::OnContentsChange);
    connect(document, &CVarnelDoc::modifiedChanged, this, &DocumentRecovery::OnModifiedChanged);
    connect(store, &RecoveryStore::written, this, &DocumentRecovery::OnWritten);
}

// The delay is not started again by every key: a copy follows the first edit after the
// last copy within a second, however long the typing goes on. An edit that interrupts a
// copy starts the delay again here.
void DocumentRecovery::OnContentsChange(int, int removed, int added) {
    // A running delay is left alone, so steady typing cannot keep pushing the copy back.
    if ((removed != 0 || added != 0) && m_document->IsModified() && !m_delay.isActive())
        m_delay.start(kDelayMs);
}

void DocumentRecovery::OnModifiedChanged(bool modified) {
    if (modified) {
        if (!m_delay.isActive() && !m_copy->IsCopying())
            m_delay.start(kDelayMs);
        return;
    }
    // Timer and copy are stopped before the removal, so that neither leads to a new copy of text
    // that no longer needs one.
    m_delay.stop();
    m_copy->Cancel();
    if (m_hasCopy && m_store)
        m_store->Remove(m_copyName);
    m_hasCopy = false;
}

void DocumentRecovery::OnTextCopied(QString text) {
    if (!m_store || !m_document->IsModified())
        return;
    if (m_copyName.empty())
        m_copyName = m_store->NewCopyName();
    RecoveryCopy header;
    header.path = QFile::encodeName(m_document->GetPathName()).toStdString();
    header.title = m_document->GetTitle().toStdString();
    header.takenAtMs = QDateTime::currentMSecsSinceEpoch();
    header.disk = m_document->DiskStamp();
    // Set when the write is asked for, not when it is reported done, so a save in between still
    // removes the copy.
    m_hasCopy = true;
    m_store->Write(m_copyName, std::move(text), m_document->GetLineEnds(), std::move(header));
}

void DocumentRecovery::OnWritten(const std::string& name, bool succeeded) {
    // The store's signal reaches each object connected to it, so the name picks out this
    // document's copy. A delay already running will bring a new copy anyway and is not replaced by
    // the retry.
    if (!succeeded && name == m_copyName && m_document->IsModified() && !m_delay.isActive())
        m_delay.start(kRetryMs);
}
