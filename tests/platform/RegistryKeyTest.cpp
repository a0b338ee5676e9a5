/*
 * Checks that CRegistryKey reads a group of a user's settings file as a key, without changing
 * anything on disk. The tests write a file byte for byte, open organisation, application and
 * group, and compare the results of Open, IsOpen and QueryString. They share one settings folder,
 * which the fixture removes before and after each test. Tables cover when a key counts as existing
 * and which values fit the byte limit.
 */
#include "platform/RegistryKey.h"

#include "tests/platform/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kOrg = QStringLiteral("Orrin");
const QString kApp = QStringLiteral("BrannockRW2");
const QString kGroup = QStringLiteral("Brannock/Settings");

class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveSettingsFolder(kOrg); }
    void TearDown() override { RemoveSettingsFolder(kOrg); }
};

TEST_F(RegistryKeyTest, OpensTheGroupOfTheUsersSettingsFileAndReadsAString) {
    WriteSettingsFile(kOrg, kApp, "[Brannock/Settings]\ninstallpath=/opt/brannock\n");
    CRegistryKey key;
    ASSERT_TRUE(key.Open(kOrg, kApp, kGroup));

    QString value;
    ASSERT_TRUE(key.QueryString("installpath", value));
    EXPECT_EQ(value, "/opt/brannock");

    // Closing must make queries fail even though the same value was read a moment ago.
    key.Close();
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.QueryString("installpath", value));
}

struct OpenCase {
    const char* name;
    const char* content; // of Orrin/BrannockRW2.conf; null for no file
    QString group;
    bool opens;
};

TEST_F(RegistryKeyTest, KeyExistsOnlyWhenTheFileAndAValueInItsGroupDo) {
    // Group names are compared with their case. A value counts at any depth below the group, so
    // the group itself may hold none, and an empty group name stands for the whole file.
    const OpenCase cases[] = {
        {"no settings file", nullptr, kGroup, false},
        {"group missing", "[Other]\nx=1\n", kGroup, false},
        {"group without values", "[Brannock/Settings]\n", kGroup, false},
        {"group of another case", "[brannock/settings]\ninstallpath=/x\n", kGroup, false},
        {"values in a sub-group count", "[Brannock/Settings/Extra]\nx=1\n", kGroup, true},
        {"whole file as key", "[Brannock/Settings]\nx=1\n", QString(), true},
        {"empty file as key", "", QString(), false},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without a file; otherwise one with null content would find what an
        // earlier row had written.
        RemoveSettingsFolder(kOrg);
        // An empty string still writes a file, which keeps "empty file as key" apart from "no
        // settings file".
        if (c.content)
            WriteSettingsFile(kOrg, kApp, c.content);
        CRegistryKey key;
        EXPECT_EQ(key.Open(kOrg, kApp, c.group), c.opens);
        EXPECT_EQ(key.IsOpen(), c.opens);
    }
}

TEST_F(RegistryKeyTest, OrganisationWideSettingsAreNotTheUsersKey) {
    // QSettings by default falls back from the application's file to the organisation's. The group
    // is therefore placed in the organisation's file alone, and opening it must fail.
    WriteSettingsFile(kOrg, kApp, "[Other]\nx=1\n");
    const QString orgFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orrin.conf";
    QFile file(orgFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Brannock/Settings]\ninstallpath=/opt/shared\n");
    file.close();

    CRegistryKey key;
    EXPECT_FALSE(key.Open(kOrg, kApp, kGroup));
    // This file lies beside the organisation's folder, not in it, so TearDown would leave it for
    // later tests.
    QFile::remove(orgFile);
}

struct QueryCase {
    const char* name;
    QByteArray line; // the value's line in the group
    bool found;
    QString value;
};

