/*
 * Drives a whole script window, with its tree bar, view and console, through opening, verifying,
 * navigating and editing. A test writes a script to the fixture's folder, opens it and then
 * compares the console text, the tree model, the caret line and the text last sent to the line
 * pane. Verification can end in a modal dialog that holds up the call, so a handler for it is set
 * before OnVerify runs and its findings are checked afterwards. Many expected numbers follow from
 * the line layout of one shared sample script.
 */
#include "tests/gui/ModalHelper.h"
#include "tests/gui/ScriptWindowParts.h"

#include "browser/DefinitionTreeModel.h"
#include "browser/TreeDialogBar.h"
#include "dialogs/VerifyReportDlg.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "generator/ScaleScript.h"
#include "language/DefinitionTree.h"

#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Gives the shared parts a fixed size and short names for what the tests read most. The caret line
// counts from 1.
struct ScriptWindow : ScriptWindowParts {
    ScriptWindow() : ScriptWindowParts({700, 400}) {}
    bool Open(const QString& path) { return OpenAndShow(path); }
    QString ConsoleText() { return console->Text(); }
    int CaretLine() const { return view->CaretLine(); }
};

using WindowTest = ScriptFileTest;

const QByteArray kScript = "$DefNames [ \"QUAKE_MAP\" ]\n"                                 // 1
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ]\n" // 2
                           "{\n"                                                           // 3
                           "}\n"                                                           // 4
                           "$DefEnt [ \"light\" : \"Light\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n"
                           "$DefEnt [ \"torch\" : \"Torch\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n"
                           "// the end\n";

QString DiagnosticLine(const char* kind, const QString& message, int line) {
    return QStringLiteral("%1 ::   %2   :: On line %3\n")
        .arg(QLatin1String(kind), message)
        .arg(line);
}

} // namespace

TEST_F(WindowTest, OpeningAScriptParsesSilentlyAndFillsTheTree) {
    ScriptWindow w;
    const QByteArray broken = "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                              "$DefEnt [ \"a\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n"
                              "junk\n";
    ASSERT_TRUE(w.Open(Write(QStringLiteral("dup.vnl"), broken)));
    // The duplicate's warning shows at once; the syntax error does not.
    EXPECT_EQ(w.ConsoleText(),
              DiagnosticLine("WARNING", QStringLiteral("\"a\" - Duplicate base class"), 2));
    // A syntax error in the text does not stop the script from being verifiable.
    EXPECT_TRUE(w.view->IsVerifiable());
    EXPECT_FALSE(w.document.IsModified());
    EXPECT_TRUE(QFontInfo(w.view->font()).fixedPitch());
    EXPECT_EQ(w.view->font().pointSize(), 11);
    QAbstractItemModel* model = w.bar->TreeControl()->model();
    ASSERT_EQ(model->rowCount(), 1);
    // Both definitions are named "a", yet the root has one child: the duplicate adds no second
    // row.
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 1);
    EXPECT_FALSE(w.bar->TreeControl()->isExpanded(model->index(0, 0)));
}

// Hundreds of thousands of classes side by side, behind a long comment or behind a few long
// entities: the silent check on open ends and the tree holds every class.
TEST_F(WindowTest, OpeningScriptsOfManyClassesFillsTheTree) {
    for (const ScaleShape shape :
         {ScaleShape::TopLevel, ScaleShape::SparseHead, ScaleShape::LateBurst}) {
        // The generator reports how many classes and entities it wrote, and those counts are what
        // the tree must hold, whatever the shape of the script.
        const ScaleScript script = GenerateScaleScript(shape, 300'000);
        ScriptWindow w;
        ASSERT_TRUE(
            w.Open(Write(QStringLiteral("many.vnl"), QByteArray::fromStdString(script.text))));
        EXPECT_EQ(w.ConsoleText(), QString()) << ScaleShapeName(shape);
        const DefinitionTree* tree = w.bar->LastTree();
        // Stops the test here if no tree was kept, because the next lines dereference the pointer.
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetClassCount(), script.classes) << ScaleShapeName(shape);
        EXPECT_EQ(tree->GetEntityCount(), script.entities) << ScaleShapeName(shape);
        QAbstractItemModel* model = w.bar->TreeControl()->model();
        ASSERT_EQ(model->rowCount(), 1);
        // Just asks that the model shows something under the root; the exact totals were compared
        // on the tree above.
        EXPECT_GT(model->rowCount(model->index(0, 0)), 0);
    }
}

