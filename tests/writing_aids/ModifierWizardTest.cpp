/*
 * Works through the modifier wizard as a user would: pick a row in the list, fill in the fields
 * that appear, press Finish, then read the finished statement from GetResult. The fields and
 * labels are shared by the four rows and found by numbered object names; the chosen row decides
 * which of them show. The tests therefore look at visible widgets and check that text typed for
 * one row does not leak into another. Leaving the dialog by another way than Finish must yield an
 * empty result.
 */
#include "tests/writing_aids/DialogTestSupport.h"
#include "wizards/ModifierWizardDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ModifierWizard : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ShowActive(&m_dlg)); }
    QListWidget* List() { return m_dlg.findChild<QListWidget*>("itemList"); }
    QPushButton* Button(const char* name) { return m_dlg.findChild<QPushButton*>(name); }
    // Numbers start at 1, as in "param1".
    QLineEdit* Param(int n) { return m_dlg.findChild<QLineEdit*>("param" + QString::number(n)); }
    QStringList ShownLabels() {
        QStringList labels;
        for (const QString& name : ShownWithPrefix(&m_dlg, "label"))
            labels << m_dlg.findChild<QLabel*>(name)->text();
        return labels;
    }
    QStringList ShownValues() {
        QStringList values;
        for (const QString& name : ShownWithPrefix(&m_dlg, "param"))
            values << m_dlg.findChild<QLineEdit*>(name)->text();
        return values;
    }
    QString Description() { return m_dlg.findChild<QLabel*>("description")->text(); }
    // Choosing the row comes first because it shows the fields and empties them, so the keys land
    // in blank fields. Fields beyond the end of typed stay empty.
    void Finish(int row, const QStringList& typed) {
        ClickRow(List(), row);
        for (int i = 0; i < typed.size(); ++i)
            QTest::keyClicks(Param(i + 1), typed[i]);
        QTest::mouseClick(Button("finishButton"), Qt::LeftButton);
    }

    CModifierWizardDlg m_dlg;
};

TEST_F(ModifierWizard, OpensWithNothingChosen) {
    EXPECT_EQ(m_dlg.windowTitle(), "Modifier Wizard");
    EXPECT_EQ(ItemTexts(List()), QStringList({"Attribute", "Key", "Flags", "Options"}));
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    // Finish becomes available once a row is chosen, so a statement cannot be written without one.
    EXPECT_FALSE(Button("finishButton")->isEnabled());
    EXPECT_TRUE(ShownWithPrefix(&m_dlg, "param").isEmpty());
    EXPECT_TRUE(ShownWithPrefix(&m_dlg, "label").isEmpty());
    EXPECT_TRUE(Description().isEmpty());
}

TEST_F(ModifierWizard, EachItemShowsItsLabelsWithEmptyFields) {
    struct Item {
        QStringList labels;
        QString description;
    };
    const Item items[] = {
        {{"Attribute name", "Initial value"},
         "An attribute specifies a pre defined entity property i.e.(size)."},
        {{"Key type", "Name", "Smart name", "Initial value"},
         "A key specifies the type and the name of a property for an entity."},
        {{"Name", "Smart name", "Flag count"},
         "A flag set defines a group of additive properties."},
        {{"Name", "Smart name", "Flag count"},
         "An option set defines a group of options for an entity property."},
    };
    // On the first pass no field is showing yet, so the typing loop has nothing to do; from the
    // second row on it fills the fields of the row before.
    for (int row = 0; row < 4; ++row) {
        // Text typed into every field of the previous item must not survive the change.
        for (const QString& name : ShownWithPrefix(&m_dlg, "param"))
            QTest::keyClicks(m_dlg.findChild<QLineEdit*>(name), "typed");
        ClickRow(List(), row);
        EXPECT_EQ(ShownLabels(), items[row].labels) << row;
        // Compares with a list of as many empty strings as there are labels, which checks both the
        // number of visible fields and that they are blank.
        EXPECT_EQ(ShownValues(), QStringList(items[row].labels.size(), QString())) << row;
        EXPECT_EQ(Description(), items[row].description) << row;
        EXPECT_TRUE(Button("finishButton")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), List()) << "the focus stays in the list";
    }
}

TEST_F(ModifierWizard, FinishWritesAKey) {
    Finish(1, {"string", "message", "Level name"});
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    // The fourth field was never filled and still appears as a pair of quotes, while the key type
    // stands without quotes.
    EXPECT_EQ(m_dlg.GetResult(), "\tdef_key : string : \"message\" : \"Level name\" : \"\"");
}

TEST_F(ModifierWizard, FinishWritesAFlagSetOfTheTypedCount) {
    Finish(2, {"spawnflags", "Flags", "3"});
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    // A count of 3 gives three entries whose values double: 1, 2, 4.
    EXPECT_EQ(m_dlg.GetResult(), "\t$DefFlags [ \"spawnflags\" : \"Flags\" ]\n\t{\n"
                                 "\t\tdef_flg : \"\" : 1 : false\n"
                                 "\t\tdef_flg : \"\" : 2 : false\n"
                                 "\t\tdef_flg : \"\" : 4 : false\n\t}");
}

TEST_F(ModifierWizard, FieldsHiddenBeforeFinishDoNotCount) {
    ClickRow(List(), 1);
    // Row 1 shows four fields and row 0 only two, so this text sits in a field that is hidden by
    // the time Finish is pressed. It must not turn up as the attribute's initial value.
    QTest::keyClicks(Param(4), "32");
    Finish(0, {"size"});
    EXPECT_EQ(m_dlg.GetResult(), "\tdef_att : \"size\" : \"\"");
}

TEST_F(ModifierWizard, CancelEscapeAndCloseGiveNoResult) {
    const std::function<void()> ways[] = {
        [&] { QTest::mouseClick(Button("cancelButton"), Qt::LeftButton); },
        [&] { QTest::keyClick(List(), Qt::Key_Escape); },
        [&] { m_dlg.close(); },
    };
    for (const auto& close : ways) {
        // Each way out hides the dialog, so it is shown again for the next one.
        ASSERT_TRUE(ShowActive(&m_dlg));
        ClickRow(List(), 0);
        QTest::keyClicks(Param(1), "size");
        QSignalSpy rejected(&m_dlg, &QDialog::rejected);
        close();
        EXPECT_FALSE(m_dlg.isVisible());
        EXPECT_EQ(rejected.count(), 1);
        // A row was chosen and text typed, so this fails if the dialog builds its result before
        // Finish.
        EXPECT_TRUE(m_dlg.GetResult().empty());
    }
}

} // namespace
