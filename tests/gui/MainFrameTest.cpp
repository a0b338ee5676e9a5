#include "tests/gui/ModalHelper.h"

#include "browser/TreeDialogBar.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/RecentFileList.h"
#include "shell/VarnelApp.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions())
        titles.append(action->text());
    return titles;
}

// The texts of a menu's items, "-" for a separator, visible items only.
QStringList Items(QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->shortcut().isEmpty())
            text += QLatin1Char('\t') + action->shortcut().toString();
        items.append(text);
    }
    return items;
}

QMenu* MenuNamed(QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

struct FrameTest : testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;

    void SetUp() override {
        QSettings().clear();
        frame = std::make_unique<CMainFrame>();
        frame->show();
    }
    void TearDown() override {
        for (CChildFrame* child : frame->Frames())
            child->GetDocument()->SetModifiedFlag(false);
        frame.reset();
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

const QByteArray kScript = "$DefNames [ \"QUAKE_MAP\" ]\n"
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ] {}\n";

} // namespace

TEST_F(FrameTest, MenusFollowTheActiveWindow) {
    EXPECT_EQ(MenuTitles(frame->menuBar()), (QStringList{"&File", "&View", "&Help"}));
    EXPECT_EQ(Items(MenuNamed(frame->menuBar(), QStringLiteral("&File"))),
              (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "P&rint Setup...", "-",
                           "Recent File", "-", "E&xit"}));
    frame->OnFileNew();
    EXPECT_EQ(MenuTitles(frame->menuBar()),
              (QStringList{"&File", "&Edit", "Script", "&View", "&Window", "&Help"}));
    EXPECT_EQ(Items(MenuNamed(frame->menuBar(), QStringLiteral("&File"))),
              (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Save\tCtrl+S",
                           "Save &As...", "-", "&Print...\tCtrl+P", "Print Pre&view",
                           "P&rint Setup...", "-", "Recent File", "-", "E&xit"}));
    EXPECT_EQ(Items(MenuNamed(frame->menuBar(), QStringLiteral("&Edit"))),
              (QStringList{"&Undo\tCtrl+Z", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                           "Select A&ll\tCtrl+A", "-", "&Find...\tCtrl+F", "F&ind Next\tF3",
                           "R&eplace\tCtrl+H"}));
    QMenu* script = MenuNamed(frame->menuBar(), QStringLiteral("Script"));
    EXPECT_EQ(Items(script), (QStringList{"Entity Wi&zard...", "&Modifier Wizard...",
                                          "Insert Blank Entry", "Insert Blank Statement"}));
    EXPECT_EQ(Items(script->actions()[3]->menu()),
              (QStringList{"&Attribute", "&Key", "-", "&Flags", "&Options", "fla&g / option"}));
    EXPECT_EQ(Items(MenuNamed(frame->menuBar(), QStringLiteral("&View"))),
              (QStringList{"&Toolbar", "&Status Bar", "-", "&Options ..."}));
    EXPECT_EQ(Items(MenuNamed(frame->menuBar(), QStringLiteral("&Window"))),
              (QStringList{"&New Window", "&Cascade", "&Tile", "&Arrange Icons"}));
}

TEST_F(FrameTest, ToolsBarHasItsButtonsPromptsAndTooltips) {
    const QList<QAction*> actions = frame->ToolsBar()->actions();
    QStringList layout;
    for (QAction* action : actions)
        layout.append(action->isSeparator() ? QStringLiteral("-") : action->statusTip());
    EXPECT_EQ(layout, (QStringList{"Automated Entity Wizard",
                                   "Automated Modifer Wizard",
                                   "-",
                                   "Insert blank entity entry.",
                                   "Insert black class entry.",
                                   "Insert blank global entry.",
                                   "Insert blank name entry.",
                                   "-",
                                   "Insert blank attribute modifier.",
                                   "Insert blank key modifier.",
                                   "-",
                                   "Insert blank flag entry.",
                                   "Insert blank options entry.",
                                   "Insert blank flag/option modifer.",
                                   "-",
                                   "Go to line #",
                                   "-",
                                   "Verify the script.",
                                   "-",
                                   "Run Brannock"}));
    EXPECT_EQ(frame->Action(ID_VERIFY)->toolTip(), QStringLiteral("Verify"));
    EXPECT_EQ(frame->Action(ID_TOOL_OPTIONS)->toolTip(), QStringLiteral("Black options"));
    EXPECT_EQ(frame->Action(ID_RUN_BRANNOCK)->toolTip(), QStringLiteral("Brannock"));
    EXPECT_FALSE(frame->Action(ID_VERIFY)->isEnabled());
    frame->OnFileNew();
    EXPECT_TRUE(frame->Action(ID_VERIFY)->isEnabled());
    for (QAction* action : actions) {
        if (!action->isSeparator()) {
            EXPECT_EQ(action->icon().actualSize(QSize(16, 15)), QSize(16, 15));
        }
    }
}

