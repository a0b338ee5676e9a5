#include "editor/RecoveryStore.h"

#include "editor/SanitizerHandOff.h"
#include "files/RecoveryFolder.h"

#include <QMetaObject>

namespace {
// The addresses that name the hand-overs between the UI thread and the worker.
const char kTaskHandOff = 0;
const char kDoneHandOff = 0;
const char kAnswerHandOff = 0;
} // namespace

RecoveryStore::RecoveryStore(std::unique_ptr<RecoveryFolder> folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)) {
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

RecoveryStore::~RecoveryStore() {
    WaitForWrites();
}

std::string RecoveryStore::NewCopyName() {
    return m_folder->NewCopyName();
}

// Qt's pool passes the task on where the thread sanitizer cannot see; the hand-over marks
// it, and the task's own storage, made for the pool, is Qt's bookkeeping.
template <typename Task> void RecoveryStore::Post(Task task) {
    handoff::Publish(&kTaskHandOff);
    handoff::QtBookkeeping unseen;
    m_worker.start([task = std::move(task)]() mutable {
        handoff::Take(&kTaskHandOff);
        task();
        handoff::Publish(&kDoneHandOff);
    });
}

void RecoveryStore::Write(const std::string& name, QString text, LineEnds lineEnds,
                          RecoveryCopy header) {
    Post([this, name, text = std::move(text), lineEnds, copy = std::move(header)]() mutable {
        const QByteArray bytes = EncodeScriptFile(text, lineEnds);
        text = QString();
        copy.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        std::string reason;
        // This store outlives the task (its destructor waits for the worker); the answer is
        // dropped if the store is gone by the time it would arrive.
        const bool succeeded = m_folder->Write(name, copy, reason);
        handoff::Publish(&kAnswerHandOff);
        handoff::QtBookkeeping unseen;
        QMetaObject::invokeMethod(
            this,
            [this, name, succeeded, why = QString::fromLocal8Bit(reason.c_str())] {
                handoff::Take(&kAnswerHandOff);
                OnWritten(name, succeeded, why);
            },
            Qt::QueuedConnection);
    });
}

void RecoveryStore::Remove(const std::string& name) {
    Post([this, name] { m_folder->Remove(name); });
}

void RecoveryStore::WaitForWrites() {
    m_worker.waitForDone();
    handoff::Take(&kDoneHandOff);
}

void RecoveryStore::OnWritten(const std::string& name, bool succeeded, const QString& reason) {
    if (!succeeded && !m_failing) {
        m_failing = true;
        emit writingFailed(reason);
    } else if (succeeded && m_failing) {
        m_failing = false;
        emit writingResumed();
    }
    emit written(name, succeeded);
}
