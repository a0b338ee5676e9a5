/*
 * Checks script formatting at two levels. The TextFormattingTest cases call FormatText directly,
 * apply the replacements it returns and compare text and caret with the expected result, using
 * FormatScript on the whole text as the yardstick. The FormatScriptTest cases open a script in the
 * main window, start formatting by shortcut or command, and wait for the outcome before looking at
 * text, caret, undo and modified state. That wait is needed because the formatting can still be
 * running when the command returns.
 */
#include "tests/gui/MainFrameFixture.h"
#include "tests/gui/ModalHelper.h"

#include "editor/ScriptFormatting.h"
#include "editor/TextFormatting.h"
#include "editor/VarnelView.h"
#include "format/FormatScript.h"
#include "scripttext/ScriptText.h"
#include "shell/ChildFrame.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

namespace {

// Loose only in its layout: runs of blanks and a body on one line. Formatting it must give
// kFormatted exactly, so the two constants have to be changed together.
const QByteArray kLoose = "$DefNames   [ Q ]\n"
                          "$DefEnt [ \"door\" : \"Door\" ]  :  [] : [ Q ] { def_att : size : 8 }\n";
const QByteArray kFormatted = "$DefNames [ Q ]\n"
                              "$DefEnt [ \"door\" : \"Door\" ] : [] : [ Q ]\n{\n"
                              "\tdef_att : size : 8\n}\n";

// The text with the caret marked by '|'.
QString WithCaret(QString text, qsizetype caret) {
    return text.insert(caret, QChar('|'));
}

// Where the caret goes, and that the edit gives the formatted script, whatever the characters.
TEST(TextFormattingTest, CaretKeepsToItsTokenAndTheEditGivesTheFormattedScript) {
    // Each text needs exactly one '|' and at least one loose spot, because the loop takes the
    // first '|' as the caret and requires the outcome Changed. In the first case the caret goes
    // from position 15 to 13, as two of the three blanks before '[' disappear.
    const struct {
        const char* name;
        QString text; // '|' marks the caret
        QString expected;
    } cases[] = {
        {"inside a word", "$DefNames   [ Q|2 ]", "$DefNames [ Q|2 ]"},
        {"behind a token, before blanks", "$DefNames   [ Q2|    ]", "$DefNames [ Q2| ]"},
        {"in the blanks before a token", "$DefNames  | [ Q2 ]", "$DefNames |[ Q2 ]"},
        {"at the start", "|$DefNames   [ Q2 ]", "|$DefNames [ Q2 ]"},
        {"behind the last token", "$DefNames   [ Q2 ]|", "$DefNames [ Q2 ]|"},
        {"in a comment", "// a  b|c\n$DefNames   [ Q2 ]", "// a  b|c\n$DefNames [ Q2 ]"},
        {"names beyond 8 bits", QString::fromUtf8("$DefNames   [ \"€|uro\" : \"日本\" ]"),
         QString::fromUtf8("$DefNames [ \"€|uro\" : \"日本\" ]")},
        {"a lone CR in a comment stays one",
         QString("// a") + QChar(kLoneCarriageReturn) + "b\n$DefNames   [ Q| ]",
         QString("// a") + QChar(kLoneCarriageReturn) + "b\n$DefNames [ Q| ]"},
        {"paragraph separators are line breaks",
         QString("$DefNames   [ Q ]") + QChar::ParagraphSeparator + "$DefNames [ R| ]",
         "$DefNames [ Q ]\n$DefNames [ R| ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        // The marker is removed at its own index, so the index is then the caret position in the
        // bare text. It counts QString characters, not UTF-8 bytes, which matters for the names
        // beyond 8 bits.
        const qsizetype caret = text.indexOf(QChar('|'));
        text.remove(caret, 1);
        const TextFormatting formatting = FormatText(text, caret);
        ASSERT_EQ(formatting.outcome, TextFormatting::Outcome::Changed);
        const QString result = ApplyReplacements(text, formatting.replacements);
        EXPECT_EQ(WithCaret(result, formatting.caret), c.expected);
        // Formatting the whole text in one go must agree with applying the replacements piece by
        // piece.
        EXPECT_EQ(ToScriptString(result), FormatScript(ToScriptString(text)).text);
    }
}

// The replacements span the lines that change and no more; each ends between statements, so
// that any first few of them leave a script that reads as the same.
TEST(TextFormattingTest, ReplacementsCoverTheChangedLinesOfWholeStatements) {
    const QString text = "$DefNames [ Q ]\n$DefNames   [ R ]\n$DefNames [ S ]\n";
    const TextFormatting formatting = FormatText(text, 0);
    ASSERT_EQ(formatting.replacements.size(), 1u);
    const TextReplacement& only = formatting.replacements.front();
    // The range is half-open and includes the line break: the first line takes 16 characters, so
    // the change runs from 16 up to, but not including, 34.
    EXPECT_EQ(text.mid(only.begin, only.end - only.begin), "$DefNames   [ R ]\n");
    EXPECT_EQ(only.replacement, "$DefNames [ R ]\n");

    // Statements far apart change apart; each first few of the changes verify as the whole.
    QString spread;
    for (int i = 0; i < 3000; ++i)
        spread += i % 1000 == 0 ? "$DefNames   [ Q ]\n" : "$DefNames [ Q ]\n";
    const TextFormatting parts = FormatText(spread, 0);
    ASSERT_EQ(parts.replacements.size(), 3u);
    const std::string whole = FormatScript(ToScriptString(spread)).text;
    // Runs from no replacement to all three, so the untouched text and the complete result are
    // checked too.
    for (std::size_t applied = 0; applied <= parts.replacements.size(); ++applied) {
        const std::vector<TextReplacement> first(parts.replacements.begin(),
                                                 parts.replacements.begin() + applied);
        const std::string partly = ToScriptString(ApplyReplacements(spread, first));
        EXPECT_EQ(FormatScript(partly).text, whole) << applied;
    }
}

using FormatScriptTest = MainFrameFixture;

// Waits for the formatting that a key or a command set off.
bool WaitForFormatting(CVarnelView* view) {
    if (!view->Formatting())
        return false;
    QSignalSpy finished(view->Formatting(), &ScriptFormatting::finished);
    return view->Formatting()->IsRunning() ? finished.wait(5000) : true;
}

TEST_F(FormatScriptTest, ShortcutFormatsInOneUndoStepWithTheCaretOnItsToken) {
    CChildFrame* child = frame->OpenDocumentFile(Write("loose.vnl", kLoose));
    ASSERT_NE(child, nullptr);
    CVarnelView* view = child->View();
    const QString before = view->toPlainText();
    QTextCursor caret = view->textCursor();
    caret.setPosition(before.indexOf("oor\" : \"Door"));
    view->setTextCursor(caret);
    // Key presses reach shortcuts only in the active window, so it is activated before the view
    // gets the focus.
    QApplication::setActiveWindow(frame.get());
    view->setFocus();

    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForFormatting(view));

    EXPECT_EQ(ToScriptString(view->toPlainText()), kFormatted.toStdString());
    EXPECT_TRUE(child->GetDocument()->IsModified());
    EXPECT_EQ(view->textCursor().position(), view->toPlainText().indexOf("oor\" : \"Door"));
    // A single undo must bring back the whole loose text.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->toPlainText(), before);
}

TEST_F(FormatScriptTest, FormattedScriptIsLeftUntouched) {
    CChildFrame* child = frame->OpenDocumentFile(Write("formatted.vnl", kFormatted));
    ASSERT_NE(child, nullptr);
    CVarnelView* view = child->View();
    frame->Action(ID_FORMAT_SCRIPT)->trigger();
    ASSERT_TRUE(WaitForFormatting(view));
    EXPECT_FALSE(child->GetDocument()->IsModified());
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

// The first line is loose but valid, and the third lacks the ':' after the name list. Unchanged
// text therefore shows that not even the valid part was formatted.
TEST_F(FormatScriptTest, ScriptThatFailsIsRefusedWithItsFirstErrorAndLeftAlone) {
    const QByteArray failing = "$DefNames   [ Q ]\n\n$DefEnt [ \"e\" : \"E\" ]   [] : [ Q ] {}\n";
    CChildFrame* child = frame->OpenDocumentFile(Write("failing.vnl", failing));
    ASSERT_NE(child, nullptr);
    CVarnelView* view = child->View();
    // Set up before the command runs, so that the message box is answered whenever it appears.
    auto box = CloseNextMessageBox();
    frame->Action(ID_FORMAT_SCRIPT)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->seen; }, 5000));
    EXPECT_EQ(box->title, "Format Script");
    EXPECT_TRUE(box->text.startsWith("The script was not formatted:\nERROR"))
        << box->text.toStdString();
    EXPECT_TRUE(box->text.contains("On line 3 (V")) << box->text.toStdString();
    EXPECT_EQ(ToScriptString(view->toPlainText()), failing.toStdString());
    EXPECT_FALSE(child->GetDocument()->IsModified());
    EXPECT_EQ(view->CaretLine(), 3);
}

// A key typed while the script is being formatted is kept: the work starts over on the new text.
TEST_F(FormatScriptTest, EditMadeMeanwhileIsKeptAndFormatted) {
    CChildFrame* child = frame->OpenDocumentFile(Write("loose.vnl", kLoose));
    ASSERT_NE(child, nullptr);
    CVarnelView* view = child->View();
    QTextCursor caret = view->textCursor();
    caret.setPosition(view->toPlainText().indexOf(" ]"));
    view->setTextCursor(caret);
    frame->Action(ID_FORMAT_SCRIPT)->trigger();
    // Makes sure the key below really arrives during the work; otherwise the test would prove
    // nothing.
    ASSERT_TRUE(view->Formatting()->IsRunning());
    QTest::keyClick(view, Qt::Key_2);
    ASSERT_TRUE(WaitForFormatting(view));
    // The '2' lands behind the first Q, giving Q2. The same index serves the bytes and the view's
    // text because the script is plain ASCII, and the insertion is made in a copy as kLoose is
    // shared.
    EXPECT_EQ(
        ToScriptString(view->toPlainText()),
        FormatScript(QByteArray(kLoose).insert(kLoose.indexOf(" ]"), '2').toStdString()).text);
}

} // namespace
