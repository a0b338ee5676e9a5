#include "platform/BrannockLauncher.h"

#include "platform/RegistryKey.h"

#include <QDir>
#include <QProcess>

namespace {

const QString kSettingsKey = QStringLiteral("Software\\Orrin\\BrannockRW2\\Brannock\\Settings");
const QString kInstallPathValue = QStringLiteral("installpath");
const QString kProgramName = QStringLiteral("brannock.exe");

} // namespace

BrannockLaunch LaunchBrannock(QString* program) {
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kSettingsKey))
        return BrannockLaunch::KeyMissing;
    QString strPath;
    if (!key.QueryString(kInstallPathValue, strPath))
        return BrannockLaunch::ValueMissing;
    key.Close();

    // Taken as written: a folder ending in a separator gives a doubled one, which the
    // system accepts, and a path with blanks stays one program path.
    strPath += QDir::separator() + kProgramName;
    if (program)
        *program = strPath;
    return QProcess::startDetached(strPath, {}) ? BrannockLaunch::Started
                                                : BrannockLaunch::StartFailed;
}
