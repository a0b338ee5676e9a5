#include "platform/BrannockLauncher.h"

#include "platform/RegistryKey.h"

#include <QDir>
#include <QProcess>

BrannockLaunch LaunchBrannock(QString* program) {
    CRegistryKey key;
    if (!key.Open(QStringLiteral("Orrin"), QStringLiteral("BrannockRW2"),
                  QStringLiteral("Brannock/Settings")))
        return BrannockLaunch::KeyMissing;
    QString path;
    if (!key.QueryString(QStringLiteral("installpath"), path))
        return BrannockLaunch::ValueMissing;
    key.Close();

    // Taken as written: a folder ending in a separator gives a doubled one, which the
    // system accepts, and a path with blanks stays one program path.
    path += QDir::separator() + QStringLiteral("brannock.exe");
    if (program)
        *program = path;
    return QProcess::startDetached(path, {}) ? BrannockLaunch::Started
                                             : BrannockLaunch::StartFailed;
}
