/*
 * Checks the About dialog as the user meets it: its title, one picture, one line of text, a single
 * OK button, and no control reported as lacking an accessible name.
 */
#include "platform/AboutDlg.h"
#include "tests/support/AccessibleNames.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AboutDlgTest, ShowsIconNameAndVersionWithADefaultOkButton) {
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "About Varnel");

    QStringList texts;
    int pictures = 0;
    // A label with a pixmap counts as a picture and any other as text, so an extra or empty label
    // breaks the comparisons below.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            ++pictures;
            EXPECT_EQ(label->pixmap().size(), QSize(48, 48));
        } else {
            texts << label->text();
        }
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(texts, QStringList{"Varnel Version 1.1"});

    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), "OK");
    EXPECT_TRUE(buttons.first()->isDefault());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The key goes to the dialog and not to the button, so it is the default button that turns
    // Return into acceptance.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(AboutDlgTest, EveryControlHasAnAccessibleName) {
    CAboutDlg dialog;
    dialog.show();
    const QStringList unnamed = ControlsWithoutAccessibleName(&dialog);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

} // namespace
