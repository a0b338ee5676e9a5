#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The one main of the window tests. Every path the tests can reach (settings, data and
// cache folders, Qt's test-mode folders under the home folder, the runtime folder) points
// into one temporary folder, set before QSettings or QStandardPaths is first used: QSettings
// keeps the folder it saw first. No test touches the user's own files.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery runs at build time, where no window system may be reachable; listing
    // the tests needs none.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toUtf8());
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(folder, (home.path() + QLatin1Char('/') + QLatin1String(folder)).toUtf8());
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrel Forge"));
    QApplication::setApplicationName(QStringLiteral("Varnel Tests"));
    return RUN_ALL_TESTS();
}
