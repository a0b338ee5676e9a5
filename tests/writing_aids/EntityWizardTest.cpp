/*
 * Drives the entity wizard with mouse clicks and key presses, and checks the fields it shows and
 * the statement it returns. The fixture owns a fresh dialog for each test and finds the controls
 * by object name, so those names are part of what the tests rely on. Tests that need a shown
 * dialog call Open first, then choose a row, type into the fields, close the dialog and read its
 * result. Two derived fixtures repeat this over tables, one for the items with their defaults and
 * one for the ways to cancel.
 */
#include "tests/writing_aids/DialogTestSupport.h"
#include "wizards/EntityWizardDlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EntityWizard : public testing::Test {
protected:
    // The defaults are set before the dialog is shown and before a row is chosen. The window must
    // become active, as the tests look at the focus widget.
    void Open(const std::string& baseClass = "", const std::string& game = "") {
        m_dlg.SetDefaultBaseClass(baseClass);
        m_dlg.SetDefaultGame(game);
        ASSERT_TRUE(ShowActive(&m_dlg));
    }
    QListWidget* List() { return m_dlg.findChild<QListWidget*>("itemList"); }
    QPushButton* Button(const char* name) { return m_dlg.findChild<QPushButton*>(name); }
    // Fields are numbered from 1 to 4. Another number finds no widget and gives null, which the
    // callers do not expect.
    QLineEdit* Param(int n) { return m_dlg.findChild<QLineEdit*>("param" + QString::number(n)); }
    QString Label(int n) { return m_dlg.findChild<QLabel*>("label" + QString::number(n))->text(); }
    QString Description() { return m_dlg.findChild<QLabel*>("description")->text(); }
    // Hidden fields are left out, so comparing this list also checks how many fields the item
    // shows.
    QStringList ShownValues() {
        QStringList values;
        for (const QString& name : ShownWithPrefix(&m_dlg, "param"))
            values << m_dlg.findChild<QLineEdit*>(name)->text();
        return values;
    }
    QStringList ShownLabels() {
        QStringList labels;
        for (const QString& name : ShownWithPrefix(&m_dlg, "label"))
            labels << m_dlg.findChild<QLabel*>(name)->text();
        return labels;
    }
    // Selecting everything first makes the typed text replace a default; without it, typing
    // "base_item" into a field holding "base_" would add to that text.
    void Retype(int n, const QString& text) {
        Param(n)->selectAll();
        QTest::keyClicks(Param(n), text);
    }

    CEntityWizardDlg m_dlg;
};

TEST_F(EntityWizard, OpensWithNothingChosen) {
    Open();
    EXPECT_EQ(m_dlg.windowTitle(), "Entity Wizard");
    EXPECT_EQ(ItemTexts(List()), QStringList({"Entity", "Class", "Global", "Name"}));
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), List());
    EXPECT_FALSE(Button("finishButton")->isEnabled());
    EXPECT_EQ(Button("finishButton")->text(), "&Finish");
    EXPECT_EQ(Button("cancelButton")->text(), "&Cancel");
    EXPECT_TRUE(Description().isEmpty());
    EXPECT_TRUE(ShownWithPrefix(&m_dlg, "param").isEmpty());
    EXPECT_TRUE(ShownWithPrefix(&m_dlg, "label").isEmpty());

    // The prompt is searched for by its text among all labels, so the test does not depend on its
    // object name.
    QStringList statics;
    for (const QLabel* label : m_dlg.findChildren<QLabel*>())
        statics << label->text();
    EXPECT_TRUE(statics.contains("Please choose an item to create"));
    // Stops unless there is exactly one group box, since the next line uses the pointer unchecked.
    ASSERT_EQ(m_dlg.findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(m_dlg.findChild<QGroupBox*>()->title(), "Parameters");
}

TEST_F(EntityWizard, HasNoCloseBox) {
    const Qt::WindowFlags flags = m_dlg.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
}

