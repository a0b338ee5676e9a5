/*
 * Checks searching and replacing in a plain text editor on two levels: the functions FindNext and
 * ReplaceAll, driven by tables of options, and the dialog, driven by simulated clicks and keys.
 * Expected numbers are character positions in one shared sample text. A dialog test shows the
 * dialog in one of its modes, types the search text, sets options and clicks, then reads the
 * outcome from the editor's text and cursor. Tests that expect a message put a MessageBoxAnswerer
 * in place before the click that raises it.
 */
#include "dialogs/FindReplaceDlg.h"
#include "dialogs/TextSearch.h"
#include "tests/writing_aids/DialogTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

//                            0         1         2         3
//                            0123456789012345678901234567890123
const QString kSample = QStringLiteral("alpha beta Alpha alpha_beta beta");

// textCursor() returns a copy, so the moved cursor has to be set back on the editor to take
// effect. Moving it without KeepAnchor also drops a selection.
void PutCaret(QPlainTextEdit& editor, int position) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

FindOptions Options(const char* text, bool wholeWord, bool matchCase, bool searchUp) {
    return FindOptions{text, wholeWord, matchCase, searchUp};
}

struct FindCase {
    const char* name;
    int caret;
    FindOptions options;
    int found; // selection start, or -1 for no match
};
// GoogleTest finds this overload through the argument's namespace and prints the case name on
// failure instead of the raw bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

class FindNextTable : public testing::TestWithParam<FindCase> {};

TEST_P(FindNextTable, SelectsTheNearestMatchInTheDirection) {
    QPlainTextEdit editor(kSample);
    PutCaret(editor, GetParam().caret);
    const FindOptions& options = GetParam().options;
    const bool found = FindNext(&editor, options);
    EXPECT_EQ(found, GetParam().found >= 0);
    const QTextCursor cursor = editor.textCursor();
    // A miss must select nothing and leave the caret where it was. The early return keeps -1 out
    // of the position checks below.
    if (GetParam().found < 0) {
        EXPECT_FALSE(cursor.hasSelection());
        EXPECT_EQ(cursor.position(), GetParam().caret);
        return;
    }
    EXPECT_EQ(cursor.selectionStart(), GetParam().found);
    EXPECT_EQ(cursor.selectionEnd(), GetParam().found + options.text.size());
}

// Downwards from 7, a whole-word search for beta passes the one at 23, because the underscore
// before it belongs to the word, and lands on 28. Upwards from 28, the plain search takes 23 while
// the whole-word search goes on to 6. From 3 there is no beta further up, so the search wraps to
// the last one, at 28.
const FindCase kFindCases[] = {
    {"DownFromTheStart", 0, Options("alpha", false, false, false), 0},
    {"DownIgnoresCase", 1, Options("alpha", false, false, false), 11},
    {"DownMatchCase", 1, Options("alpha", false, true, false), 17},
    {"DownWholeWordSkipsUnderscoreWord", 7, Options("beta", true, false, false), 28},
    {"DownWrapsToTheStart", 1, Options("alpha", true, true, false), 0},
    {"DownWrapsToAnEarlierMatch", 12, Options("Alpha", false, true, false), 11},
    {"UpFromTheEnd", 32, Options("beta", false, false, true), 28},
    {"UpFindsInsideAWord", 28, Options("beta", false, false, true), 23},
    {"UpWholeWord", 28, Options("beta", true, false, true), 6},
    {"UpWrapsToTheEnd", 3, Options("beta", false, false, true), 28},
    {"WholeWordNeverInsideUnderscoreWord", 0, Options("alpha_b", true, false, false), -1},
    {"MatchCaseMiss", 0, Options("ALPHA", false, true, false), -1},
    {"EmptyText", 0, Options("", false, false, false), -1},
};
// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FindNextTable, testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FindReplaceDialog : public testing::Test {
protected:
    // setPlainText also clears the undo history and puts the caret at 0; the undo checks and the
    // first search of a test rely on both.
    void SetUp() override { m_editor.setPlainText(kSample); }
    // findChild returns null unless a child has both this type and this object name, and the tests
    // use the result unchecked. Object names in the dialog are therefore part of what these tests
    // depend on.
    QLineEdit* Edit(const char* name) { return m_dlg.findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) { return m_dlg.findChild<QPushButton*>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // QAbstractButton is the common base of check boxes and radio buttons, so one helper serves
    // both. setChecked emits toggled but not clicked.
    void Check(const char* name) { m_dlg.findChild<QAbstractButton*>(name)->setChecked(true); }
    // ShowFind can fill the field from the editor's selection, and key clicks add to what is
    // there, so the field is emptied first.
    void TypeFind(const QString& text) {
        Edit("findEdit")->clear();
        QTest::keyClicks(Edit("findEdit"), text);
    }
    int SelectionStart() { return m_editor.textCursor().selectionStart(); }

    QPlainTextEdit m_editor;
    // Holds a pointer to the editor, so it is declared after it: the editor is built first and
    // destroyed last.
    CFindReplaceDlg m_dlg{&m_editor};
};

