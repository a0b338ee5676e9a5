/*
 * Drives a real main window through its actions, key presses, mouse clicks, drops and session-bus
 * requests, then checks what the user would see: titles, enabled buttons, consoles, menus, saved
 * bytes and message boxes. Most tests start from a fresh frame over cleared settings, open scripts
 * written to a temporary folder, and compare the state of the document with that of its windows.
 * Modal boxes, dialogs and popup menus block the call that opens them, so the code that answers
 * them is always set up before the triggering call. Closing windows, background checks and other
 * processes finish later, so those results are waited for with the event loop running. Two tests
 * also start the program as a separate process on a private session bus.
 */
#include "tests/gui/MainFrameFixture.h"
#include "tests/gui/ModalHelper.h"
#include "tests/gui/QtPrinters.h"
#include "tests/support/AccessibleNames.h"

#include "browser/TreeDialogBar.h"
#include "editor/CheckFeedback.h"
#include "editor/CheckMarkers.h"
#include "editor/ConsoleView.h"
#include "editor/DocumentCheck.h"
#include "editor/LiveChecker.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "platform/DesktopApplication.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/RecentFileList.h"
#include "shell/VarnelApp.h"
#include "tests/gui/VarnelProcess.h"
#include "tests/platform/PrivateSessionBus.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The texts of a menu's items, "-" for a separator, visible items only.
QStringList Items(QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        // A shortcut is joined to the text by a tab, so a caller that looks for the bare text
        // finds only an item without a shortcut.
        if (!action->shortcut().isEmpty())
            text += QLatin1Char('\t') + action->shortcut().toString();
        items.append(text);
    }
    return items;
}

// The title is compared with the raw action text, so the mnemonic mark belongs in it: "&File"
// matches where "File" would not. The result is null when no title matches, and also when the
// matching action has no submenu.
QMenu* MenuNamed(QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

using FrameTest = MainFrameFixture;

// An object without an accessible interface, or a null one, gives an empty string, so a test
// reports a missing name as a failed comparison instead of crashing.
QString AccessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Runs `action`, answering the message boxes it shows with `buttons` in turn; returns their texts.
QStringList AnswerBoxes(QList<QMessageBox::StandardButton> buttons,
                        const std::function<void()>& action) {
    // The list and the function are shared because the handlers run later, from inside the event
    // loops of the boxes. The size of the list is also the index of the next button to press.
    auto asked = std::make_shared<QStringList>();
    auto answerNext = std::make_shared<std::function<void()>>();
    *answerNext = [asked, answerNext, buttons] {
        // Stops once each button has been used. With two buttons, the call made after the second
        // box finds a size of 2 and waits for no third one.
        if (asked->size() >= buttons.size())
            return;
        OnNextModal([asked, answerNext, buttons](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A modal window of another kind is closed so that the action can go on. The chain
            // ends there, since nothing sets up a further wait.
            if (box == nullptr) {
                modal->close();
                return;
            }
            // Must be read before the text is appended: for the first box the list is empty, which
            // picks buttons[0], and appending first would skip to buttons[1].
            const auto button = buttons[asked->size()];
            asked->append(box->text());
            // The next wait is queued before the click, because the click may lead straight to
            // another box inside the same action. The timer fires only when an event loop runs
            // again, which can be that of the next box, and by then this one has had its answer.
            QTimer::singleShot(0, *answerNext);
            box->button(button)->click();
        });
    };
    (*answerNext)();
    // Does not return until its boxes are answered, so the first wait has to be in place already.
    action();
    *answerNext = nullptr; // ends the cycle of shared pointers
    // A shorter list than `buttons` means that fewer boxes appeared than were expected; callers
    // compare the texts or their number.
    return *asked;
}

const QByteArray kScript = "$DefNames [ \"QUAKE_MAP\" ]\n"
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ] {}\n";

} // namespace

// The buttons stay where they are and are greyed out while no script window is active.
TEST_F(FrameTest, ScriptCommandsAreEnabledOnlyWithAScriptWindow) {
    // Buttons from both bars are sampled, so that a rule applied to one bar alone would show up.
    const struct {
        QToolBar* bar;
        CommandId id;
    } cases[] = {
        {frame->ToolsBar(), ID_TOOL_ENTITY_WIZARD}, {frame->ToolsBar(), ID_TOOL_FLAG_OPTION},
        {frame->ToolsBar(), ID_GO_TO_LINE},         {frame->ToolsBar(), ID_VERIFY},
        {frame->ToolsBar(), ID_RUN_BRANNOCK},       {frame->MainToolBar(), ID_FILE_SAVE},
        {frame->MainToolBar(), ID_EDIT_PASTE},      {frame->MainToolBar(), ID_FILE_PRINT},
    };
    auto expectEnabled = [&](bool enabled) {
        for (const auto& c : cases) {
            QWidget* button = c.bar->widgetForAction(frame->Action(c.id));
            // Inside a lambda a failed ASSERT leaves just the lambda; the test itself goes on with
            // its next step.
            ASSERT_NE(button, nullptr) << c.id;
            EXPECT_TRUE(button->isVisible()) << c.id;
            EXPECT_EQ(button->isEnabled(), enabled) << c.id;
        }
        // Open is the counterexample: it has to work with no script window, or there would be no
        // way to reach a first file from the bar.
        QWidget* open = frame->MainToolBar()->widgetForAction(frame->Action(ID_FILE_OPEN));
        EXPECT_TRUE(open->isEnabled());
    };
    expectEnabled(false);
    CChildFrame* child = frame->OnFileNew();
    expectEnabled(true);
    child->close();
    // The window leaves the list some time after close() returns, so the test lets the event loop
    // run before it looks at the buttons again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Frames().isEmpty(); }));
    expectEnabled(false);
}