// Tries both the mouse on the disabled button and Return in the list, as either could finish the
// dialog with nothing chosen.
TEST_F(EntityWizard, FinishCannotBePressedBeforeAChoice) {
    Open();
    QTest::mouseClick(Button("finishButton"), Qt::LeftButton);
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_TRUE(m_dlg.isVisible());
    EXPECT_TRUE(m_dlg.GetResult().empty());
}

// Labels and values stand in field order and only for the shown fields, so their length is the
// number of fields expected. The row counts from 0 in the list: Entity, Class, Global, Name.
struct ItemCase {
    const char* name;
    std::string baseClass;
    std::string game;
    int row;
    QStringList labels;
    QStringList values;
    QString description;
};
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses the parameter interface alone, because EntityWizard already derives from testing::Test and
// TestWithParam would bring in that base a second time.
class EntityWizardItems : public EntityWizard, public testing::WithParamInterface<ItemCase> {};

TEST_P(EntityWizardItems, ShowTheItemsFieldsWithDefaults) {
    const ItemCase& c = GetParam();
    Open(c.baseClass, c.game);
    ClickRow(List(), c.row);
    EXPECT_EQ(ShownLabels(), c.labels);
    EXPECT_EQ(ShownValues(), c.values);
    EXPECT_EQ(Description(), c.description);
    EXPECT_TRUE(Button("finishButton")->isEnabled());
    // Choosing an item moves the focus from the list to its first field, so the user can type at
    // once.
    EXPECT_EQ(QApplication::focusWidget(), Param(1));
}

const QString kEntityText = "Define entity statement.\nThis is used to define individual entities.";
const QString kClassText = "Define base or derived base entity class.\n";
const QString kGlobalText = "Define global parameters. Use this to setup the global parameters.";
const QString kNameText = "The game name statement.\nUse this to define the name of the game "
                          "that you are scripting entities for.";
const QStringList kEntityLabels = {"Entity key", "Entity name", "Base Class", "Game"};
const QStringList kClassLabels = {"Class name", "Base Class", "Game name"};

// An empty default base class shows as "base_", while an empty game stays empty. For a class, the
// default goes into field 2 only: with "base_light" the fields read "base_", "base_light",
// "QUAKE2_MAP", as the first names the new class.
const ItemCase kItems[] = {
    {"EntityWithoutDefaults", "", "", 0, kEntityLabels, {"", "", "base_", ""}, kEntityText},
    {"ClassWithoutDefaults", "", "", 1, kClassLabels, {"base_", "base_", ""}, kClassText},
    {"GlobalWithoutDefaults", "", "", 2, {"Game name"}, {""}, kGlobalText},
    {"NameWithoutDefaults", "", "", 3, {"Game name"}, {""}, kNameText},
    {"EntityWithDefaults",
     "base_light",
     "QUAKE2_MAP",
     0,
     kEntityLabels,
     {"", "", "base_light", "QUAKE2_MAP"},
     kEntityText},
    {"ClassWithDefaults",
     "base_light",
     "QUAKE2_MAP",
     1,
     kClassLabels,
     {"base_", "base_light", "QUAKE2_MAP"},
     kClassText},
    {"GlobalWithDefaults",
     "base_light",
     "QUAKE2_MAP",
     2,
     {"Game name"},
     {"QUAKE2_MAP"},
     kGlobalText},
    {"NameWithDefaults", "base_light", "QUAKE2_MAP", 3, {"Game name"}, {"QUAKE2_MAP"}, kNameText},
};
INSTANTIATE_TEST_SUITE_P(Items, EntityWizardItems, testing::ValuesIn(kItems),
                         [](const auto& info) { return std::string(info.param.name); });

// Defaults are filled in again at each change of item, even on returning to an earlier one:
// "light" and "base_other" are gone when row 0 is chosen the second time, and the "x" typed for
// the class does not show up there.
TEST_F(EntityWizard, ChangingTheItemThrowsTypedTextAway) {
    Open("base_light", "QUAKE2_MAP");
    ClickRow(List(), 0);
    Retype(1, "light");
    Retype(3, "base_other");
    ClickRow(List(), 1);
    EXPECT_EQ(ShownValues(), QStringList({"base_", "base_light", "QUAKE2_MAP"}));
    Retype(2, "x");
    ClickRow(List(), 0);
    EXPECT_EQ(ShownValues(), QStringList({"", "", "base_light", "QUAKE2_MAP"}));
    // Fields hidden by the new item are empty, so nothing typed can leak into the result.
    ClickRow(List(), 3);
    // Name shows one field, so fields 2 to 4 are hidden. Fields 3 and 4 held "base_light" and
    // "QUAKE2_MAP" a moment before and must have been cleared.
    for (int n = 2; n <= 4; ++n)
        EXPECT_TRUE(Param(n)->text().isEmpty()) << n;
}

