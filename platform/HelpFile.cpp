/*
 * Finds the user guide on disk and hands it to the desktop's browser. The ways to open it meet in
 * OpenHelpFileFrom, which takes the first candidate path that is a file. When there is none, the
 * warning lists the folders of that same candidate list, so it names the places that were
 * searched.
 */
#include "platform/HelpFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

const QString kHelpFileName = QStringLiteral("varnel.html");

void ReportMissingHelpFile(QWidget* parent, const QStringList& candidates) {
    QStringList folders;
    for (const QString& candidate : candidates)
        folders << QDir::toNativeSeparators(QFileInfo(candidate).absolutePath());
    QMessageBox::warning(parent, QCoreApplication::translate("HelpFile", "Varnel"),
                         QCoreApplication::translate("HelpFile",
                                                     "The help file \"%1\" could not be found.\n\n"
                                                     "It was looked for in:\n%2")
                             .arg(kHelpFileName, folders.join(u'\n')));
}

} // namespace

QStringList HelpFileCandidates(const QString& programDir) {
    const QDir dir(programDir);
    // cleanPath folds the "..": for /usr/bin the second path is /usr/share/doc/varnel/varnel.html.
    return {QDir::cleanPath(dir.filePath(kHelpFileName)),
            QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/varnel/") + kHelpFileName))};
}

QString FindHelpFile(const QString& programDir) {
    for (const QString& candidate : HelpFileCandidates(programDir)) {
        // A folder of this name does not count.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

bool OpenHelpFileFrom(const QString& programDir, QWidget* parent, const QString& anchor) {
    const QString helpFile = FindHelpFile(programDir);
    if (helpFile.isEmpty()) {
        ReportMissingHelpFile(parent, HelpFileCandidates(programDir));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(helpFile);
    // Setting an empty fragment would still leave a bare "#" at the end of the URL.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // A failure here shows no message box; the false result is its only sign.
    return QDesktopServices::openUrl(url);
}

bool OpenHelpFileAt(QWidget* parent, const QString& anchor) {
    return OpenHelpFileFrom(QCoreApplication::applicationDirPath(), parent, anchor);
}

bool OpenHelpFile(QWidget* parent) {
    return OpenHelpFileFrom(QCoreApplication::applicationDirPath(), parent);
}
