#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <string>

class CVarnelDoc;
class RecoveryStore;
class SlicedTextCopy;

// Keeps a recovery copy of one document while it has unsaved changes: written at most a
// second or two after an edit, from a copy of the text taken in slices, and removed when
// the document is no longer modified (saved, reverted, or closed after "No"). A copy that
// could not be written is tried again a few seconds later.
class DocumentRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;
    static constexpr int kRetryMs = 5000;

    // `copyName` names a copy that holds the document's text already (one that was
    // recovered); empty, the document gets a new name when it is first modified.
    DocumentRecovery(CVarnelDoc* document, RecoveryStore* store, std::string copyName = {});

    const std::string& CopyName() const { return m_copyName; }

private:
    void OnContentsChange(int position, int removed, int added);
    void OnModifiedChanged(bool modified);
    void OnTextCopied(QString text);
    void OnWritten(const std::string& name, bool succeeded);

    CVarnelDoc* m_document;
    QPointer<RecoveryStore> m_store;
    SlicedTextCopy* m_copy;
    QTimer m_delay;
    std::string m_copyName;
    bool m_hasCopy = false; // a copy was asked for and not removed since
};
