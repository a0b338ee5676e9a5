#pragma once

#include "files/FileStamp.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class CVarnelDoc;

// Notices when another program changes, replaces or deletes the file of an open script.
// Each file is watched, and its folder too: most programs save by writing a new file and
// renaming it over the old one, which ends the watch of the old file, and a file deleted and
// written again shows only in its folder. Whether a file changed is decided by its size,
// time and content (CompareWithDisk), so a touch alone changes nothing.
//
// An unmodified document whose file changed is read again (`reloadWanted`); a modified one
// gets the Changed notice, which its windows show in a bar; a document whose file is gone
// gets the Gone notice and is marked modified, so that its text is kept and saved again.
class DiskChanges : public QObject {
    Q_OBJECT
public:
    // How long changes settle before a file is examined: a save by another program is
    // often a write, a rename and a change of mode in quick succession.
    static constexpr int kSettleMs = 150;

    explicit DiskChanges(QObject* parent = nullptr);

    // Watches the document's file from now on, and its new file after Save As.
    void Watch(CVarnelDoc* document);
    // Examines the document's file now, as a change notification does after it settles.
    void Examine(CVarnelDoc* document);
    // "Keep your version": no bar for the file as it is now; a later change shows it again.
    void Keep(CVarnelDoc* document);

signals:
    void reloadWanted(CVarnelDoc* document);

private:
    void WatchPath(CVarnelDoc* document);
    void Forget(CVarnelDoc* document);
    void OnPathChanged(const QString& path);
    void ExaminePending();

    QFileSystemWatcher m_watcher;
    QHash<CVarnelDoc*, QString> m_paths;  // document -> the path it is watched by
    QHash<CVarnelDoc*, FileStamp> m_kept; // the file as it was when its bar was dismissed
    QSet<CVarnelDoc*> m_pending;
    QTimer m_settle;
};
