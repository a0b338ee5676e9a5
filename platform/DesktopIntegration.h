#pragma once

#include <QString>
#include <QStringList>

// Makes the desktop know Varnel for the current user: the ".vnl" file type, the program's
// menu entry that opens such files, the D-Bus service that starts it for the desktop, and
// the icons. Called at every start; writes only
// what differs from the files already there, so a normal start writes nothing. Failures are
// silent: a read-only home must not keep the editor from starting. A system installation is
// left alone: its package registered the files and the package manager refreshes the caches.
void RegisterDesktopIntegration(const QString& executablePath);

// True when the program in `programDir` belongs to an installation the desktop already
// knows: the desktop entry lies in ../share/applications beside that folder, and that share
// folder is one of `systemDataDirs` (the desktop's XDG_DATA_DIRS). Per-user copies would
// then only shadow the installed files and outlive the package.
bool IsSystemInstallation(const QString& programDir, const QStringList& systemDataDirs);

// Which groups of files a run of WriteDesktopFiles has rewritten; each has its own cache.
struct DesktopFileChanges {
    bool mimePackage = false;
    bool desktopEntry = false;
    bool icons = false;

    bool Any() const { return mimePackage || desktopEntry || icons; }
};

// Writes the MIME package, the desktop entry with its D-Bus service file and the hicolor
// icons below `dataDir` (normally ~/.local/share), each file only when its content differs.
DesktopFileChanges WriteDesktopFiles(const QString& dataDir, const QString& executablePath);

// Starts, without waiting, the cache tools of the changed groups that are installed;
// returns the programs it started.
QStringList RefreshDesktopCaches(const QString& dataDir, const DesktopFileChanges& changes);

// The Exec value of the desktop entry: the quoted program, "--shell-open" and the file list.
QString DesktopExecValue(const QString& executablePath);
