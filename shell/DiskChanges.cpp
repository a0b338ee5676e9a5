/*
 * Turns file-system notifications into a decision about each open document: read it again, show a
 * notice, or leave it alone. A reported path marks the documents it concerns as pending, a timer
 * lets a burst of changes end, and Examine then compares the file with the document's stamp. The
 * result leaves as `reloadWanted` or as the document's disk notice. Only documents given to Watch
 * are matched.
 */
#include "shell/DiskChanges.h"

#include "editor/VarnelDoc.h"

#include <QFile>
#include <QFileInfo>

DiskChanges::DiskChanges(QObject* parent) : QObject(parent), m_watcher(this) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DiskChanges::ExaminePending);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskChanges::OnPathChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskChanges::OnPathChanged);
}

void DiskChanges::Watch(CVarnelDoc* document) {
    // A second window on the same document brings it here again; going on would connect its
    // signals twice.
    if (m_paths.contains(document))
        return;
    m_paths.insert(document, QString());
    WatchPath(document);
    // Save As gives the document another file.
    connect(document, &CVarnelDoc::titleChanged, this, [this, document] { WatchPath(document); });
    // The pointer is only a key by then: a destroyed document is a QObject no more.
    connect(document, &QObject::destroyed, this, [this, document] { Forget(document); });
}

// Paths of other documents in the same folder stay watched: a watcher counts no users.
void DiskChanges::WatchPath(CVarnelDoc* document) {
    const QString path = document->GetPathName();
    m_paths[document] = path;
    m_kept.remove(document);
    if (path.isEmpty())
        return;
    QStringList wanted{QFileInfo(path).absolutePath()};
    if (QFileInfo::exists(path))
        wanted << path;
    for (const QString& one : wanted)
        if (!m_watcher.files().contains(one) && !m_watcher.directories().contains(one))
            m_watcher.addPath(one);
}

void DiskChanges::Forget(CVarnelDoc* document) {
    m_paths.remove(document);
    m_kept.remove(document);
    m_pending.remove(document);
}

void DiskChanges::OnPathChanged(const QString& path) {
    // A report about a folder concerns each document in it: `/a` marks both `/a/x.vnl` and
    // `/a/y.vnl`.
    for (auto it = m_paths.cbegin(); it != m_paths.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        if (it.value() == path || QFileInfo(it.value()).absolutePath() == path)
            m_pending.insert(it.key());
    }
    // Starting a running timer restarts it: changes at 0, 40 and 90 ms lead to one examination at
    // about 240 ms.
    if (!m_pending.isEmpty())
        m_settle.start();
}

void DiskChanges::ExaminePending() {
    // The set is emptied before the loop because a reload may open a box, whose event loop can
    // bring in new changes or destroy a document. Forget cannot reach this copy, hence the test
    // against m_paths.
    const QSet<CVarnelDoc*> pending = std::exchange(m_pending, {});
    for (CVarnelDoc* document : pending)
        if (m_paths.contains(document))
            Examine(document);
}

void DiskChanges::Examine(CVarnelDoc* document) {
    const QString path = document->GetPathName();
    if (path.isEmpty())
        return;
    WatchPath(document); // a file replaced by a rename is watched again
    FileStamp now;
    const DiskChange change = CompareWithDisk(
        document->Files(), QFile::encodeName(path).toStdString(), document->DiskStamp(), now);
    const auto kept = m_kept.constFind(document);
    if (change != DiskChange::None && kept != m_kept.cend() && kept->SameTimeAndSize(now))
        return; // the user has seen the file as it is and kept their own text
    switch (change) {
    case DiskChange::None:
        document->SetDiskStamp(now); // a newer time, the same bytes
        if (document->GetDiskNotice() == CVarnelDoc::DiskNotice::Gone)
            document->SetDiskNotice(CVarnelDoc::DiskNotice::None);
        return;
    case DiskChange::Gone:
        // Later changes in the folder lead here again; only the first sight of the missing file
        // marks the document modified.
        if (document->GetDiskNotice() != CVarnelDoc::DiskNotice::Gone) {
            document->SetModifiedFlag(true);
            document->SetDiskNotice(CVarnelDoc::DiskNotice::Gone);
        }
        return;
    case DiskChange::Changed: break;
    }
    if (!document->IsModified() && document->GetDiskNotice() == CVarnelDoc::DiskNotice::None)
        emit reloadWanted(document);
    else
        document->SetDiskNotice(CVarnelDoc::DiskNotice::Changed);
}

void DiskChanges::Keep(CVarnelDoc* document) {
    FileStamp now;
    // Called for the stamp it puts in `now`. The document's own stamp stays as it was, so
    // MayOverwrite still asks before a save.
    CompareWithDisk(document->Files(), QFile::encodeName(document->GetPathName()).toStdString(),
                    document->DiskStamp(), now);
    m_kept.insert(document, now);
    document->SetDiskNotice(CVarnelDoc::DiskNotice::None);
}
