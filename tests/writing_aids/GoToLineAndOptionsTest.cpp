/*
 * Drives the Go To and Options dialogs with simulated keys and clicks and checks what they show,
 * accept and return. Both fixtures show and activate their dialog before each test, since the
 * focus checks need an active window. Tests that go through several cases reuse one dialog,
 * showing it again at the start of each pass and attaching a new signal spy, so that the counts
 * begin at zero. The font tests ask Qt which faces are installed, so they hold on machines with
 * different fonts.
 */
#include "dialogs/FixedPitchFonts.h"
#include "dialogs/GoToLineDlg.h"
#include "dialogs/OptionsDlg.h"
#include "tests/gui/QtPrinters.h"
#include "tests/writing_aids/DialogTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GoToLine : public testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
    // dialog that did not become active.
    void SetUp() override { ASSERT_TRUE(ShowActive(&m_dlg)); }
    QLineEdit* Field() { return m_dlg.findChild<QLineEdit*>("lineEdit"); }
    QPushButton* Button(const char* name) { return m_dlg.findChild<QPushButton*>(name); }

    CGoToLineDlg m_dlg;
};

TEST_F(GoToLine, OpensWithLineOneSelectedAndGoToFocused) {
    EXPECT_EQ(m_dlg.windowTitle(), "Go To");
    EXPECT_EQ(Field()->text(), "1");
    EXPECT_EQ(Field()->selectedText(), "1");
    // The number is selected although the focus is on the button, so Enter works at once.
    EXPECT_EQ(QApplication::focusWidget(), Button("goToButton"));
    EXPECT_EQ(Button("goToButton")->text(), "Go To");
    EXPECT_TRUE(Button("goToButton")->isDefault());
    EXPECT_EQ(Button("cancelButton")->text(), "Cancel");
    const auto* label = m_dlg.findChild<QLabel*>();
    // Stops the test here when there is no label, since the next lines dereference it.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Line : ");
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight));
}

TEST_F(GoToLine, EnterAtOnceGoesToLineOne) {
    QSignalSpy accepted(&m_dlg, &QDialog::accepted);
    // The key goes to whichever widget has the focus, so this also depends on the dialog opening
    // with the focus on a widget that reacts to Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(m_dlg.GetLineNumber(), 1);
}

TEST_F(GoToLine, TypedLineIsReadAsLeadingInteger) {
    struct Case {
        const char* typed;
        int line;
    };
    // Digits are read up to the first other character, so "8abc" gives 8, while text without a
    // leading number gives 0. The dialog accepts each of these and passes 0 and -3 on, so a caller
    // has to expect line numbers below 1.
    const Case cases[] = {{"42", 42}, {" 17", 17}, {"8abc", 8}, {"abc", 0}, {"", 0}, {"-3", -3}};
    for (const Case& c : cases) {
        // Accepting hides the dialog, so it has to be shown again for the next case.
        ASSERT_TRUE(ShowActive(&m_dlg));
        Field()->setFocus();
        // Removes what the previous case left, which matters most for the empty case, where no key
        // is typed afterwards.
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
    // End drops the selection, so typing adds to the 1 instead of replacing it. The field then
    // takes 2345 and refuses 6 and 7, because it holds five characters.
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
        // Created after the dialog is shown and before it is closed, so a way of closing that
        // emitted rejected twice would be noticed.
        QSignalSpy rejected(&m_dlg, &QDialog::rejected);
        close();
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_FALSE(m_dlg.isVisible());
    }
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

class Options : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ShowActive(&m_dlg)); }
    QComboBox* FontCombo() { return m_dlg.findChild<QComboBox*>("fontCombo"); }
    QComboBox* SizeCombo() { return m_dlg.findChild<QComboBox*>("sizeCombo"); }
    QPushButton* Button(const char* name) { return m_dlg.findChild<QPushButton*>(name); }

    COptionsDlg m_dlg;
};