// A menu item and its Tools bar button are one command: one action, under either identifier.
TEST_F(FrameTest, MenuAndToolsBarShareOneActionPerCommand) {
    for (auto [menuId, toolId] : {std::pair{ID_ENTITY_WIZARD, ID_TOOL_ENTITY_WIZARD},
                                  std::pair{ID_INSERT_CLASS, ID_TOOL_CLASS},
                                  std::pair{ID_INSERT_FLAG_OPTION, ID_TOOL_FLAG_OPTION}}) {
        QAction* action = frame->Action(menuId);
        // Compares pointers, not texts: two actions that merely look alike could differ in their
        // enabled state.
        EXPECT_EQ(frame->Action(toolId), action);
        EXPECT_NE(frame->ToolsBar()->widgetForAction(action), nullptr);
    }
}

TEST_F(FrameTest, ScreenReadersFindANameForEveryControl) {
    // The last entries of the table need a script window, for its text, its console and the fields
    // of its tree bar.
    CChildFrame* child = frame->OnFileNew();
    for (QToolBar* bar : {frame->MainToolBar(), frame->ToolsBar()}) {
        // The first pass asks just for some name on each button; the table below then pins the
        // exact wording of selected controls.
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator()) {
                EXPECT_FALSE(AccessibleName(bar->widgetForAction(action)).isEmpty())
                    << action->statusTip().toStdString();
            }
        }
    }
    const struct {
        QObject* object;
        const char* name;
    } cases[] = {
        {frame->ToolsBar()->widgetForAction(frame->Action(ID_GO_TO_LINE)), "Go to line #"},
        {frame->ToolsBar()->widgetForAction(frame->Action(ID_VERIFY)), "Verify the script."},
        {frame->ToolsBar()->widgetForAction(frame->Action(ID_RUN_BRANNOCK)), "Run Brannock"},
        {frame->ToolsBar()->widgetForAction(frame->Action(ID_TOOL_MODIFIER_WIZARD)),
         "Modifier Wizard"},
        {frame->MainToolBar()->widgetForAction(frame->Action(ID_FILE_OPEN)), "Open"},
        {child->View(), "Script"},
        {child->Console(), "Console"},
        {child->TreeBar()->BaseClassField(), "Base Class Name"},
        {child->TreeBar()->GameNameField(), "Game Name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleName(c.object), QString::fromLatin1(c.name));
}

// Whatever a user can reach with the keyboard or act on with the mouse in a script window
// must have a name for a screen reader, not only the controls listed above.
TEST_F(FrameTest, EveryControlOfAScriptWindowHasAnAccessibleName) {
    frame->OnFileNew();
    // Delivers the events still queued from opening the window, so that the walk sees the controls
    // as they are when shown.
    QApplication::processEvents();
    const QStringList unnamed = ControlsWithoutAccessibleName(frame.get());
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FrameTest, ViewToolbarHidesOnlyTheMainToolbar) {
    // The action is a toggle: the first trigger hides the main bar, the second brings it back, and
    // the Tools bar has to stay visible meanwhile.
    frame->Action(ID_VIEW_TOOLBAR)->trigger();
    EXPECT_FALSE(frame->MainToolBar()->isVisible());
    EXPECT_TRUE(frame->ToolsBar()->isVisible());
    frame->Action(ID_VIEW_TOOLBAR)->trigger();
    EXPECT_TRUE(frame->MainToolBar()->isVisible());
    frame->Action(ID_VIEW_STATUS_BAR)->trigger();
    EXPECT_FALSE(frame->StatusBar()->isVisible());
}

TEST_F(FrameTest, NewDocumentsAreNumberedAndVerifiable) {
    CChildFrame* first = frame->OnFileNew();
    CChildFrame* second = frame->OnFileNew();
    EXPECT_EQ(first->GetDocument()->GetTitle(), QStringLiteral("Varne1"));
    EXPECT_EQ(second->GetDocument()->GetTitle(), QStringLiteral("Varne2"));
    // The caption follows the window opened last, since that one is active.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Varnel - Varne2"));
    second->View()->InsertText("$DefNames [ \"G\" ]\nbad\n");
    second->View()->OnVerify();
    EXPECT_EQ(second->Console()->Text(),
              QStringLiteral("ERROR ::   \"bad\" - Unrecognized identifier   :: On line 2\n"));
    EXPECT_EQ(frame->StatusBar()->LinePaneText(), QStringLiteral("Line : 2"));
}

TEST_F(FrameTest, ClosingAModifiedDocumentAsksToSaveIt) {
    CChildFrame* child = frame->OnFileNew();
    child->View()->InsertText("text");
    // Set up before close(), which blocks while the question is open. `box` is filled in when the
    // message box appears, so it is read only after close() has returned.
    auto box = CloseNextMessageBox(QMessageBox::Cancel);
    child->close();
    EXPECT_EQ(box->text, QStringLiteral("Save changes to Varne1?"));
    EXPECT_EQ(frame->Frames().size(), 1); // Cancel keeps the window

    box = CloseNextMessageBox(QMessageBox::No);
    child->close();
    EXPECT_TRUE(box->seen);
    // With "No" the window does go, but only once the event loop has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Frames().isEmpty(); }));
}

TEST_F(FrameTest, ExitAsksForEveryModifiedDocument) {
    frame->OnFileNew()->View()->InsertText("one");
    // The second document stays untouched, so just Varne1 is asked about. Cancel then makes
    // close() return false and keeps both windows, the unmodified one included.
    frame->OnFileNew();
    auto box = CloseNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(box->text, QStringLiteral("Save changes to Varne1?"));
    EXPECT_EQ(frame->Frames().size(), 2);
}

// Nothing is cleared before every answer allows closing: a "No" for the first script must
// not be forgotten when the second one's "Cancel" keeps the program open.
TEST_F(FrameTest, ExitCancelledLaterKeepsEarlierAnswersUnapplied) {
    CChildFrame* first = frame->OnFileNew();
    first->View()->InsertText("one");
    CChildFrame* second = frame->OnFileNew();
    second->View()->InsertText("two");
    // The questions come in the order the documents were created. The first is answered "No" and
    // the second "Cancel", so the exit fails after one answer has already been given.
    const QStringList asked =
        AnswerBoxes({QMessageBox::No, QMessageBox::Cancel}, [&] { EXPECT_FALSE(frame->close()); });
    EXPECT_EQ(asked, (QStringList{"Save changes to Varne1?", "Save changes to Varne2?"}));
    EXPECT_EQ(frame->Frames().size(), 2);
    // The modified mark is what makes a later exit ask again. Had "No" cleared it at once, the
    // text "one" could be lost without a question.
    EXPECT_TRUE(first->GetDocument()->IsModified());
    EXPECT_TRUE(second->GetDocument()->IsModified());

    // So the next Exit asks about both again, and "No" to both closes them.
    EXPECT_EQ(AnswerBoxes({QMessageBox::No, QMessageBox::No}, [&] { EXPECT_TRUE(frame->close()); })
                  .size(),
              2);
}

TEST_F(FrameTest, SplitKeepsThreeQuartersForTheText) {
    CChildFrame* child = frame->OnFileNew();
    child->resize(600, 500);
    QSplitter* splitter = child->Splitter();
    // Gives the text only 100 pixels, far from its usual share, so the resize below has something
    // to put right.
    splitter->setSizes({100, splitter->height() - 100}); // dragged by hand
    child->resize(640, 620);
    EXPECT_TRUE(QTest::qWaitFor([&] { return splitter->sizes()[1] > 0; }));
    const QList<int> sizes = splitter->sizes();
    const int quarter = splitter->height() / 4;
    // For a splitter 500 high, a quarter is 125 and the text should get about 375. The tolerance
    // covers the handle, which takes its height from the panes, and the rounding of the division.
    EXPECT_NEAR(sizes[0], 3 * quarter, splitter->handleWidth() + 1);
}

TEST_F(FrameTest, OpenSaveAndReopenAcrossARestart) {
    const QString path = Write(QStringLiteral("one.vnl"), kScript);
    CChildFrame* child = frame->OpenDocumentFile(path);
    ASSERT_NE(child, nullptr);
    // Opening a file already fills the tree bar from the script; no check has to be asked for.
    EXPECT_EQ(child->TreeBar()->GameNameField()->text(), QStringLiteral("QUAKE_MAP"));
    EXPECT_EQ(frame->OpenDocumentFile(path), child); // open twice: the same window
    // The caret is put at the end first, so that the new line is appended and the file can be
    // compared with the old bytes plus that line.
    child->View()->moveCursor(QTextCursor::End);
    child->View()->InsertText("// more\n");
    ASSERT_TRUE(frame->SaveDocument(child->GetDocument(), false));
    EXPECT_EQ(Read(path), kScript + "// more\n");

    // With one.vnl this makes five files for a list that holds four. Newest first it reads f5, f4,
    // f3, f2, and one.vnl has dropped out.
    for (int i = 2; i <= 5; ++i)
        frame->OpenDocumentFile(Write(QStringLiteral("f%1.vnl").arg(i), kScript));
    // The old window has to be gone before the new one is built. Assigning directly would
    // construct the second while the first still lives, so it could read the settings before the
    // first is done with them.
    frame.reset();
    frame = std::make_unique<CMainFrame>();
    const QStringList recent = frame->RecentFiles()->Files();
    ASSERT_EQ(recent.size(), 4);
    EXPECT_TRUE(recent.first().endsWith(QStringLiteral("f5.vnl")));
    EXPECT_TRUE(recent.last().endsWith(QStringLiteral("f2.vnl")));
    const QStringList items = Items(MenuNamed(frame->menuBar(), QStringLiteral("&File")));
    EXPECT_TRUE(items[4].startsWith(QStringLiteral("&1 ")));
    // The three characters taken off are the "&1 " in front of the path; the length limit applies
    // to the path as displayed.
    EXPECT_LE(items[4].size() - 3, CRecentFileList::kMaxDisplayLength);
}

TEST_F(FrameTest, OpeningAMissingFileSaysSo) {
    const QString missing = dir.filePath(QStringLiteral("missing.vnl"));
    auto box = CloseNextMessageBox();
    // A file that can't be opened gives a null window and leaves no empty one behind, after the
    // message has been closed.
    EXPECT_EQ(frame->OpenDocumentFile(missing), nullptr);
    EXPECT_EQ(box->text, QStringLiteral("Failed to open document."));
    EXPECT_EQ(box->detail, QDir::toNativeSeparators(missing) + QStringLiteral(" was not found."));
    EXPECT_TRUE(frame->Frames().isEmpty());
}

// One file reached by two names is one document: two would overwrite each other's edits.
TEST_F(FrameTest, AFileOpenedByASecondNameIsTheSameDocument) {
    const QString path = Write(QStringLiteral("real.vnl"), kScript);
    const QString link = dir.filePath(QStringLiteral("link.vnl"));
    // The link is made by the file system, so the two paths differ as strings and only resolving
    // them shows that they are one file.
    ASSERT_TRUE(QFile::link(path, link));
    CChildFrame* child = frame->OpenDocumentFile(path);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(frame->OpenDocumentFile(link), child);
    EXPECT_EQ(frame->Frames().size(), 1);
    // The recent list follows the same rule: the second name adds no entry of its own.
    EXPECT_EQ(frame->RecentFiles()->Files().size(), 1);
}

// A minified or binary file of one huge line opens at once and stays usable; it is shown
// cut short and read-only, and saving writes exactly the bytes that were loaded.
TEST_F(FrameTest, AScriptOnOneHugeLineIsShownCutAndSavedUnchanged) {
    // Both CRLF line ends and raw control bytes have to survive, so the comparison at the end
    // would catch a conversion of line ends or of the text encoding.
    QByteArray bytes = "$DefNames [ \"G\" ]\r\n";
    for (int i = 0; bytes.size() < (10 << 20); ++i)
        bytes += static_cast<char>(i % 251 == 10 ? 'x' : i % 251); // every byte but LF
    bytes += "\r\nlast\r\n";
    const QString path = Write(QStringLiteral("minified.vnl"), bytes);
    auto box = CloseNextMessageBox();
    CChildFrame* child = frame->OpenDocumentFile(path);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(box->text.contains(QStringLiteral("read-only"))) << box->text.toStdString();
    CVarnelView* view = child->View();
    EXPECT_TRUE(view->isReadOnly());

    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->CaretLine(), 4);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(view->CaretLine(), 2);
    // The End key stops where the shown text was cut, which shows that the rest of the line is not
    // in the view at all.
    EXPECT_EQ(view->textCursor().positionInBlock(), CVarnelDoc::kLongestShownLine);
    // Typing and a template command are two separate ways to change the text, and read-only has to
    // hold for both.
    QTest::keyClick(view, Qt::Key_A);
    frame->Action(ID_TOOL_CLASS)->trigger();
    EXPECT_FALSE(child->GetDocument()->IsModified());

    ASSERT_TRUE(frame->SaveDocument(child->GetDocument(), false));
    EXPECT_EQ(Read(path), bytes);
}

