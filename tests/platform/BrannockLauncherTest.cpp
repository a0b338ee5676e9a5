/*
 * Runs LaunchBrannock against a real settings file and shell scripts that stand in for the editor.
 * The tests store an install path under kOrg and kApp, launch, and judge by the returned
 * BrannockLaunch value, the reported program path and a marker file that the started script leaves
 * behind. The script is a process of its own, so its marker is waited for. All tests use the same
 * settings folder, which is therefore removed before and after each one.
 */
#include "platform/BrannockLauncher.h"

#include "tests/platform/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kOrg = QStringLiteral("Orrin");
const QString kApp = QStringLiteral("BrannockRW2");

class BrannockLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        RemoveSettingsFolder(kOrg);
    }
    void TearDown() override { RemoveSettingsFolder(kOrg); }

    void SetInstallPath(const QString& installPath) {
        WriteSettingsFile(kOrg, kApp,
                          "[Brannock/Settings]\ninstallpath=\"" + installPath.toUtf8() + "\"\n");
    }

    // A stand-in level editor that writes the number of its arguments to `marker`.
    void MakeStandIn(const QString& folder, const QString& marker, bool executable = true) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile script(folder + "/brannock.exe");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // `$#` is the argument count, so a start without arguments leaves "0\n". The shell creates
        // the marker before printf fills it, so a reader may find it empty for a moment.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + marker.toUtf8() + "'\n");
        // Closed before the launch, because Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        ASSERT_TRUE(script.setPermissions(permissions));
    }

    QTemporaryDir m_dir;
};

// Gives an empty array while the file is missing, so it can be polled before the marker exists.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(BrannockLauncherTest, StartsBrannockExeFromTheInstallFolderWithoutArguments) {
    struct Case {
        const char* name;
        QString folder;      // where the stand-in lives
        QString installPath; // as the settings hold it
        QString program;     // as started
    };
    const QString blank = m_dir.filePath("Brannock RW2");
    const QString plain = m_dir.filePath("brannock");
    // The separator is added without looking at the end of the path: "brannock/" plus
    // "/brannock.exe" gives the double slash expected in the second case.
    const Case cases[] = {
        {"folder with a blank", blank, blank, blank + "/brannock.exe"},
        {"trailing separator kept", plain, plain + "/", plain + "//brannock.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString marker = c.folder + "/ran";
        MakeStandIn(c.folder, marker);
        SetInstallPath(c.installPath);

        QString program;
        EXPECT_EQ(LaunchBrannock(&program), BrannockLaunch::Started);
        EXPECT_EQ(program, c.program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFile(marker) == "0\n"; }, 10000))
            << ReadFile(marker).constData();
    }
}

TEST_F(BrannockLauncherTest, MissingKeyOrValueStartsNothing) {
    struct Case {
        const char* name;
        const char* content; // of the settings file; null for none
        BrannockLaunch result;
    };
    const Case cases[] = {
        {"no settings file", nullptr, BrannockLaunch::KeyMissing},
        {"group missing", "[Brannock]\nversion=2\n", BrannockLaunch::KeyMissing},
        {"value missing", "[Brannock/Settings]\nversion=2\n", BrannockLaunch::ValueMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveSettingsFolder(kOrg);
        if (c.content)
            WriteSettingsFile(kOrg, kApp, c.content);
        // A preset value shows that a launch which starts nothing leaves the output argument
        // alone.
        QString program = "unchanged";
        EXPECT_EQ(LaunchBrannock(&program), c.result);
        EXPECT_EQ(program, "unchanged");
    }
}

TEST_F(BrannockLauncherTest, InstallPathOverTheLimitIsAMissingValue) {
    // 199 bytes of folder name are the most that fit: 200 with the terminating zero.
    const QString longFolder = m_dir.path() + "/" + QString(200, 'b');
    // Both paths are cut from one string and differ by a single 'b'. With a temporary path of 20
    // characters, 199 leaves 178 of them: 199 - 20 - 1.
    const QString folder = longFolder.left(199);
    MakeStandIn(folder, folder + "/ran");
    SetInstallPath(longFolder.left(200));
    EXPECT_EQ(LaunchBrannock(), BrannockLaunch::ValueMissing);

    SetInstallPath(folder);
    EXPECT_EQ(LaunchBrannock(), BrannockLaunch::Started);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/ran"); }, 10000));
}

TEST_F(BrannockLauncherTest, ProgramThatCannotStartIsReported) {
    // The folder exists but holds no program; the path that was tried is reported all the same.
    const QString empty = m_dir.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    SetInstallPath(empty);
    QString program;
    EXPECT_EQ(LaunchBrannock(&program), BrannockLaunch::StartFailed);
    EXPECT_EQ(program, empty + "/brannock.exe");

    const QString notExecutable = m_dir.filePath("not-executable");
    MakeStandIn(notExecutable, notExecutable + "/ran", false);
    SetInstallPath(notExecutable);
    EXPECT_EQ(LaunchBrannock(), BrannockLaunch::StartFailed);
}

} // namespace
