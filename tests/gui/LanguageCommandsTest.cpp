// The language service in the script view, driven by keys and clicks as a user drives it.
#include "tests/gui/MainFrameFixture.h"
#include "tests/gui/ModalHelper.h"

#include "editor/LanguageCommands.h"
#include "editor/ScriptLanguage.h"
#include "editor/VarnelView.h"
#include "scripttext/ScriptText.h"
#include "shell/ChildFrame.h"

#include <QHelpEvent>
#include <QInputDialog>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace {

const QByteArray kScript = "$DefNames [ \"G\" ]\n"                                          // 1
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"       // 2
                           "$DefEnt [ \"door\" : \"Door\" ] : [ \"base\" ] : [ G ] {}\n"    // 3
                           "$DefEnt [ \"lamp\" : \"Lamp\" ] : [ \"base\" ] : [ G ] {}\n"    // 4
                           "$DefEnt [ \"torch\" : \"Torch\" ] : [ \"bsae\" ] : [ G ] {}\n"; // 5

// Both pointers are null until Open() has run, and CaretInto() and Text() go through `view`, so a
// test calls Open() first. The frame comes from MainFrameFixture.
struct LanguageCommandsTest : MainFrameFixture {
    CChildFrame* child = nullptr;
    CVarnelView* view = nullptr;

    void Open(const QByteArray& script = kScript) {
        child = frame->OpenDocumentFile(Write("classes.vnl", script));
        ASSERT_NE(child, nullptr);
        view = child->View();
        // A widget takes the keyboard focus at once only in the active window, so the frame is
        // made active before the view asks for it.
        QApplication::setActiveWindow(frame.get());
        view->setFocus();
    }
    // Puts the caret one character into the `occurrence`th (0-based) place of `text`.
    void CaretInto(const QString& text, int occurrence = 0) {
        // Starting at -1 makes the first search begin at 0; each later one begins one character
        // behind the last hit.
        qsizetype at = -1;
        for (int i = 0; i <= occurrence; ++i)
            at = view->toPlainText().indexOf(text, at + 1);
        ASSERT_GE(at, 0) << text.toStdString();
        QTextCursor caret = view->textCursor();
        // One character in means between the quote and the first letter for "\"base\" ]", and
        // between 'b' and 'a' for a bare "base". Either way the caret is inside the name, not at
        // its edge.
        caret.setPosition(static_cast<int>(at + 1));
        view->setTextCursor(caret);
    }
    QString Text() const { return view->toPlainText(); }
    // The rename box that opens next gets `name`; its text goes to `label`.
    static void AnswerTheRenameBox(const QString& name, QString* label = nullptr) {
        // Call this before the key that opens the box, since the handler must already be waiting.
        // It runs after this function has returned, so `name` is copied into it, while `label` is
        // a bare pointer whose target must live until the box is answered.
        OnNextModal([name, label](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (label)
                *label = dialog->labelText();
            dialog->setTextValue(name);
            dialog->accept();
        });
    }
};

TEST_F(LanguageCommandsTest, F12GoesFromABaseClassToItsDefinition) {
    Open();
    CaretInto("\"base\" ]"); // the base class of "door"
    QTest::keyClick(view, Qt::Key_F12);
    EXPECT_EQ(view->CaretLine(), 2);
    EXPECT_EQ(view->textCursor().selectedText(), "\"base\"");

    // Ctrl+click does the same.
    CaretInto("\"base\" ]", 1);
    // cursorRect() gives viewport coordinates, so the click below goes to the viewport and not to
    // the view itself. The rectangle is taken while the caret is still on the name.
    const QRect onName = view->cursorRect(view->textCursor());
    view->moveCursor(QTextCursor::End);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, onName.center());
    EXPECT_EQ(view->CaretLine(), 2);
}

TEST_F(LanguageCommandsTest, ShiftF12ListsTheStatementsThatNameAClass) {
    Open();
    // The first "base" is the one in the definition itself, so the search works from the defining
    // statement as well as from a use.
    CaretInto("base");
    QTest::keyClick(view, Qt::Key_F12, Qt::ShiftModifier);
    QListView* list = view->Language()->ReferencesList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->accessibleName(), "References");
    ASSERT_EQ(list->model()->rowCount(), 3); // its own statement and the two that name it
    EXPECT_TRUE(
        list->model()->index(1, 0).data().toString().startsWith("Line 3: $DefEnt [ \"door\""));
    EXPECT_TRUE(list->windowTitle().contains("3 places")) << list->windowTitle().toStdString();
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(view->CaretLine(), 4);
    EXPECT_EQ(view->textCursor().selectedText(), "\"base\"");
}

TEST_F(LanguageCommandsTest, F2RenamesAClassEverywhereInOneUndoStep) {
    Open();
    const QString before = Text();
    CaretInto("base");
    QString label;
    AnswerTheRenameBox("fixture", &label);
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_TRUE(label.contains("\"base\" (3 places will change)")) << label.toStdString();
    QString expected = before;
    expected.replace("\"base\"", "\"fixture\"");
    EXPECT_EQ(Text(), expected);
    // A single Ctrl+Z has to bring back all three places; a rename made of separate edits would
    // leave two of them changed.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), before);
}