TEST_F(FrameTest, DroppedFilesOpen) {
    const QString path = Write(QStringLiteral("dropped.vnl"), kScript);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    // The drag has to be accepted on entry; with a real drag, Qt sends the drop only to a widget
    // that has done so.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    ASSERT_EQ(frame->Frames().size(), 1);
    EXPECT_EQ(frame->Frames().first()->GetDocument()->GetTitle(), QStringLiteral("dropped.vnl"));
}

TEST_F(FrameTest, NewWindowShowsTheSameDocumentWithItsOwnBarAndConsole) {
    CChildFrame* first = frame->OpenDocumentFile(Write(QStringLiteral("two.vnl"), kScript));
    // The caret is at the start of a newly opened text, so this becomes the first line. It is left
    // unsaved to show that a second window keeps the modified mark.
    first->View()->InsertText("// unsaved\n");
    frame->Action(ID_WINDOW_NEW)->trigger();
    EXPECT_TRUE(first->GetDocument()->IsModified()) << "a new window dropped the unsaved mark";
    ASSERT_EQ(frame->Frames().size(), 2);
    CChildFrame* second = frame->ActiveFrame();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetDocument(), first->GetDocument());
    EXPECT_NE(second->TreeBar(), first->TreeBar());
    EXPECT_NE(second->Console(), first->Console());
    // The number after the colon appears while a document has more than one window. "[*]" is Qt's
    // placeholder for the modified mark, and windowTitle() returns it unreplaced.
    EXPECT_EQ(first->windowTitle(), QStringLiteral("two.vnl:1[*]"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("two.vnl:2[*]"));
    second->View()->InsertText("// typed in the second window\n");
    // Both views show one text, so what is typed at the top of the second window is at once the
    // beginning of the first.
    EXPECT_TRUE(first->View()->toPlainText().startsWith(QStringLiteral("// typed in the second")));
    // Closing one of two windows does not ask; the document lives on in the other.
    second->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Frames().size() == 1; }));
    // The remaining window loses its ":1" after the other has gone, which is also a matter of
    // waiting.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return first->windowTitle() == QStringLiteral("two.vnl[*]"); }));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("two.vnl[*]"));
}