TEST_F(RegistryKeyTest, QueryStringKeepsTheTwoHundredByteLimit) {
    const QString e = QString::fromUtf8("\xc3\xa9"); // two bytes in UTF-8
    // The limit counts UTF-8 bytes, not characters: 99 two-byte letters and an "a" make 199 bytes
    // and fit, while 100 such letters make 200 and do not. In the zero-byte row the file holds a
    // backslash and a 0, the escape QSettings decodes to a zero character.
    const QueryCase cases[] = {
        {"plain folder", "installpath=/opt/brannock", true, "/opt/brannock"},
        {"quoted folder with blanks", "installpath=\"/opt/my games\"", true, "/opt/my games"},
        {"unquoted comma", "installpath=/opt/games,v2", true, "/opt/games,v2"},
        {"empty value", "installpath=", true, ""},
        {"a zero byte ends the value", "installpath=/opt\\0/rest", true, "/opt"},
        {"199 bytes fit", "installpath=/" + QByteArray(198, 'a'), true, "/" + QString(198, 'a')},
        {"200 bytes do not", "installpath=/" + QByteArray(199, 'a'), false, {}},
        {"199 bytes of two-byte letters fit", "installpath=" + e.repeated(99).toUtf8() + "a", true,
         e.repeated(99) + "a"},
        {"200 bytes of two-byte letters do not",
         "installpath=" + e.repeated(100).toUtf8(),
         false,
         {}},
        {"value missing", "other=1", false, {}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker gives the group a value of its own, so opening the key does not depend on the
        // line being tested.
        WriteSettingsFile(kOrg, kApp, "[Brannock/Settings]\nmarker=1\n" + c.line + "\n");
        CRegistryKey key;
        ASSERT_TRUE(key.Open(kOrg, kApp, kGroup));
        // A failed query must leave the caller's string alone, while an empty value is found and
        // clears it.
        QString value = "untouched";
        EXPECT_EQ(key.QueryString("installpath", value), c.found);
        EXPECT_EQ(value, c.found ? c.value : QString("untouched"));
    }
}

// A value and its terminating zero byte must fit 200 bytes.
TEST_F(RegistryKeyTest, ValueOfMoreThan199BytesDoesNotFit) {
    // 199 bytes and the zero make exactly 200; one more byte is too many.
    for (const int length : {199, 200}) {
        SCOPED_TRACE(length);
        WriteSettingsFile(kOrg, kApp,
                          "[Brannock/Settings]\ninstallpath=" + QByteArray(length, 'a'));
        CRegistryKey key;
        ASSERT_TRUE(key.Open(kOrg, kApp, kGroup));
        QString value = "untouched";
        EXPECT_EQ(key.QueryString("installpath", value), length == 199);
        EXPECT_EQ(value, length == 199 ? QString(199, 'a') : QString("untouched"));
    }
}

QStringList FolderEntries(const QString& folder) {
    // Hidden entries are listed too, so that a lock or temporary file with a leading dot would be
    // noticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST_F(RegistryKeyTest, OpeningAndReadingLeaveTheSettingsUntouched) {
    const QByteArray content = "[Brannock/Settings]\ninstallpath=/opt/brannock\n";
    WriteSettingsFile(kOrg, kApp, content);
    const QString path = SettingsFilePath(kOrg, kApp);
    const QString folder = QFileInfo(path).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    // The time stamp reveals a rewrite with the same bytes, which comparing the content would
    // miss.
    const QDateTime modified = QFileInfo(path).lastModified();
    const QStringList entries = FolderEntries(folder);
    {
        // The block ends the key's life before the comparison, so anything written on destruction
        // would be caught as well.
        CRegistryKey key;
        ASSERT_TRUE(key.Open(kOrg, kApp, kGroup));
        QString value;
        EXPECT_TRUE(key.QueryString("installpath", value));
        EXPECT_FALSE(key.QueryString("missing", value));
    }
    EXPECT_EQ(FolderEntries(folder), entries);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);

    // A key that does not exist creates nothing either.
    RemoveSettingsFolder(kOrg);
    CRegistryKey key;
    EXPECT_FALSE(key.Open(kOrg, kApp, kGroup));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace
