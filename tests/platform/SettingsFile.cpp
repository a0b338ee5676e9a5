#include "tests/platform/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

QString SettingsFilePath(const QString& organization, const QString& application) {
    return ConfigFolder() + '/' + organization + '/' + application + ".conf";
}

void WriteSettingsFile(const QString& organization, const QString& application,
                       const QByteArray& content) {
    const QString path = SettingsFilePath(organization, application);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    // QSettings rereads a file it has seen only when its size or time stamp changed; two
    // rewrites of one size within a millisecond must still look different.
    static int writes = 0;
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(++writes),
                                 QFileDevice::FileModificationTime));
}

void RemoveSettingsFolder(const QString& organization) {
    QDir(ConfigFolder() + '/' + organization).removeRecursively();
}
