#include "dialogs/GoToLineDlg.h"
#include "dialogs/OptionsDlg.h"
#include "tests/writing_aids/DialogTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GoToLine : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ShowActive(&m_dlg)); }
    QLineEdit* Field() { return m_dlg.findChild<QLineEdit*>("lineEdit"); }
    QPushButton* Button(const char* name) { return m_dlg.findChild<QPushButton*>(name); }

    CGoToLineDlg m_dlg;
};

TEST_F(GoToLine, OpensWithLineOneSelectedAndGoToFocused) {
    EXPECT_EQ(m_dlg.windowTitle(), "Go To");
    EXPECT_EQ(Field()->text(), "1");
    EXPECT_EQ(Field()->selectedText(), "1");
    EXPECT_EQ(QApplication::focusWidget(), Button("goToButton"));
    EXPECT_EQ(Button("goToButton")->text(), "Go To");
    EXPECT_TRUE(Button("goToButton")->isDefault());
    EXPECT_EQ(Button("cancelButton")->text(), "Cancel");
    const auto* label = m_dlg.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Line : ");
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight));
}

TEST_F(GoToLine, EnterAtOnceGoesToLineOne) {
    QSignalSpy accepted(&m_dlg, &QDialog::accepted);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(m_dlg.GetLineNumber(), 1);
}

TEST_F(GoToLine, TypedLineIsReadAsLeadingInteger) {
    struct Case {
        const char* typed;
        int line;
    };
    const Case cases[] = {{"42", 42}, {" 17", 17}, {"8abc", 8}, {"abc", 0}, {"", 0}, {"-3", -3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ShowActive(&m_dlg));
        Field()->setFocus();
        Field()->selectAll();
        QTest::keyClick(Field(), Qt::Key_Backspace);
        QTest::keyClicks(Field(), c.typed);
        QSignalSpy accepted(&m_dlg, &QDialog::accepted);
        QTest::keyClick(Field(), Qt::Key_Return);
        EXPECT_EQ(accepted.count(), 1) << c.typed;
        EXPECT_EQ(m_dlg.GetLineNumber(), c.line) << c.typed;
    }
}

TEST_F(GoToLine, SixthCharacterCannotBeTyped) {
    Field()->setFocus();
    QTest::keyClick(Field(), Qt::Key_End);
    QTest::keyClicks(Field(), "234567");
    EXPECT_EQ(Field()->text(), "12345");
    QTest::mouseClick(Button("goToButton"), Qt::LeftButton);
    EXPECT_EQ(m_dlg.GetLineNumber(), 12345);
}

TEST_F(GoToLine, CancelEscapeAndCloseBoxReject) {
    const std::function<void()> ways[] = {
        [&] { QTest::mouseClick(Button("cancelButton"), Qt::LeftButton); },
        [&] { QTest::keyClick(Field(), Qt::Key_Escape); },
        [&] { m_dlg.close(); },
    };
    for (const auto& close : ways) {
        ASSERT_TRUE(ShowActive(&m_dlg));
        QSignalSpy rejected(&m_dlg, &QDialog::rejected);
        close();
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_FALSE(m_dlg.isVisible());
    }
}

TEST(Options, OffersThreeFontsWithNothingChosen) {
    COptionsDlg dlg;
    ASSERT_TRUE(ShowActive(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Options");
    const auto* font = dlg.findChild<QComboBox*>("fontCombo");
    const auto* size = dlg.findChild<QComboBox*>("sizeCombo");
    ASSERT_TRUE(font && size);
    QStringList fonts;
    for (int i = 0; i < font->count(); ++i)
        fonts << font->itemText(i);
    EXPECT_EQ(fonts, QStringList({"Courier", "Fixedsys", "Terminal"}));
    EXPECT_EQ(font->currentIndex(), -1);
    EXPECT_FALSE(font->isEditable());
    EXPECT_TRUE(size->isEditable());
    EXPECT_EQ(size->count(), 0);
    EXPECT_TRUE(size->currentText().isEmpty());
    QStringList labels;
    for (const QLabel* label : dlg.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Font"));
}

TEST(Options, OkAndCancelEndTheDialog) {
    COptionsDlg dlg;
    ASSERT_TRUE(ShowActive(&dlg));
    auto* ok = dlg.findChild<QPushButton*>("okButton");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.findChild<QComboBox*>("fontCombo")->setCurrentIndex(2);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);

    ASSERT_TRUE(ShowActive(&dlg));
    auto* cancel = dlg.findChild<QPushButton*>("cancelButton");
    EXPECT_EQ(cancel->text(), "Cancel");
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 1);
}

} // namespace