// Two windows on one script: one check per pause in typing, whose result both show; the
// console of a window changes only with the checks that window asked for.
TEST_F(FrameTest, WindowsOnOneScriptShareOneCheck) {
    CChildFrame* first = frame->OpenDocumentFile(Write(QStringLiteral("shared.vnl"), kScript));
    frame->Action(ID_WINDOW_NEW)->trigger();
    CChildFrame* second = frame->ActiveFrame();
    ASSERT_NE(second, first);
    // Taken after opening, so that it holds whatever the first check wrote; a check caused by
    // typing must leave it as it is.
    const QString firstConsole = first->Console()->Text();
    DocumentCheck* check = DocumentCheck::Of(first->GetDocument());
    check->Live()->SetDelay(20);
    // One spy counts the copies of the text taken for checking, the other the finished results.
    // Together they would show a check that was started twice but reported once.
    QSignalSpy copies(check->Live(), &LiveChecker::textCopied);
    QSignalSpy checks(check, &DocumentCheck::checked);

    second->View()->moveCursor(QTextCursor::End);
    // Four keystrokes sent back to back count as one burst of typing, so one check is expected and
    // not four.
    QTest::keyClicks(second->View(), QStringLiteral("junk"));
    ASSERT_TRUE(checks.wait(10000));
    QTest::qWait(200); // room for a second check, were one to start
    EXPECT_EQ(copies.size(), 1);
    EXPECT_EQ(checks.size(), 1);
    const int junkLine = second->View()->CaretLine();
    for (CChildFrame* window : {first, second}) {
        // Comparing pointers proves that both windows show the very same result and not two equal
        // ones computed separately.
        EXPECT_EQ(window->View()->Feedback()->Markers(), check->Last()->markers.get());
        EXPECT_EQ(window->TreeBar()->LastTree(), check->Last()->result.tree.get());
    }
    EXPECT_EQ(check->Last()->markers->KindAt(junkLine), CheckMarkers::Kind::Error);
    EXPECT_EQ(first->Console()->Text(), firstConsole);

    const QString secondConsole = second->Console()->Text();
    first->View()->OnVerify();
    EXPECT_TRUE(first->Console()->Text().contains(QStringLiteral("Unrecognized identifier")));
    EXPECT_EQ(second->Console()->Text(), secondConsole);
    // The tree of the second window does follow the check that the first one asked for; its
    // console does not.
    EXPECT_EQ(second->TreeBar()->LastTree(), check->Last()->result.tree.get());
}