TEST_F(FindReplaceDialog, FindModeIsModelessAndHidesReplacing) {
    m_dlg.ShowFind();
    EXPECT_EQ(m_dlg.windowTitle(), "Find");
    EXPECT_FALSE(m_dlg.isModal());
    EXPECT_FALSE(Edit("replaceEdit")->isVisible());
    EXPECT_FALSE(Button("replaceButton")->isVisible());
    EXPECT_FALSE(Button("replaceAllButton")->isVisible());
    EXPECT_EQ(Button("findNextButton")->text(), "Find Next");
    EXPECT_EQ(Button("cancelButton")->text(), "Cancel");

    // Switches the same dialog over while it is still showing, without hiding it in between.
    m_dlg.ShowReplace();
    EXPECT_EQ(m_dlg.windowTitle(), "Replace");
    EXPECT_TRUE(Edit("replaceEdit")->isVisible());
    EXPECT_EQ(Button("replaceButton")->text(), "Replace");
    EXPECT_EQ(Button("replaceAllButton")->text(), "Replace All");

    QStringList texts;
    for (const QLabel* label : m_dlg.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : m_dlg.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const char* expected :
         {"Find what:", "Replace with:", "Match whole word only", "Match case", "Up", "Down"})
        EXPECT_TRUE(texts.contains(expected)) << expected;
}

TEST_F(FindReplaceDialog, TakesAOneLineSelectionAsSearchText) {
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(6);
    // KeepAnchor leaves the anchor at 6, so positions 6 to 10 are selected, which is the first
    // beta.
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
    m_dlg.ShowFind();
    EXPECT_EQ(Edit("findEdit")->text(), "beta");
    // The text is also selected in the field, so that typing replaces it.
    EXPECT_EQ(Edit("findEdit")->selectedText(), "beta");
}

TEST_F(FindReplaceDialog, FindNextWalksThroughMatchesAndWraps) {
    m_dlg.ShowFind();
    TypeFind("alpha");
    QList<int> starts;
    for (int i = 0; i < 4; ++i) {
        Click("findNextButton");
        starts << SelectionStart();
    }
    // The third match, 17, lies inside alpha_beta, which counts because whole word is off. The
    // fourth click finds nothing further down and wraps to 0.
    EXPECT_EQ(starts, QList<int>({0, 11, 17, 0}));

    Check("upRadio");
    Check("matchCaseCheck");
    // The selection now starts at 0, so nothing lies above it and the upward search wraps to the
    // last lower-case alpha, at 17.
    Click("findNextButton");
    EXPECT_EQ(SelectionStart(), 17);
    EXPECT_TRUE(m_dlg.isVisible());
}

TEST_F(FindReplaceDialog, MissShowsCannotFindAndKeepsTheSelection) {
    PutCaret(m_editor, 5);
    m_dlg.ShowFind();
    TypeFind("gamma");
    MessageBoxAnswerer answer;
    Click("findNextButton");
    EXPECT_EQ(answer.Text(), "Cannot find \"gamma\".");
    EXPECT_FALSE(m_editor.textCursor().hasSelection());
    EXPECT_EQ(m_editor.textCursor().position(), 5);
}

