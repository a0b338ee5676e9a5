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
    const char* context;
    const char* name;
};
constexpr IconKind kIconKinds[] = {{"apps", "varnel"}, {"mimetypes", "text-x-varnel"}};
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file was rewritten.
bool WriteIfChanged(const QString& path, const QByteArray& content) {
    if (content.isEmpty())
        return false;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

// Quotes one argument of an Exec value: the characters that quoting does not protect are
// escaped, and a percent sign is doubled so that it is not read as a field code.
QString QuoteExecArgument(const QString& argument) {
    QString quoted;
    for (const QChar ch : argument) {
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            quoted += u'\\';
        if (ch == u'%')
            quoted += u'%';
        quoted += ch;
    }
    return u'"' + quoted + u'"';
}

// A desktop entry's string values have escapes of their own, applied over the quoting.
QString EscapeDesktopValue(const QString& value) {
    QString escaped;
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        default: escaped += ch;
        }
    }
    return escaped;
}

// A desktop file from its template, with the value of its Exec line put in.
QByteArray WithExecValue(const QString& templatePath, const QString& execValue) {
    const QString templateText = QString::fromUtf8(ReadFile(templatePath));
    QStringList lines = templateText.split(u'\n');
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("Exec=")))
            line = QLatin1String("Exec=") + execValue;
    }
    return lines.join(u'\n').toUtf8();
}

QByteArray DesktopEntryContent(const QString& executablePath) {
    return WithExecValue(kDesktopEntryTemplate, DesktopExecValue(executablePath));
}

// The bus reads its Exec value as a shell would: single quotes protect every character but
// the single quote itself.
QString QuoteBusArgument(const QString& argument) {
    QString quoted = argument;
    quoted.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + quoted + u'\'';
}

// The bus starts this program when the desktop opens a file and no editor runs.
QByteArray BusServiceContent(const QString& executablePath) {
    return WithExecValue(kBusServiceTemplate, QuoteBusArgument(executablePath));
}

bool WriteIcons(const QString& dataDir) {
    bool changed = false;
    for (const IconKind& kind : kIconKinds) {
        for (const int size : kIconSizes) {
            const QString relative =
                QStringLiteral("icons/hicolor/%1x%1/%2/%3.png")
                    .arg(size)
                    .arg(QLatin1String(kind.context), QLatin1String(kind.name));
            const QByteArray image = ReadFile(u':' + relative);
            if (WriteIfChanged(dataDir + u'/' + relative, image))
                changed = true;
        }
    }
    return changed;
}

// A missing tool is no error: the desktop then finds the files at its next scan.
void StartTool(const QString& tool, const QStringList& arguments, QStringList& started) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        started << program;
}

} // namespace

QString DesktopExecValue(const QString& executablePath) {
    const QString program = executablePath.isEmpty() ? QStringLiteral("varnel") : executablePath;
    return EscapeDesktopValue(QuoteExecArgument(program)) + QLatin1String(" --shell-open %F");
}

DesktopFileChanges WriteDesktopFiles(const QString& dataDir, const QString& executablePath) {
    DesktopFileChanges changes;
    changes.mimePackage =
        WriteIfChanged(dataDir + u'/' + kMimePackage, ReadFile(kMimePackageTemplate));
    changes.desktopEntry =
        WriteIfChanged(dataDir + u'/' + kDesktopEntry, DesktopEntryContent(executablePath));
    // The entry says the program is started over the bus, so its service goes with it.
    const QString program = executablePath.isEmpty() ? QStringLiteral("varnel") : executablePath;
    if (WriteIfChanged(dataDir + u'/' + kBusService, BusServiceContent(program)))
        changes.desktopEntry = true;
    changes.icons = WriteIcons(dataDir);
    return changes;
}

QStringList RefreshDesktopCaches(const QString& dataDir, const DesktopFileChanges& changes) {
    QStringList started;
    if (changes.mimePackage)
        StartTool(QStringLiteral("update-mime-database"), {dataDir + QLatin1String("/mime")},
                  started);
    if (changes.desktopEntry)
        StartTool(QStringLiteral("update-desktop-database"),
                  {QStringLiteral("-q"), dataDir + QLatin1String("/applications")}, started);
    if (changes.icons)
        StartTool(QStringLiteral("gtk-update-icon-cache"),
                  {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-t"),
                   dataDir + QLatin1String("/icons/hicolor")},
                  started);
    return started;
}

bool IsSystemInstallation(const QString& programDir, const QStringList& systemDataDirs) {
    const QString shareDir =
        QFileInfo(QDir(programDir).filePath(QStringLiteral("../share"))).canonicalFilePath();
    if (shareDir.isEmpty() || !QFileInfo::exists(shareDir + u'/' + kDesktopEntry))
        return false;
    for (const QString& dataDir : systemDataDirs) {
        if (QFileInfo(dataDir).canonicalFilePath() == shareDir)
            return true;
    }
    return false;
}

void RegisterDesktopIntegration(const QString& executablePath) {
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataDir.isEmpty())
        return;
    QStringList systemDataDirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    systemDataDirs.removeAll(dataDir);
    if (IsSystemInstallation(QFileInfo(executablePath).absolutePath(), systemDataDirs))
        return;
    RefreshDesktopCaches(dataDir, WriteDesktopFiles(dataDir, executablePath));
}
