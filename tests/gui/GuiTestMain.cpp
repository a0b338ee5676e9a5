#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true); // settings go to a test folder, not the user's
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrel Forge"));
    QApplication::setApplicationName(QStringLiteral("Varnel Tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
