#include "platform/DesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kMimePackage = QStringLiteral("mime/packages/varnel.xml");
const QString kDesktopEntry = QStringLiteral("applications/com.kestrelforge.Varnel.desktop");
const QString kMimePackageTemplate = QStringLiteral(":/desktop/varnel-mime.xml");
const QString kDesktopEntryTemplate = QStringLiteral(":/desktop/com.kestrelforge.Varnel.desktop");
const QString kBusService = QStringLiteral("dbus-1/services/com.kestrelforge.Varnel.service");
const QString kBusServiceTemplate = QStringLiteral(":/desktop/com.kestrelforge.Varnel.service.in");

struct IconKind {
    const char* szContext;
    const char* szName;
};
constexpr IconKind kIconKinds[] = {{"apps", "varnel"}, {"mimetypes", "text-x-varnel"}};
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

QByteArray ReadFile(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file was rewritten.
bool WriteIfChanged(const QString& strPath, const QByteArray& content) {
    if (content.isEmpty())
        return false;
    QFile existing(strPath);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    if (!QDir().mkpath(QFileInfo(strPath).absolutePath()))
        return false;
    QSaveFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

// Quotes one argument of an Exec value: the characters that quoting does not protect are
// escaped, and a percent sign is doubled so that it is not read as a field code.
QString QuoteExecArgument(const QString& strArgument) {
    QString strQuoted;
    for (const QChar ch : strArgument) {
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            strQuoted += u'\\';
        if (ch == u'%')
            strQuoted += u'%';
        strQuoted += ch;
    }
    return u'"' + strQuoted + u'"';
}

// A desktop entry's string values have escapes of their own, applied over the quoting.
QString EscapeDesktopValue(const QString& strValue) {
    QString strEscaped;
    for (const QChar ch : strValue) {
        switch (ch.unicode()) {
        case '\\': strEscaped += QLatin1String("\\\\"); break;
        case '\n': strEscaped += QLatin1String("\\n"); break;
        case '\t': strEscaped += QLatin1String("\\t"); break;
        case '\r': strEscaped += QLatin1String("\\r"); break;
        default: strEscaped += ch;
        }
    }
    return strEscaped;
}

// A desktop file from its template, with the value of its Exec line put in.
QByteArray WithExecValue(const QString& strTemplatePath, const QString& strExecValue) {
    const QString strTemplate = QString::fromUtf8(ReadFile(strTemplatePath));
    QStringList lines = strTemplate.split(u'\n');
    for (QString& strLine : lines) {
        if (strLine.startsWith(QLatin1String("Exec=")))
            strLine = QLatin1String("Exec=") + strExecValue;
    }
    return lines.join(u'\n').toUtf8();
}

QByteArray DesktopEntryContent(const QString& strExecutablePath) {
    return WithExecValue(kDesktopEntryTemplate, DesktopExecValue(strExecutablePath));
}

// The bus reads its Exec value as a shell would: single quotes protect every character but
// the single quote itself.
QString QuoteBusArgument(const QString& strArgument) {
    QString strQuoted = strArgument;
    strQuoted.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + strQuoted + u'\'';
}

// The bus starts this program when the desktop opens a file and no editor runs.
QByteArray BusServiceContent(const QString& strExecutablePath) {
    return WithExecValue(kBusServiceTemplate, QuoteBusArgument(strExecutablePath));
}

bool WriteIcons(const QString& strDataDir) {
    bool bChanged = false;
    for (const IconKind& kind : kIconKinds) {
        for (const int nSize : kIconSizes) {
            const QString strRelative =
                QStringLiteral("icons/hicolor/%1x%1/%2/%3.png")
                    .arg(nSize)
                    .arg(QLatin1String(kind.szContext), QLatin1String(kind.szName));
            const QByteArray image = ReadFile(u':' + strRelative);
            if (WriteIfChanged(strDataDir + u'/' + strRelative, image))
                bChanged = true;
        }
    }
    return bChanged;
}

// A missing tool is no error: the desktop then finds the files at its next scan.
void StartTool(const QString& strTool, const QStringList& arguments, QStringList& started) {
    const QString strProgram = QStandardPaths::findExecutable(strTool);
    if (strProgram.isEmpty())
        return;
    QProcess process;
    process.setProgram(strProgram);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        started << strProgram;
}

} // namespace

QString DesktopExecValue(const QString& executablePath) {
    const QString strProgram = executablePath.isEmpty() ? QStringLiteral("varnel") : executablePath;
    return EscapeDesktopValue(QuoteExecArgument(strProgram)) + QLatin1String(" --shell-open %F");
}

DesktopFileChanges WriteDesktopFiles(const QString& dataDir, const QString& executablePath) {
    DesktopFileChanges changes;
    changes.m_bMimePackage =
        WriteIfChanged(dataDir + u'/' + kMimePackage, ReadFile(kMimePackageTemplate));
    changes.m_bDesktopEntry =
        WriteIfChanged(dataDir + u'/' + kDesktopEntry, DesktopEntryContent(executablePath));
    // The entry says the program is started over the bus, so its service goes with it.
    const QString strProgram = executablePath.isEmpty() ? QStringLiteral("varnel") : executablePath;
    if (WriteIfChanged(dataDir + u'/' + kBusService, BusServiceContent(strProgram)))
        changes.m_bDesktopEntry = true;
    changes.m_bIcons = WriteIcons(dataDir);
    return changes;
}

QStringList RefreshDesktopCaches(const QString& dataDir, const DesktopFileChanges& changes) {
    QStringList started;
    if (changes.m_bMimePackage)
        StartTool(QStringLiteral("update-mime-database"), {dataDir + QLatin1String("/mime")},
                  started);
    if (changes.m_bDesktopEntry)
        StartTool(QStringLiteral("update-desktop-database"),
                  {QStringLiteral("-q"), dataDir + QLatin1String("/applications")}, started);
    if (changes.m_bIcons)
        StartTool(QStringLiteral("gtk-update-icon-cache"),
                  {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-t"),
                   dataDir + QLatin1String("/icons/hicolor")},
                  started);
    return started;
}

bool IsSystemInstallation(const QString& programDir, const QStringList& systemDataDirs) {
    const QString strShareDir =
        QFileInfo(QDir(programDir).filePath(QStringLiteral("../share"))).canonicalFilePath();
    if (strShareDir.isEmpty() || !QFileInfo::exists(strShareDir + u'/' + kDesktopEntry))
        return false;
    for (const QString& strDataDir : systemDataDirs) {
        if (QFileInfo(strDataDir).canonicalFilePath() == strShareDir)
            return true;
    }
    return false;
}

void RegisterDesktopIntegration(const QString& executablePath) {
    const QString strDataDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (strDataDir.isEmpty())
        return;
    QStringList systemDataDirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    systemDataDirs.removeAll(strDataDir);
    if (IsSystemInstallation(QFileInfo(executablePath).absolutePath(), systemDataDirs))
        return;
    RefreshDesktopCaches(strDataDir, WriteDesktopFiles(strDataDir, executablePath));
}