TEST_F(FrameTest, TemplatesTakeTheFieldsOfTheTreeBar) {
    CChildFrame* child = frame->OnFileNew();
    child->TreeBar()->BaseClassField()->setText(QStringLiteral("base_light"));
    child->TreeBar()->GameNameField()->setText(QStringLiteral("QUAKE2_MAP"));
    frame->Action(ID_TOOL_CLASS)->trigger();
    // The two fields end up quoted in the second and third bracket of the class. The text is
    // compared byte for byte, down to the missing newline after the closing brace.
    EXPECT_EQ(child->GetDocument()->ScriptBytes(),
              "$DefEnt [ \"base_\" : NULL : @VIRTUAL ] : [ \"base_light\" ] : "
              "[ \"QUAKE2_MAP\" ]\n{\n}");
    // With everything selected the next template replaces the old text, so the result can be
    // compared as a whole.
    child->View()->selectAll();
    child->TreeBar()->GameNameField()->setText(QStringLiteral("HEXEN2_MAP"));
    frame->Action(ID_INSERT_NAME)->trigger();
    EXPECT_EQ(child->GetDocument()->ScriptBytes(), "$DefNames [ \"HEXEN2_MAP\" ]");
}

TEST_F(FrameTest, LevelEditorThatIsNotSetUpGetsAMessage) {
    frame->OnFileNew();
    auto box = CloseNextMessageBox();
    // The settings were cleared before the test, so no program has been chosen for this command,
    // and it has to end in a message.
    frame->Action(ID_RUN_BRANNOCK)->trigger();
    EXPECT_EQ(box->text, QStringLiteral("Could not run Brannock"));
    EXPECT_EQ(box->title, QStringLiteral("Error"));
    EXPECT_EQ(box->icon, QMessageBox::NoIcon);
}

TEST_F(FrameTest, GoToLineMovesTheCaret) {
    CChildFrame* child =
        frame->OpenDocumentFile(Write(QStringLiteral("go.vnl"), kScript + kScript));
    OnNextModal([](QWidget* modal) {
        auto* field = modal->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        field->setText(QStringLiteral("3x"));
        QTest::keyClick(modal, Qt::Key_Return);
    });
    frame->Action(ID_GO_TO_LINE)->trigger();
    EXPECT_EQ(child->View()->CaretLine(), 3);
}