TEST_F(WindowTest, OtherExtensionsAreNotScripts) {
    // Both files hold a valid script, so the name alone decides. "SHOUT.VNL" shows that the
    // extension is compared with regard to case.
    for (const char* name : {"notes.txt", "SHOUT.VNL"}) {
        ScriptWindow w;
        ASSERT_TRUE(w.Open(Write(QLatin1String(name), kScript)));
        EXPECT_FALSE(w.view->IsVerifiable()) << name;
        EXPECT_FALSE(w.bar->TreeControl()->isEnabled());
        EXPECT_FALSE(w.bar->GameNameField()->isEnabled());
        // The button that clears the game name stays usable although the field itself is disabled.
        EXPECT_TRUE(w.bar->findChild<QWidget*>(QStringLiteral("clearGameName"))->isEnabled());
        EXPECT_EQ(w.ConsoleText(), QString());
        // Must come before OnVerify, which shows the box; its text, title and icon are read once
        // the call has returned.
        auto box = CloseNextMessageBox();
        w.view->OnVerify();
        EXPECT_EQ(box->text, QStringLiteral("Cannot verify : invalid file."));
        EXPECT_EQ(box->title, QStringLiteral("Error"));
        EXPECT_EQ(box->icon, QMessageBox::Warning);
    }
}

TEST_F(WindowTest, VerifyReportsSuccessAndPutsTheCaretBack) {
    ScriptWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("ok.vnl"), kScript)));
    w.view->SelectLine(3);
    QString message, classes, entities, symbols;
    // The labels and fields are copied while the dialog is open, and Return is sent last to
    // dismiss it. The strings are captured by reference and outlive the OnVerify call that runs
    // this handler.
    OnNextModal([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Script Verification"));
        message = modal->findChild<QLabel*>(QStringLiteral("message"))->text();
        classes = modal->findChild<QLineEdit*>(QStringLiteral("classCount"))->text();
        entities = modal->findChild<QLineEdit*>(QStringLiteral("entityCount"))->text();
        symbols = modal->findChild<QLineEdit*>(QStringLiteral("symbolCount"))->text();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    w.view->OnVerify();
    EXPECT_EQ(message, QStringLiteral("Verification of the QUAKE_MAP script was successful!"));
    // The sample has one class, "base", and two entities, "light" and "torch". The game name in
    // the message comes from the script's first line.
    EXPECT_EQ(classes, QStringLiteral("1"));
    EXPECT_EQ(entities, QStringLiteral("2"));
    EXPECT_EQ(symbols, QStringLiteral("50"));
    EXPECT_EQ(w.CaretLine(), 3);
    EXPECT_EQ(w.lineText, QStringLiteral("Line : 3"));
}

TEST_F(WindowTest, VerifyFailureMovesTheCaretAndShowsNoDialog) {
    ScriptWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("bad.vnl"), kScript + "$DefEnt [ x\n")));
    for (int run = 0; run < 2; ++run) { // a second run shows only its own diagnostics
        w.view->OnVerify();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(w.ConsoleText(),
                  DiagnosticLine("ERROR", QStringLiteral("'KEY-NAME' requires \"\""), 8));
        EXPECT_EQ(w.CaretLine(), 8);
    }
    // The tree shows what was recorded before the failure.
    QAbstractItemModel* model = w.bar->TreeControl()->model();
    // "base" is the root's one child; "light" and "torch" hang below it and do not count here.
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 1);
}

TEST_F(WindowTest, VerifyOfAnEmptyScriptSaysSo) {
    ScriptWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("empty.vnl"), "")));
    EXPECT_TRUE(w.view->IsVerifiable());
    auto box = CloseNextMessageBox();
    w.view->OnVerify();
    EXPECT_EQ(box->text, QStringLiteral("The script is empty."));
    EXPECT_EQ(box->title, QStringLiteral("Script Verification"));
    EXPECT_EQ(box->icon, QMessageBox::NoIcon);
    // The early end for an empty script must not leave an override cursor set for the application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, ScriptWithoutGameNameReportsTheFieldsGame) {
    ScriptWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("nogame.vnl"), "// nothing but a comment\n")));
    QString message;
    OnNextModal([&](QWidget* modal) {
        message = modal->findChild<QLabel*>(QStringLiteral("message"))->text();
        modal->close();
    });
    w.view->OnVerify();
    // Neither the script nor the field names a game, so the name is empty and two spaces meet in
    // the message.
    EXPECT_EQ(message, QStringLiteral("Verification of the  script was successful!"));
    w.bar->GameNameField()->setText(QStringLiteral("HEXEN2_MAP"));
    // A handler serves one dialog, so the second verification needs its own. This time the name
    // typed into the field fills the message.
    OnNextModal([&](QWidget* modal) {
        message = modal->findChild<QLabel*>(QStringLiteral("message"))->text();
        modal->close();
    });
    w.view->OnVerify();
    EXPECT_EQ(message, QStringLiteral("Verification of the HEXEN2_MAP script was successful!"));
}