TEST_F(LanguageCommandsTest, F2RefusesANameThatIsDefinedAlready) {
    Open();
    CaretInto("base");
    AnswerTheRenameBox("door");
    // Two boxes follow one key press: the rename box, answered with "door", then the message that
    // refuses it. Both handlers are set up before F2 is sent.
    auto box = CloseNextMessageBox();
    const QString before = Text();
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->seen; }, 5000));
    EXPECT_EQ(box->title, "Rename");
    EXPECT_TRUE(box->text.contains("door")) << box->text.toStdString();
    EXPECT_EQ(Text(), before);
}

// Ctrl+. on the line of an undefined base class offers the name meant; Ctrl+Z takes it back.
TEST_F(LanguageCommandsTest, CtrlDotAppliesAFixAndCtrlZUndoesIt) {
    Open();
    const QString before = Text();
    // The caret goes into "torch", not into "bsae": the fix is offered for the line, wherever on
    // it the caret stands.
    CaretInto("torch");
    QString offered;
    // The timer has to be pending before the key is sent. `offered` is compared as soon as
    // keyClick() returns, so the callback must run while that call is still handling the open
    // menu.
    QTimer::singleShot(50, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without an open menu `offered` stays empty, and the comparison after the key reports it.
        if (!menu)
            return;
        offered = menu->actions().front()->text();
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(view, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(offered, "Did you mean \"base\"?");
    QString expected = before;
    expected.replace("\"bsae\"", "\"base\"");
    EXPECT_EQ(Text(), expected);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), before);
}

// An opening quote where a base class goes offers the defined names; Enter takes the first.
TEST_F(LanguageCommandsTest, CompletionPopupOffersClassNamesAndEnterChooses) {
    // The script stops inside the base class list, with no line end, so the end of the text is
    // just where a class name is due.
    Open("$DefNames [ \"G\" ]\n"
         "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
         "$DefEnt [ \"door\" : \"Door\" ] : [ ");
    view->moveCursor(QTextCursor::End);
    QTest::keyClick(view, Qt::Key_QuoteDbl);
    QListWidget* popup = view->Language()->CompletionPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->accessibleName(), "Completions");
    // Further names may be offered; the test fixes just the first, which Enter takes.
    ASSERT_GE(popup->count(), 1);
    EXPECT_EQ(popup->item(0)->text(), "base");
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    // The quote typed by hand is not doubled: the text goes from [ " to [ "base", with the closing
    // quote supplied by the completion.
    EXPECT_TRUE(Text().endsWith("[ \"base\"")) << Text().toStdString();

    // Ctrl+Space asks for the words after the base class, where ':' fits; Escape closes.
    QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
}

// The caret resting on a class name marks where else it is written, once the text's version is
// checked; the marks follow the caret to another name.
TEST_F(LanguageCommandsTest, PlacesOfTheNameAtTheCaretAreMarked) {
    Open();
    // Extra selections can also carry underlines, which set no background, so the background brush
    // tells the marks apart. Block numbers count from 0, hence the + 1: a mark on block 1 reads
    // 2:"base".
    const auto marked = [this] {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& selection : view->extraSelections())
            if (selection.format.hasProperty(QTextFormat::BackgroundBrush))
                texts << QString::number(selection.cursor.blockNumber() + 1) + ":" +
                             selection.cursor.selectedText();
        return texts;
    };
    CaretInto("base");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !marked().isEmpty(); }, 5000));
    EXPECT_EQ(marked(), (QStringList{"2:\"base\"", "3:\"base\"", "4:\"base\""}));
    CaretInto("Door");
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked().isEmpty(); }, 5000));
    CaretInto("door");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !marked().isEmpty(); }, 5000));
    // A class that nothing else names still has its own definition marked.
    EXPECT_EQ(marked(), (QStringList{"3:\"door\""}));
}

TEST_F(LanguageCommandsTest, HoverExplainsAClassAndItsChain) {
    Open();
    CaretInto("door");
    const QPoint onName = view->cursorRect(view->textCursor()).center();
    QHelpEvent help(QEvent::ToolTip, onName, view->viewport()->mapToGlobal(onName));
    // The first question finds no checked version yet: it has one made, and the next is
    // answered.
    QSignalSpy ready(ScriptLanguage::Of(child->GetDocument()), &ScriptLanguage::ready);
    // The spy is connected before this event, so the signal of the check that the event starts
    // cannot be missed.
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_FALSE(QToolTip::isVisible());
    ASSERT_TRUE(ready.wait(5000));
    QApplication::sendEvent(view->viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    // "base" comes from the class's parent and "Door" from its title, so the tip must hold more
    // than the name under the mouse.
    EXPECT_TRUE(QToolTip::text().contains("base")) << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains("Door")) << QToolTip::text().toStdString();
}

} // namespace