TEST_F(Options, OffersTheThreeNamesThenTheInstalledFixedPitchFonts) {
    EXPECT_EQ(m_dlg.windowTitle(), "Options");
    const QStringList fonts = Items(FontCombo());
    // Guards the split below, which takes the first three entries apart from the rest.
    ASSERT_GE(fonts.size(), 3);
    EXPECT_EQ(fonts.mid(0, 3), QStringList({"Courier", "Fixedsys", "Terminal"}));
    // Then every installed fixed-pitch face, once; the system's own among them.
    QStringList installed = fonts.mid(3);
    // removeDuplicates returns how many entries it removed, so 0 means that each face is listed
    // once. It works on the copy made by mid() and leaves fonts as it was.
    EXPECT_EQ(installed.removeDuplicates(), 0);
    for (const QString& family : installed) {
        EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
        EXPECT_FALSE(fonts.mid(0, 3).contains(family)) << family.toStdString();
    }
    // The system font is only a request; QFontInfo gives the family that is really used, and that
    // one must be in the list.
    const QFontInfo systemFixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EXPECT_TRUE(fonts.contains(systemFixed.family())) << fonts.join(", ").toStdString();
    // No font is chosen and the size is empty until SetChoice is called.
    EXPECT_EQ(FontCombo()->currentIndex(), -1);
    EXPECT_FALSE(FontCombo()->isEditable());
    EXPECT_TRUE(SizeCombo()->isEditable());
    EXPECT_TRUE(SizeCombo()->currentText().isEmpty());
    const QStringList sizes = Items(SizeCombo());
    EXPECT_EQ(sizes.first(), "6");
    EXPECT_EQ(sizes.last(), "72");
    QStringList labels;
    for (const QLabel* label : m_dlg.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Font"));
}

// Each name stands for an installed face that draws every character equally wide; a face
// that is installed stands for itself.
TEST_F(Options, EveryNameIsDrawnInAnInstalledFixedPitchFace) {
    for (const QString& name : Items(FontCombo())) {
        const QString family = fixed_pitch_fonts::InstalledFamilyFor(name);
        EXPECT_TRUE(QFontDatabase::families().contains(family)) << name.toStdString();
        // QFontInfo describes the face Qt really picks, so comparing families reveals a silent
        // substitution.
        const QFontInfo drawn{QFont(family, 11)};
        EXPECT_TRUE(drawn.fixedPitch()) << name.toStdString() << " -> " << family.toStdString();
        EXPECT_EQ(drawn.family(), family) << name.toStdString();
        if (QFontDatabase::families().contains(name)) {
            EXPECT_EQ(family, name);
        }
    }
}

TEST_F(Options, OpensWithTheChoiceItIsGiven) {
    // Called on a dialog that is already showing, so the choice must reach the visible fields. OK
    // then returns it without further editing.
    m_dlg.SetChoice("Terminal", 14);
    EXPECT_EQ(FontCombo()->currentText(), "Terminal");
    EXPECT_EQ(SizeCombo()->currentText(), "14");
    QSignalSpy accepted(&m_dlg, &QDialog::accepted);
    QTest::mouseClick(Button("okButton"), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(m_dlg.GetFontName(), "Terminal");
    EXPECT_EQ(m_dlg.GetFontSize(), 14);
}

// Sizes from 6 to 72 are taken; any other text cannot be typed or is refused on OK with a
// message, and the dialog stays open with the size selected.
TEST_F(Options, SizesFromSixToSeventyTwoAreTaken) {
    struct Case {
        const char* typed;
        const char* shown;
        bool accepted;
    };
    // The field drops what cannot be part of a size: the third digit of "100" is refused, leaving
    // 10, and "x9" and "-8" keep only their digit. 5, 0 and 73 can be typed and are turned down
    // only on OK.
    const Case cases[] = {{"6", "6", true},    {"72", "72", true}, {"11", "11", true},
                          {"5", "5", false},   {"0", "0", false},  {"73", "73", false},
                          {"100", "10", true}, {"", "", false},    {"x9", "9", true},
                          {"-8", "8", true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ShowActive(&m_dlg));
        // The combo box has a line edit only because it is editable.
        QLineEdit* field = SizeCombo()->lineEdit();
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text(), c.shown) << c.typed;
        QSignalSpy accepted(&m_dlg, &QDialog::accepted);
        // A new one for each case, so Text() is empty when that case raised no message. It must
        // exist before the click on OK.
        MessageBoxAnswerer answerer;
        QTest::mouseClick(Button("okButton"), Qt::LeftButton);
        EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(m_dlg.GetFontSize(), QString(c.shown).toInt()) << c.typed;
            EXPECT_TRUE(answerer.Text().isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(answerer.Text(), "Please enter an integer between 6 and 72.") << c.typed;
            EXPECT_TRUE(m_dlg.isVisible()) << c.typed;
            // Asks the dialog for its own focus widget, which does not depend on the window being
            // active after the message box. The combo box is expected rather than its line edit,
            // because the line edit passes the focus on to it.
            EXPECT_EQ(m_dlg.focusWidget(), SizeCombo()) << c.typed;
            EXPECT_EQ(field->selectedText(), c.shown) << c.typed;
        }
    }
}

TEST_F(Options, OkAndCancelEndTheDialog) {
    auto* ok = Button("okButton");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    QSignalSpy accepted(&m_dlg, &QDialog::accepted);
    // Index 2 is Terminal, the third of the fixed names at the top of the list.
    FontCombo()->setCurrentIndex(2);
    SizeCombo()->setCurrentText("12");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(m_dlg.GetFontName(), "Terminal");

    ASSERT_TRUE(ShowActive(&m_dlg));
    auto* cancel = Button("cancelButton");
    EXPECT_EQ(cancel->text(), "Cancel");
    QSignalSpy rejected(&m_dlg, &QDialog::rejected);
    // 5 is out of range, but Cancel must end the dialog without checking the size.
    SizeCombo()->setCurrentText("5");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 1);
}

} // namespace