TEST_F(FrameTest, CheckWhileTypingIsOnByDefaultAndKeptAcrossRuns) {
    QAction* check = frame->Action(ID_VIEW_CHECK_WHILE_TYPING);
    EXPECT_TRUE(check->isChecked());
    // The whole item text is matched, with its mnemonic mark, which also means that the command
    // shows no shortcut.
    EXPECT_TRUE(Items(MenuNamed(frame->menuBar(), QStringLiteral("&View")))
                    .contains(QStringLiteral("Check While &Typing")));
    const QString path = Write(QStringLiteral("typing.vnl"), kScript + kScript);
    CChildFrame* child = frame->OpenDocumentFile(path);
    EXPECT_TRUE(child->View()->Feedback()->IsCheckingWhileTyping());
    // Turning the option off has to reach a window that is already open, not just those opened
    // later.
    check->trigger();
    EXPECT_FALSE(child->View()->Feedback()->IsCheckingWhileTyping());

    // A restart in small: the settings are not cleared between the two windows, so the option is
    // read back as it was left.
    frame.reset();
    frame = std::make_unique<CMainFrame>();
    EXPECT_FALSE(frame->Action(ID_VIEW_CHECK_WHILE_TYPING)->isChecked());
    child = frame->OpenDocumentFile(path);
    CCheckFeedback* feedback = child->View()->Feedback();
    EXPECT_FALSE(feedback->IsCheckingWhileTyping());
    // Off, an edit starts no check: the markers stay those of the opening.
    feedback->Check()->Live()->SetDelay(1);
    // With the delay set to 1, a check started by mistake would report well within the 300
    // milliseconds waited below.
    QSignalSpy checked(feedback->Check()->Live(), &LiveChecker::checked);
    child->View()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(child->View(), QStringLiteral("junk "));
    EXPECT_FALSE(checked.wait(300));
    EXPECT_EQ(feedback->Markers()->KindAt(1), CheckMarkers::Kind::None);
    EXPECT_EQ(feedback->Markers()->KindAt(4), CheckMarkers::Kind::Warning);
    // On again, the text is checked at once.
    frame->Action(ID_VIEW_CHECK_WHILE_TYPING)->trigger();
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_EQ(feedback->Markers()->KindAt(1), CheckMarkers::Kind::Error);
}

TEST_F(FrameTest, StatusBarShowsTheFindingsOfTheCaretLine) {
    CChildFrame* child =
        frame->OpenDocumentFile(Write(QStringLiteral("status.vnl"), kScript + kScript));
    child->View()->SelectLine(4);
    EXPECT_EQ(frame->StatusBar()->currentMessage(),
              QStringLiteral("WARNING ::   \"base\" - Duplicate base class   :: On line 4"));
    child->View()->SelectLine(1);
    EXPECT_EQ(frame->StatusBar()->currentMessage(), QStringLiteral("For Help, press F1"));
}

TEST_F(FrameTest, PrintsTheScriptToPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF back";
    frame->OpenDocumentFile(Write(QStringLiteral("print.vnl"), kScript));
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // Printing to a PDF file needs no printer on the machine, and the direct command shows no
    // dialog that would have to be answered.
    frame->Printer()->setOutputFormat(QPrinter::PdfFormat);
    frame->Printer()->setOutputFileName(pdf);
    frame->Action(ID_FILE_PRINT_DIRECT)->trigger();
    QProcess text;
    // The last "-" sends the text to standard output, where the test reads it, and "-layout" keeps
    // the words of a line together in the order they are printed.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("$DefNames [ \"QUAKE_MAP\" ]")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("$DefEnt [ \"base\" : NULL : @VIRTUAL ]")));
}

// The desktop's request for a file that is gone says so, as File > Open does.
TEST_F(FrameTest, ADesktopRequestForAMissingFileSaysItWasNotFound) {
    // A bus of its own keeps the test apart from an editor that may be running in the user's
    // session. Where no such bus can be started, the test is skipped and does not fail.
    PrivateSessionBus bus;
    if (!bus.Problem().isEmpty())
        GTEST_SKIP() << bus.Problem().toStdString();
    DesktopApplication application;
    ASSERT_TRUE(application.Register(bus.Connect()));
    QObject::connect(
        &application, &DesktopApplication::openRequested, frame.get(),
        [this](const QStringList& files) { CVarnelApp::OpenFilesFromShell(frame.get(), files); });
    const QString script = Write(QStringLiteral("there.vnl"), kScript);
    const QString missing = dir.filePath(QStringLiteral("gone.vnl"));
    auto box = CloseNextMessageBox();
    // Sender and receiver live in this one process but use separate connections. The request
    // arrives through the event loop, so the box is waited for.
    EXPECT_TRUE(DesktopApplication::SendToRunningEditor(bus.Connect(), {script, missing}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->seen; }));
    EXPECT_EQ(box->text, QStringLiteral("Failed to open document."));
    EXPECT_EQ(box->detail, QDir::toNativeSeparators(missing) + QStringLiteral(" was not found."));
    // The missing file must not stop the others in the same request: there.vnl opens all the same.
    ASSERT_EQ(frame->Frames().size(), 1);
    EXPECT_EQ(frame->Frames().first()->GetDocument()->GetTitle(), QStringLiteral("there.vnl"));
}

