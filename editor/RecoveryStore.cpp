#include "editor/RecoveryStore.h"

#include "files/RecoveryFolder.h"

#include <QMetaObject>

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

void RecoveryStore::Write(const std::string& name, QString text, LineEnds lineEnds,
                          RecoveryCopy header) {
    m_worker.start([this, name, text = std::move(text), lineEnds,
                    copy = std::move(header)]() mutable {
        const QByteArray bytes = EncodeScriptFile(text, lineEnds);
        text = QString();
        copy.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        std::string reason;
        // This store outlives the task (its destructor waits for the worker); the answer is
        // dropped if the store is gone by the time it would arrive.
        const bool succeeded = m_folder->Write(name, copy, reason);
        QMetaObject::invokeMethod(
            this,
            [this, name, succeeded, why = QString::fromLocal8Bit(reason.c_str())] {
                OnWritten(name, succeeded, why);
            },
            Qt::QueuedConnection);
    });
}

void RecoveryStore::Remove(const std::string& name) {
    m_worker.start([this, name] { m_folder->Remove(name); });
}

void RecoveryStore::WaitForWrites() {
    m_worker.waitForDone();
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