TEST_F(FrameTest, ViewToolbarHidesOnlyTheMainToolbar) {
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
    auto box = CloseNextMessageBox(QMessageBox::Cancel);
    child->close();
    EXPECT_EQ(box->text, QStringLiteral("Save changes to Varne1?"));
    EXPECT_EQ(frame->Frames().size(), 1); // Cancel keeps the window

    box = CloseNextMessageBox(QMessageBox::No);
    child->close();
    EXPECT_TRUE(box->seen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Frames().isEmpty(); }));
}

TEST_F(FrameTest, ExitAsksForEveryModifiedDocument) {
    frame->OnFileNew()->View()->InsertText("one");
    frame->OnFileNew();
    auto box = CloseNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(box->text, QStringLiteral("Save changes to Varne1?"));
    EXPECT_EQ(frame->Frames().size(), 2);
}

TEST_F(FrameTest, SplitKeepsThreeQuartersForTheText) {
    CChildFrame* child = frame->OnFileNew();
    child->resize(600, 500);
    QSplitter* splitter = child->Splitter();
    splitter->setSizes({100, splitter->height() - 100}); // dragged by hand
    child->resize(640, 620);
    EXPECT_TRUE(QTest::qWaitFor([&] { return splitter->sizes()[1] > 0; }));
    const QList<int> sizes = splitter->sizes();
    const int quarter = splitter->height() / 4;
    EXPECT_NEAR(sizes[0], 3 * quarter, splitter->handleWidth() + 1);
}

TEST_F(FrameTest, OpenSaveAndReopenAcrossARestart) {
    const QString path = Write(QStringLiteral("one.vnl"), kScript);
    CChildFrame* child = frame->OpenDocumentFile(path);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->TreeBar()->GameNameField()->text(), QStringLiteral("QUAKE_MAP"));
    EXPECT_EQ(frame->OpenDocumentFile(path), child); // open twice: the same window
    child->View()->moveCursor(QTextCursor::End);
    child->View()->InsertText("// more\n");
    ASSERT_TRUE(frame->SaveDocument(child->GetDocument(), false));
    EXPECT_EQ(Read(path), kScript + "// more\n");

    for (int i = 2; i <= 5; ++i)
        frame->OpenDocumentFile(Write(QStringLiteral("f%1.vnl").arg(i), kScript));
    frame.reset();
    frame = std::make_unique<CMainFrame>();
    const QStringList recent = frame->RecentFiles()->Files();
    ASSERT_EQ(recent.size(), 4);
    EXPECT_TRUE(recent.first().endsWith(QStringLiteral("f5.vnl")));
    EXPECT_TRUE(recent.last().endsWith(QStringLiteral("f2.vnl")));
    const QStringList items = Items(MenuNamed(frame->menuBar(), QStringLiteral("&File")));
    EXPECT_TRUE(items[4].startsWith(QStringLiteral("&1 ")));
    EXPECT_LE(items[4].size() - 3, CRecentFileList::kMaxDisplayLength);
}