TEST_F(FindReplaceDialog, FindNextWithoutTheDialogUsesItsLastOptions) {
    m_dlg.ShowFind();
    TypeFind("beta");
    Check("wholeWordCheck");
    m_dlg.hide();
    PutCaret(m_editor, 7);
    EXPECT_TRUE(m_dlg.OnFindNext());
    // Shows that the hidden dialog still applies the whole-word option: without it, the search
    // from 7 would stop at 23.
    EXPECT_EQ(SelectionStart(), 28);
}

TEST_F(FindReplaceDialog, ReplaceSelectsFirstThenReplacesAndMovesOn) {
    m_dlg.ShowReplace();
    TypeFind("beta");
    QTest::keyClicks(Edit("replaceEdit"), "[beta]");
    // Nothing is selected yet, so the first click only finds a match; the text stays as it was.
    Click("replaceButton");
    EXPECT_EQ(m_editor.toPlainText(), kSample);
    EXPECT_EQ(SelectionStart(), 6);
    EXPECT_EQ(Button("cancelButton")->text(), "Cancel");
    Click("replaceButton");
    EXPECT_EQ(m_editor.toPlainText(), "alpha [beta] Alpha alpha_beta beta");
    // The replacement is two characters longer than beta, so the match once at 23 is now at 25. A
    // search starting inside the replacement would have stopped at 7.
    EXPECT_EQ(SelectionStart(), 25) << "the search goes on behind the replacement";
    EXPECT_EQ(Button("cancelButton")->text(), "Close");
}

TEST_F(FindReplaceDialog, ReplaceAllIsOneUndoStep) {
    m_editor.setPlainText("a cat, a category,\na cat.");
    m_dlg.ShowReplace();
    TypeFind("cat");
    // The replacement contains the search text, so a pass that looked at its own output again
    // would never come to an end.
    QTest::keyClicks(Edit("replaceEdit"), "cat cat");
    Check("wholeWordCheck");
    Click("replaceAllButton");
    EXPECT_EQ(m_editor.toPlainText(), "a cat cat, a category,\na cat cat.");
    m_editor.document()->undo();
    EXPECT_EQ(m_editor.toPlainText(), "a cat, a category,\na cat.");
    // After a single undo nothing is left to undo, which proves that both replacements formed one
    // step.
    EXPECT_FALSE(m_editor.document()->isUndoAvailable());
}

TEST_F(FindReplaceDialog, ReplaceAllWithoutMatchSaysCannotFind) {
    m_dlg.ShowReplace();
    TypeFind("ALPHA");
    Check("matchCaseCheck");
    MessageBoxAnswerer answer;
    Click("replaceAllButton");
    EXPECT_EQ(answer.Text(), "Cannot find \"ALPHA\".");
    EXPECT_EQ(m_editor.toPlainText(), kSample);
    EXPECT_FALSE(m_editor.document()->isUndoAvailable());
}

TEST(ReplaceAll, CountsEveryMatchOfTheOptions) {
    struct Case {
        FindOptions options;
        const char* replacement;
        int count;
        const char* text;
    };
    // Replacing covers the whole text whatever the direction: the third case searches up from
    // caret 0 and still changes the matches at 0 and 17. In the fourth, each of the eight
    // lower-case a's is doubled once, and the capital A stays.
    const Case cases[] = {
        {Options("alpha", false, false, false), "x", 3, "x beta x x_beta beta"},
        {Options("alpha", true, false, false), "x", 2, "x beta x alpha_beta beta"},
        {Options("alpha", false, true, true), "x", 2, "x beta Alpha x_beta beta"},
        {Options("a", false, true, false), "aa", 8, "aalphaa betaa Alphaa aalphaa_betaa betaa"},
        {Options("zeta", false, false, false), "x", 0, "alpha beta Alpha alpha_beta beta"},
    };
    for (const Case& c : cases) {
        QPlainTextEdit editor(kSample);
        EXPECT_EQ(ReplaceAll(&editor, c.options, c.replacement), c.count) << c.text;
        EXPECT_EQ(editor.toPlainText(), c.text);
    }
}

} // namespace
