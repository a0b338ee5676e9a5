#pragma once

#include "files/RecoveryCopy.h"
#include "scripttext/ScriptFileText.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <string>

class RecoveryFolder;

// The recovery copies of this Varnel's unsaved documents. Copies are encoded and written on
// one worker thread, in the order they were asked for, so that a removal asked after a
// write is never undone by it and typing never waits for the disk.
class RecoveryStore : public QObject {
    Q_OBJECT
public:
    // `folder` is open already.
    explicit RecoveryStore(std::unique_ptr<RecoveryFolder> folder, QObject* parent = nullptr);
    // Waits for the writes under way: a removal asked at exit must happen.
    ~RecoveryStore() override;

    RecoveryFolder& Folder() { return *m_folder; }
    std::string NewCopyName();

    // Writes the copy `name` of `text` (encoded as Save would encode it) with `header`'s
    // path, title, time and stamp; `written` reports how it went.
    void Write(const std::string& name, QString text, LineEnds lineEnds, RecoveryCopy header);
    void Remove(const std::string& name);
    // Blocks until every write and removal asked so far is done; for tests and the end.
    void WaitForWrites();

signals:
    void written(const std::string& name, bool succeeded);
    // The first failure after writes went well, with the system's reason; said once.
    void writingFailed(const QString& reason);
    // A write went well again after failures.
    void writingResumed();

private:
    template <typename Task> void Post(Task task);
    void OnWritten(const std::string& name, bool succeeded, const QString& reason);

    std::unique_ptr<RecoveryFolder> m_folder;
    QThreadPool m_worker;
    bool m_failing = false;
};