TEST_F(FrameTest, OpeningAMissingFileSaysSo) {
    const QString missing = dir.filePath(QStringLiteral("missing.vnl"));
    auto box = CloseNextMessageBox();
    EXPECT_EQ(frame->OpenDocumentFile(missing), nullptr);
    EXPECT_EQ(box->text, QDir::toNativeSeparators(missing) + QStringLiteral(" was not found."));
    EXPECT_TRUE(frame->Frames().isEmpty());
}

TEST_F(FrameTest, DroppedFilesOpen) {
    const QString path = Write(QStringLiteral("dropped.vnl"), kScript);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    ASSERT_EQ(frame->Frames().size(), 1);
    EXPECT_EQ(frame->Frames().first()->GetDocument()->GetTitle(), QStringLiteral("dropped.vnl"));
}

TEST_F(FrameTest, NewWindowShowsTheSameDocumentWithItsOwnBarAndConsole) {
    CChildFrame* first = frame->OpenDocumentFile(Write(QStringLiteral("two.vnl"), kScript));
    frame->Action(ID_WINDOW_NEW)->trigger();
    ASSERT_EQ(frame->Frames().size(), 2);
    CChildFrame* second = frame->ActiveFrame();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetDocument(), first->GetDocument());
    EXPECT_NE(second->TreeBar(), first->TreeBar());
    EXPECT_NE(second->Console(), first->Console());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("two.vnl:1[*]"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("two.vnl:2[*]"));
    second->View()->InsertText("// typed in the second window\n");
    EXPECT_TRUE(first->View()->toPlainText().startsWith(QStringLiteral("// typed in the second")));
    // Closing one of two windows does not ask; the document lives on in the other.
    second->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Frames().size() == 1; }));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return first->windowTitle() == QStringLiteral("two.vnl[*]"); }));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("two.vnl[*]"));
}

TEST_F(FrameTest, TemplatesTakeTheFieldsOfTheTreeBar) {
    CChildFrame* child = frame->OnFileNew();
    child->TreeBar()->BaseClassField()->setText(QStringLiteral("base_light"));
    child->TreeBar()->GameNameField()->setText(QStringLiteral("QUAKE2_MAP"));
    frame->Action(ID_TOOL_CLASS)->trigger();
    EXPECT_EQ(child->GetDocument()->ScriptBytes(),
              "$DefEnt [ \"base_\" : NULL : @VIRTUAL ] : [ \"base_light\" ] : "
              "[ \"QUAKE2_MAP\" ]\n{\n}");
    child->View()->selectAll();
    child->TreeBar()->GameNameField()->setText(QStringLiteral("HEXEN2_MAP"));
    frame->Action(ID_INSERT_NAME)->trigger();
    EXPECT_EQ(child->GetDocument()->ScriptBytes(), "$DefNames [ \"HEXEN2_MAP\" ]");
}

TEST_F(FrameTest, LevelEditorThatIsNotSetUpGetsAMessage) {
    frame->OnFileNew();
    auto box = CloseNextMessageBox();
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

TEST_F(FrameTest, PrintsTheScriptToPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF back";
    frame->OpenDocumentFile(Write(QStringLiteral("print.vnl"), kScript));
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    frame->Printer()->setOutputFormat(QPrinter::PdfFormat);
    frame->Printer()->setOutputFileName(pdf);
    frame->Action(ID_FILE_PRINT_DIRECT)->trigger();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("$DefNames [ \"QUAKE_MAP\" ]")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("$DefEnt [ \"base\" : NULL : @VIRTUAL ]")));
}

TEST(ShellOpen, OnlyTheDesktopsOpenRequestNamesFiles) {
    // A script named on the plain command line is not opened.
    EXPECT_TRUE(CVarnelApp::ShellOpenFiles({"varnel", "/tmp/a.vnl"}).isEmpty());
    EXPECT_TRUE(CVarnelApp::ShellOpenFiles({"varnel", "/Embedding"}).isEmpty());
    EXPECT_EQ(CVarnelApp::ShellOpenFiles({"varnel", "--shell-open", "/tmp/a.vnl", "b.vnl"}),
              (QStringList{"/tmp/a.vnl", QDir::current().absoluteFilePath("b.vnl")}));
}
