#include "tests/gui/MainFrameFixture.h"
#include "tests/gui/ModalHelper.h"

#include "editor/VarnelView.h"
#include "shell/ChildFrame.h"
#include "shell/DiskChangeBar.h"
#include "shell/DiskChanges.h"
#include "shell/DocumentWindows.h"
#include "shell/MainStatusBar.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray Lines(int count, const char* word) {
    QByteArray text = "$DefNames [ \"G\" ]\n";
    for (int i = 1; i < count; ++i)
        text += QByteArray("// ") + word + ' ' + QByteArray::number(i) + '\n';
    return text;
}

// Another program's ways of writing a file.
struct DiskChangesTest : MainFrameFixture {
    QString script;
    CChildFrame* child = nullptr;

    void SetUp() override {
        MainFrameFixture::SetUp();
        script = Write(QStringLiteral("watched.vnl"), Lines(200, "old"));
        child = frame->OpenDocumentFile(script);
        ASSERT_NE(child, nullptr);
    }
    CVarnelDoc* Document() const { return child->GetDocument(); }
    // Writes in place, as a program that opens the file and writes over it.
    void WriteInPlace(const QByteArray& bytes) {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Writes a new file and renames it over the script, as most editors and tools save.
    void RenameOver(const QByteArray& bytes) {
        const QString temporary = Write(QStringLiteral(".watched.vnl.new"), bytes);
        ASSERT_EQ(::rename(QFile::encodeName(temporary), QFile::encodeName(script)), 0);
    }
    bool WaitForNotice(CVarnelDoc::DiskNotice notice) {
        return QTest::qWaitFor([&] { return Document()->GetDiskNotice() == notice; }, 5000);
    }
    bool WaitForText(const QByteArray& bytes) {
        return QTest::qWaitFor([&] { return Document()->ScriptBytes() == bytes.toStdString(); },
                               5000);
    }
    // Long enough for a change to be noticed and examined, had there been one.
    static void Settle() { QTest::qWait(DiskChanges::kSettleMs + 400); }
};

// An unmodified script follows its file, written in place or replaced by a rename (whose
// new file is watched again for the next change), with the caret on its line.
TEST_F(DiskChangesTest, AnUnmodifiedScriptIsReadAgainKeepingTheCaretLine) {
    CVarnelView* view = child->View();
    view->setTextCursor(QTextCursor(Document()->TextDocument()->findBlockByNumber(150)));
    view->centerCursor();
    const int scroll = view->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);

    WriteInPlace(Lines(200, "new"));
    ASSERT_TRUE(WaitForText(Lines(200, "new")));
    EXPECT_EQ(view->textCursor().blockNumber(), 150);
    EXPECT_EQ(view->verticalScrollBar()->value(), scroll);
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_TRUE(frame->StatusBar()->currentMessage().contains(
        QStringLiteral("was changed on disk and has been read again")));

    RenameOver(Lines(100, "renamed"));
    ASSERT_TRUE(WaitForText(Lines(100, "renamed")));
    EXPECT_EQ(view->textCursor().blockNumber(), Document()->TextDocument()->blockCount() - 1)
        << "as far as the new text allows";
    RenameOver(Lines(120, "again"));
    EXPECT_TRUE(WaitForText(Lines(120, "again"))) << "the replaced file is no longer watched";
    EXPECT_FALSE(child->DiskBar()->isVisible());
}

TEST_F(DiskChangesTest, ATouchOrTheSameBytesAgainChangeNothing) {
    QSignalSpy reloads(frame->Documents()->Disk(), &DiskChanges::reloadWanted);
    child->View()->InsertText("// unsaved\n");
    const struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(script), times, 0), 0);
    Settle();
    RenameOver(Lines(200, "old"));
    Settle();
    EXPECT_EQ(reloads.size(), 0);
    EXPECT_EQ(Document()->GetDiskNotice(), CVarnelDoc::DiskNotice::None);
    EXPECT_TRUE(child->View()->toPlainText().startsWith(QStringLiteral("// unsaved")));
}