TEST_F(EntityWizard, FinishWritesTheTypedEntity) {
    Open("base_light", "QUAKE2_MAP");
    ClickRow(List(), 0);
    // Fields 1 and 2 start empty for an entity, so plain typing is enough; the base class and game
    // in the result come from the defaults.
    QTest::keyClicks(Param(1), "light");
    QTest::keyClicks(Param(2), "Light");
    QTest::mouseClick(Button("finishButton"), Qt::LeftButton);
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(m_dlg.isVisible());
    // The result ends at the closing brace without a line end.
    EXPECT_EQ(m_dlg.GetResult(),
              "$DefEnt [ \"light\" : \"Light\" ] : [ \"base_light\" ] : [ \"QUAKE2_MAP\" ]\n{\n}");
}

TEST_F(EntityWizard, EnterFinishesAClassWithoutBase) {
    Open("base_light", "QUAKE2_MAP");
    ClickRow(List(), 1);
    Retype(1, "base_item");
    // Emptying the base class must give empty brackets in the result, with no empty quoted name
    // inside them.
    Param(2)->clear();
    // Return is pressed in a text field and not on the button, so this covers finishing from the
    // keyboard.
    QTest::keyClick(Param(1), Qt::Key_Return);
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_dlg.GetResult(),
              "$DefEnt [ \"base_item\" : NULL : @VIRTUAL ] : [] : [ \"QUAKE2_MAP\" ]\n{\n}");
}

TEST_F(EntityWizard, CtrlClickDoesNotClearTheChoice) {
    Open();
    ClickRow(List(), 3);
    Retype(1, "Q2");
    const QRect rect = List()->visualItemRect(List()->item(3));
    // A Ctrl-click on a selected row can clear the selection in a Qt list, which would leave the
    // dialog with no item to write.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    EXPECT_EQ(List()->selectedItems().size(), 1);
    QTest::mouseClick(Button("finishButton"), Qt::LeftButton);
    // The typed "Q2" must survive too, so the extra click may not fill the fields with defaults
    // again.
    EXPECT_EQ(m_dlg.GetResult(), "$DefNames [ \"Q2\" ]");
}

// A plain function pointer is enough, as the lambdas in the table capture nothing and get the
// dialog as an argument.
struct CloseWay {
    const char* name;
    void (*close)(QDialog*);
};
void PrintTo(const CloseWay& c, std::ostream* os) {
    *os << c.name;
}

class EntityWizardClosing : public EntityWizard, public testing::WithParamInterface<CloseWay> {};

TEST_P(EntityWizardClosing, RejectsWithoutResult) {
    Open("base_light", "QUAKE2_MAP");
    ClickRow(List(), 0);
    QTest::keyClicks(Param(1), "light");
    // The spy must exist before the dialog is closed, or it would miss the signal. The count of 1
    // also rules out a second rejection from the same action.
    QSignalSpy rejected(&m_dlg, &QDialog::rejected);
    GetParam().close(&m_dlg);
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(rejected.count(), 1);
    // An item was chosen and "light" typed, so the result is empty because of the cancelling and
    // not for want of input.
    EXPECT_TRUE(m_dlg.GetResult().empty());
}

const CloseWay kCloseWays[] = {
    {"CancelButton",
     [](QDialog* dlg) {
         QTest::mouseClick(dlg->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
     }},
    {"Escape", [](QDialog* dlg) { QTest::keyClick(dlg->focusWidget(), Qt::Key_Escape); }},
};
INSTANTIATE_TEST_SUITE_P(Ways, EntityWizardClosing, testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
