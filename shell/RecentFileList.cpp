/*
 * Keeps file identities in m_files, most recent first, and mirrors them to the settings and to a
 * fixed row of actions. Add and Remove change the list, then call Store and UpdateActions, so the
 * three agree. The actions are made once and only change their text and visibility, so menus
 * holding them need no rebuilding.
 */
#include "shell/RecentFileList.h"

#include "editor/VarnelDoc.h"
#include "resources/Commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("Recent File List");
}

CRecentFileList::CRecentFileList(QObject* parent) : QObject(parent) {
    m_placeholder = new QAction(Command(ID_FILE_MRU_FILE1).Caption(), this);
    m_placeholder->setEnabled(false);
    for (int i = 0; i < kSize; ++i) {
        auto* action = new QAction(this);
        action->setStatusTip(Command(ID_FILE_MRU_FILE1).Prompt());
        // The slot number is captured, not a path, so the action opens whatever file its slot
        // holds when triggered.
        connect(action, &QAction::triggered, this,
                [this, i] { emit openRequested(m_files.value(i)); });
        m_actions.append(action);
    }
    Load();
    UpdateActions();
}

// Listed by the file's identity, so that one file reached by two names is listed once.
void CRecentFileList::Add(const QString& path) {
    const QString identity = CVarnelDoc::FileIdentity(path);
    // Removing first moves a known file to the front: adding C to A, B, C gives C, A, B.
    m_files.removeAll(identity);
    m_files.prepend(identity);
    while (m_files.size() > kSize)
        m_files.removeLast();
    Store();
    UpdateActions();
}

void CRecentFileList::Remove(const QString& path) {
    m_files.removeAll(CVarnelDoc::FileIdentity(path));
    Store();
    UpdateActions();
}

void CRecentFileList::InsertInto(QMenu* menu, QAction* before) {
    menu->insertAction(before, m_placeholder);
    menu->insertActions(before, m_actions);
}

QString CRecentFileList::DisplayName(const QString& path, int maxLength) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() <= maxLength)
        return native;
    const QString name = QFileInfo(path).fileName();
    // The 4 covers the separator and three dots. At 30 characters, a 27-character name leaves no
    // room for them and is cut to 27 plus dots.
    if (name.size() + 4 > maxLength)
        return name.left(maxLength - 3) + QStringLiteral("...");
    // Keep the start of the path and the file name, with "..." for the folders between.
    const QString tail = QDir::separator() + name;
    // A 10-character name makes a tail of 11, leaving 30 - 11 - 3 = 16 for the head.
    const int headLength = maxLength - static_cast<int>(tail.size()) - 3;
    return native.left(headLength) + QStringLiteral("...") + tail;
}

void CRecentFileList::Load() {
    QSettings settings;
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kSize; ++i) {
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty())
            m_files.append(file);
    }
}

void CRecentFileList::Store() const {
    QSettings settings;
    settings.beginGroup(kGroup);
    // Keys past the end are removed, or a shortened list would regain its old entries at the next
    // Load.
    for (int i = 1; i <= kSize; ++i) {
        if (i <= m_files.size())
            settings.setValue(QStringLiteral("File%1").arg(i), m_files[i - 1]);
        else
            settings.remove(QStringLiteral("File%1").arg(i));
    }
}

void CRecentFileList::UpdateActions() {
    m_placeholder->setVisible(m_files.isEmpty());
    for (int i = 0; i < kSize; ++i) {
        QAction* action = m_actions[i];
        action->setVisible(i < m_files.size());
        if (i < m_files.size()) {
            QString name = DisplayName(m_files[i]);
            name.replace(QLatin1Char('&'), QStringLiteral("&&")); // no mnemonic inside
            // The name is filled in last, so a "%1" within a file name stays as it is.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
            action->setData(m_files[i]);
        }
    }
}