// A modified script is never read again behind the user's back: a bar asks, in every window
// on it. "Keep your version" keeps the edits, and Save then asks before it overwrites.
TEST_F(DiskChangesTest, AModifiedScriptGetsTheBarAndSaveAsksFirst) {
    frame->Action(ID_WINDOW_NEW)->trigger();
    ASSERT_EQ(frame->Frames().size(), 2);
    child->View()->InsertText("// mine\n");
    WriteInPlace(Lines(10, "theirs"));
    ASSERT_TRUE(WaitForNotice(CVarnelDoc::DiskNotice::Changed));
    for (CChildFrame* window : frame->Frames()) {
        EXPECT_TRUE(window->DiskBar()->isVisible());
        EXPECT_EQ(window->DiskBar()->Text()->text(),
                  QStringLiteral("This script was changed on disk."));
        EXPECT_EQ(window->DiskBar()->ReloadButton()->text(),
                  QStringLiteral("Reload (your edits are lost)"));
        EXPECT_EQ(window->DiskBar()->KeepButton()->text(), QStringLiteral("Keep your version"));
    }
    child->DiskBar()->KeepButton()->click();
    EXPECT_FALSE(child->DiskBar()->isVisible());
    Settle();
    EXPECT_EQ(Document()->GetDiskNotice(), CVarnelDoc::DiskNotice::None) << "asked again";

    auto asked = CloseNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(frame->SaveDocument(Document(), false));
    ASSERT_TRUE(asked->seen);
    EXPECT_TRUE(asked->text.contains(QStringLiteral("was changed on disk at")));
    EXPECT_TRUE(asked->text.contains(QStringLiteral("after Varnel loaded or saved it at")));
    EXPECT_EQ(Read(script), Lines(10, "theirs"));
    EXPECT_TRUE(Document()->IsModified());

    asked = CloseNextMessageBox(QMessageBox::Save);
    EXPECT_TRUE(frame->SaveDocument(Document(), false));
    EXPECT_TRUE(asked->seen);
    EXPECT_TRUE(Read(script).startsWith("// mine\n"));
    FileStamp now;
    EXPECT_EQ(CompareWithDisk(Document()->Files(), QFile::encodeName(script).toStdString(),
                              Document()->DiskStamp(), now),
              DiskChange::None)
        << "the next Save would ask although the file is as Varnel saved it";
}

TEST_F(DiskChangesTest, ReloadFromTheBarDropsTheEdits) {
    child->View()->InsertText("// mine\n");
    WriteInPlace(Lines(10, "theirs"));
    ASSERT_TRUE(WaitForNotice(CVarnelDoc::DiskNotice::Changed));
    child->DiskBar()->ReloadButton()->click();
    EXPECT_TRUE(WaitForText(Lines(10, "theirs")));
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_FALSE(child->DiskBar()->isVisible());
}

// A file deleted or moved away: the text is kept as unsaved, and Save writes it back.
TEST_F(DiskChangesTest, AScriptWhoseFileIsGoneIsModifiedAndSavedBack) {
    const QString movedTo = dir.filePath(QStringLiteral("elsewhere.vnl"));
    ASSERT_TRUE(QFile::rename(script, movedTo));
    ASSERT_TRUE(WaitForNotice(CVarnelDoc::DiskNotice::Gone));
    EXPECT_TRUE(Document()->IsModified());
    EXPECT_TRUE(child->DiskBar()->isVisible());
    EXPECT_FALSE(child->DiskBar()->ReloadButton()->isVisible());
    EXPECT_EQ(
        child->DiskBar()->Text()->text(),
        QStringLiteral("This script was deleted or moved away on disk. Save writes it back."));
    ASSERT_TRUE(frame->SaveDocument(Document(), false));
    EXPECT_EQ(Read(script), Lines(200, "old"));
    EXPECT_FALSE(child->DiskBar()->isVisible());
    EXPECT_FALSE(Document()->IsModified());
}

} // namespace