// A Varnel started as a program, on the private session bus `bus`, with its settings and
// desktop files in `home`, in the folder `home`, on the offscreen platform.

// `varnel FILE` while a Varnel runs on the session bus hands the file to it and ends.
TEST_F(FrameTest, FilesOnTheCommandLineGoToTheRunningVarnel) {
    PrivateSessionBus bus;
    if (!bus.Problem().isEmpty())
        GTEST_SKIP() << bus.Problem().toStdString();
    DesktopApplication running;
    ASSERT_TRUE(running.Register(bus.Connect()));
    QStringList received;
    QObject::connect(&running, &DesktopApplication::openRequested,
                     [&](const QStringList& files) { received = files; });
    const QString script = Write(QStringLiteral("named.vnl"), kScript);

    QProcess varnel;
    // The name is passed without its folder, while the comparison at the end expects the full
    // path. The new process therefore has to resolve it against its own working folder before
    // handing it over.
    StartVarnel(varnel, bus, dir, {QStringLiteral("named.vnl")});
    // This process answers the hand-over, so it waits with its event loop running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return varnel.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(varnel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(varnel.exitCode(), 0) << varnel.readAllStandardError().toStdString();
    // The list may arrive after the other process has ended, so it gets a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QStringList{script});
}

// With no Varnel running, `varnel FILE` opens the file itself: it stands first in the
// recent-file list of its settings.
TEST_F(FrameTest, FilesOnTheCommandLineOpenInANewVarnel) {
    PrivateSessionBus bus;
    if (!bus.Problem().isEmpty())
        GTEST_SKIP() << bus.Problem().toStdString();
    const QString script = Write(QStringLiteral("alone.vnl"), kScript);
    QProcess varnel;
    StartVarnel(varnel, bus, dir, {QStringLiteral("--nosplash"), QStringLiteral("alone.vnl")});
    const QString settingsFile = dir.filePath(QStringLiteral("config/Kestrel Forge/Varnel.conf"));
    // The result is kept in a variable so that a timeout still leads to the lines that end the
    // process.
    const bool opened = QTest::qWaitFor(
        [&] {
            // The other process is observed from outside, by reading the settings file it writes
            // until the script stands first in its list.
            return QSettings(settingsFile, QSettings::IniFormat)
                       .value(QStringLiteral("Recent File List/File1"))
                       .toString() == script;
        },
        30000);
    // Still running means that it opened a window of its own; a process that hands its file to
    // another one ends by itself.
    EXPECT_EQ(varnel.state(), QProcess::Running) << varnel.readAllStandardError().toStdString();
    varnel.kill();
    varnel.waitForFinished(10000);
    EXPECT_TRUE(opened);
}

TEST(CommandLine, NamesTheFilesToOpen) {
    // Relative names are resolved against the current folder, so the expected value is built from
    // it and not written out.
    const QString here = QDir::current().absoluteFilePath(QStringLiteral("b.vnl"));
    const struct {
        QStringList arguments;
        QStringList files;
    } cases[] = {
        {{"varnel"}, {}},
        {{"varnel", "/tmp/a.vnl", "b.vnl"}, {"/tmp/a.vnl", here}},
        {{"varnel", "--nosplash", "/Embedding", "-Automation", "/tmp/a.vnl"}, {"/tmp/a.vnl"}},
        {{"varnel", "--", "-odd.vnl"}, {QDir::current().absoluteFilePath("-odd.vnl")}},
        {{"varnel", "--shell-open", "/tmp/a.vnl", "b.vnl"}, {"/tmp/a.vnl", here}},
        {{"varnel", "--shell-open"}, {}},
    };
    // The program name in front is not a file. Options such as "--nosplash" and "/Embedding" are
    // dropped, yet "/tmp/a.vnl" stays although it too begins with a slash. After "--" even
    // "-odd.vnl" is a file name.
    for (const auto& c : cases)
        EXPECT_EQ(CVarnelApp::FilesToOpen(c.arguments), c.files)
            << c.arguments.join(' ').toStdString();
}

// Takes the URLs the desktop would open, instead of the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening, so a test can tell which of its steps opened which address.
    QList<QUrl> urls;
public slots:
    // Has to be a slot, because QDesktopServices finds the handler by its name at run time.
    void Open(const QUrl& url) { urls << url; }
};