TEST_F(WindowTest, GoToEntryAndLoadInfoActOnTheSelectedItem) {
    ScriptWindow w;
    // Two classes named "x" under different bases: each item goes to its own line.
    ASSERT_TRUE(w.Open(
        Write(QStringLiteral("tree.vnl"),
              kScript + "$DefEnt [ \"x\" : NULL : @VIRTUAL ] : [ \"light\" ] : [ G ] {}\n"
                        "$DefEnt [ \"x\" : NULL : @VIRTUAL ] : [ \"torch\" ] : [ G ] {}\n")));
    auto* tree = w.bar->TreeControl();
    auto* model = w.bar->Model();
    const QModelIndex root = model->index(0, 0);
    const QModelIndex base = model->index(0, 0, root);
    const QModelIndex torch = model->index(1, 0, base);
    const QModelIndex secondX = model->index(0, 0, torch);
    EXPECT_EQ(model->data(secondX).toString(), QStringLiteral("x"));

    tree->setCurrentIndex(secondX);
    w.view->OnGoToEntry();
    EXPECT_EQ(w.CaretLine(), 9);
    // Going to an entry moves the focus to the view, but a widget can only hold it in an active
    // window, so an inactive window is accepted too.
    EXPECT_TRUE(w.view->hasFocus() || !w.window.isActiveWindow());

    tree->setCurrentIndex(torch);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(w.CaretLine(), 6);

    tree->setCurrentIndex(torch);
    QTest::keyClick(tree, Qt::Key_L);
    EXPECT_EQ(w.bar->BaseClassField()->text(), QStringLiteral("torch"));
    tree->setCurrentIndex(root);
    w.view->OnLoadInfo(); // the root item loads nothing
    EXPECT_EQ(w.bar->BaseClassField()->text(), QStringLiteral("torch"));
    w.view->OnGoToEntry(); // the root goes to the game name's line
    EXPECT_EQ(w.CaretLine(), 1);

    // Clearing the game name leaves the base class field as it was.
    QTest::mouseClick(w.bar->findChild<QWidget*>(QStringLiteral("clearGameName")), Qt::LeftButton);
    EXPECT_EQ(w.bar->GameNameField()->text(), QString());
    EXPECT_EQ(w.bar->BaseClassField()->text(), QStringLiteral("torch"));
}

TEST_F(WindowTest, CaretLineFollowsClicksAndKeys) {
    ScriptWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("lines.vnl"), kScript)));
    EXPECT_EQ(w.lineText, QString()); // blank until a click or key
    const QTextBlock line5 = w.view->document()->findBlockByNumber(4);
    QTextCursor cursor(line5);
    const QRect rect = w.view->cursorRect(cursor);
    QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(w.lineText, QStringLiteral("Line : 5"));
    QTest::keyClick(w.view, Qt::Key_Down);
    EXPECT_EQ(w.lineText, QStringLiteral("Line : 6"));
}

TEST_F(WindowTest, SelectLineIgnoresLinesTheTextDoesNotHave) {
    ScriptWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("sel.vnl"), kScript)));
    w.view->SelectLine(4);
    for (int line : {0, -3, 9, 1000}) {
        w.view->SelectLine(line);
        EXPECT_EQ(w.CaretLine(), 4) << line;
    }
    EXPECT_EQ(w.lineText, QStringLiteral("Line : 4"));
}

TEST_F(WindowTest, SelectLineScrollsTheLineToTheTop) {
    ScriptWindow w;
    QByteArray longScript;
    for (int i = 0; i < 300; ++i)
        longScript += "// line\n";
    ASSERT_TRUE(w.Open(Write(QStringLiteral("long.vnl"), longScript)));
    w.view->SelectLine(120);
    EXPECT_EQ(w.view->verticalScrollBar()->value(), 119);
    EXPECT_EQ(w.view->cursorForPosition(QPoint(1, 1)).blockNumber(), 119);
}

TEST_F(WindowTest, ConsoleSwallowsInputAndNeverModifiesTheScript) {
    ScriptWindow w;
    // Two copies of the sample define each name twice, so the console has warnings in it. With an
    // empty console, the comparison after typing and clicking would show less.
    ASSERT_TRUE(w.Open(Write(QStringLiteral("c.vnl"), kScript + kScript)));
    EXPECT_FALSE(w.document.IsModified());
    const QString before = w.ConsoleText();
    EXPECT_FALSE(before.isEmpty()); // the duplicates of the second copy
    QTest::keyClicks(w.console, QStringLiteral("typed"));
    QTest::mouseClick(w.console->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(w.console->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.ConsoleText(), before);
    // The right click must not open a context menu on the console either.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w.console->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(w.console->palette().color(QPalette::Text), QColor(Qt::white));
}

TEST_F(WindowTest, InsertTextReplacesTheSelectionAndCannotBeUndone) {
    ScriptWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("ins.vnl"), "one two three\n")));
    QTextCursor cursor = w.view->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor); // "two"
    w.view->setTextCursor(cursor);
    w.view->InsertText("\tdef_att : \"\" : \"\"");
    EXPECT_EQ(w.document.ScriptBytes(), "one \tdef_att : \"\" : \"\" three\n");
    EXPECT_FALSE(w.view->textCursor().hasSelection());
    // The inserted text has 18 characters, counting the tab, and replaces "two" from offset 4, so
    // the caret ends right behind it at 22.
    EXPECT_EQ(w.view->textCursor().position(), 4 + 18);
    EXPECT_TRUE(w.document.IsModified());
    // Undo finds nothing to take back: the inserted text stays and "two" does not return.
    w.view->undo();
    EXPECT_EQ(w.document.ScriptBytes(), "one \tdef_att : \"\" : \"\" three\n");
}