// A marked line offers "Help on this error" at the top of its right-click menu, and F1 with
// the caret on it does the same: the guide opens at the section of the finding's code.
TEST_F(FrameTest, AMarkedLineOffersHelpOnItsError) {
    UrlCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "Open");
    CChildFrame* child =
        frame->OpenDocumentFile(Write(QStringLiteral("marked.vnl"), "$DefNames [ \"G\" ]\njunk\n"));
    CVarnelView* view = child->View();
    const CheckMarkers* markers = view->Feedback()->Markers();
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->KindAt(2), CheckMarkers::Kind::Error);
    // Gives an empty string when the line has no code, which the next check then turns into a
    // failure.
    const QString code = markers->CodesAt(2).value(0);
    EXPECT_TRUE(code.startsWith(u'V')) << code.toStdString();
    // The help items are offered for one click only. The count is compared again at the end, to
    // show that the shared menu was left as it was.
    const qsizetype itemsBefore = frame->ContextMenu()->actions().size();

    QList<QStringList> offered;
    // The order fixes the meaning of the results: offered[0] belongs to the line without a
    // finding, offered[1] to the marked one.
    for (const int line : {1, 2}) {
        const QTextBlock block = view->document()->findBlockByNumber(line - 1);
        const QPoint click = view->cursorRect(QTextCursor(block)).center() + QPoint(8, 0);
        // Queued before the click, because the menu runs its own event loop inside mouseClick().
        // If no menu is open when this runs, nothing is recorded and the count of `offered` fails
        // below.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            QStringList texts;
            for (QAction* item : menu->actions())
                texts << item->text();
            offered << texts;
            if (menu->actions().first()->text() == QStringLiteral("Help on this error"))
                menu->actions().first()->trigger();
            // Triggering an item from code does not close the menu, and mouseClick() returns only
            // once it is closed.
            menu->close();
        });
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, click);
    }
    view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(1)));
    frame->Action(ID_HELP)->trigger();
    view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(0)));
    frame->Action(ID_HELP)->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(offered.size(), 2);
    EXPECT_FALSE(offered[0].contains(QStringLiteral("Help on this error")));
    EXPECT_EQ(offered[1].value(0), QStringLiteral("Help on this error"));
    EXPECT_EQ(offered[1].value(1), QStringLiteral("Quick Fix..."));
    EXPECT_FALSE(offered[0].contains(QStringLiteral("Quick Fix...")));
    EXPECT_EQ(frame->ContextMenu()->actions().size(), itemsBefore) << "the item stayed";
    ASSERT_EQ(browser.urls.size(), 3) << "the menu's item, F1 on the marked line, F1 elsewhere";
    EXPECT_TRUE(browser.urls[0].toLocalFile().endsWith(QStringLiteral("/varnel.html")));
    EXPECT_EQ(browser.urls[0].fragment(), code);
    EXPECT_EQ(browser.urls[1].fragment(), code);
    // F1 on a line without a finding still opens the guide, but at no particular section.
    EXPECT_EQ(browser.urls[2].fragment(), QString());
}

// A right click in a script opens the "Commands" menu to the left of the pointer and leaves
// the caret where it was; the command chosen goes to the window that was clicked.
TEST_F(FrameTest, RightClickOpensTheCommandsMenuOfTheClickedWindow) {
    CChildFrame* clicked = frame->OpenDocumentFile(Write(QStringLiteral("clicked.vnl"), kScript));
    CChildFrame* other = frame->OpenDocumentFile(Write(QStringLiteral("other.vnl"), kScript));
    // Makes sure the click goes to a window that is not active, which is the case under test.
    ASSERT_EQ(frame->ActiveFrame(), other);
    CVarnelView* view = clicked->View();
    view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(1)));
    const QPoint click(100, 20);
    const QPoint globalClick = view->viewport()->mapToGlobal(click);

    QString title;
    QRect shownAt;
    int caretLine = 0;
    // The values are taken while the menu is open, since its geometry and the caret are of
    // interest at that moment and not after the command has run.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        title = menu->title();
        shownAt = menu->geometry();
        caretLine = view->CaretLine();
        for (QAction* item : menu->actions()) {
            if (item->menu() && item->text() == QStringLiteral("Insert Blank Entry"))
                item->menu()->actions().at(3)->trigger(); // &Name
        }
        menu->close();
    });
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, click);

    EXPECT_EQ(title, QStringLiteral("Commands"));
    EXPECT_EQ(caretLine, 2);
    // The right edge of the menu lies at the pointer, give or take two pixels, so the menu extends
    // to the left of it.
    EXPECT_NEAR(shownAt.right(), globalClick.x(), 2);
    EXPECT_EQ(frame->ActiveFrame(), clicked);
    // The offset just past the first newline, 26 in this script. The template goes in there, where
    // the caret stood, and adds no line end, so "$DefEnt" follows directly on the same line.
    const qsizetype line2 = kScript.indexOf('\n') + 1;
    EXPECT_EQ(
        clicked->GetDocument()->ScriptBytes(),
        (kScript.left(line2) + "$DefNames [ \"QUAKE_MAP\" ]" + kScript.mid(line2)).toStdString());
    EXPECT_EQ(other->GetDocument()->ScriptBytes(), kScript.toStdString());
}

// The Script menu's commands carry the Tools bar's images, which the menus do not show:
// they are no wider than the same texts without images.
TEST_F(FrameTest, MenusOfToolsBarCommandsKeepNoRoomForImages) {
    frame->OnFileNew();
    for (QMenu* menu :
         {MenuNamed(frame->menuBar(), QStringLiteral("Script")), frame->ContextMenu()}) {
        ASSERT_NE(menu, nullptr);
        // A copy with the same texts, separators, submenus and shortcuts but no images. The
        // shortcuts have to be copied too, because they take up width; after that, a difference in
        // size can be put down to the images.
        QMenu plain;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                plain.addSeparator();
            else if (action->menu())
                plain.addMenu(action->text());
            else
                plain.addAction(action->text())->setShortcut(action->shortcut());
        }
        EXPECT_EQ(menu->sizeHint(), plain.sizeHint()) << menu->title().toStdString();
    }
}

#include "MainFrameTest.moc"
