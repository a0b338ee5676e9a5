#include "tests/files/FaultyFileSystem.h"
#include "tests/gui/MainFrameFixture.h"
#include "tests/gui/ModalHelper.h"
#include "tests/gui/RecoveryChild.h"
#include "tests/gui/VarnelProcess.h"

#include "dialogs/RecoveryDlg.h"
#include "editor/DocumentRecovery.h"
#include "editor/RecoveryStore.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "files/RecoveryFolder.h"
#include "scripttext/ScriptFileText.h"
#include "shell/ChildFrame.h"
#include "shell/DocumentWindows.h"
#include "shell/MainStatusBar.h"
#include "shell/RecoveryOffer.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A main window whose documents keep their copies in a folder of the test's own.
struct RecoveryTest : MainFrameFixture {
    FaultyFileSystem files;
    std::unique_ptr<RecoveryStore> store;

    void SetUp() override {
        MainFrameFixture::SetUp();
        store = StartStore();
        frame->UseRecoveryStore(store.get());
    }
    void TearDown() override {
        MainFrameFixture::TearDown();
        store.reset();
    }
    QString StateFolder() const { return dir.filePath(QStringLiteral("state/varnel/recovery")); }
    std::unique_ptr<RecoveryStore> StartStore() {
        auto folder = std::make_unique<RecoveryFolder>(files, StateFolder().toStdString());
        std::string reason;
        EXPECT_TRUE(folder->Open(reason)) << reason;
        return std::make_unique<RecoveryStore>(std::move(folder));
    }
    QStringList Copies() const {
        return QDir(StateFolder()).entryList({QStringLiteral("*.copy")}, QDir::Files);
    }
    // The copies of a Varnel that crashed: written, and its folder dropped without removing
    // them, as a killed process leaves them.
    // `damaged` are written as they are, as copies of the same Varnel.
    void LeaveCopiesOfACrashedVarnel(const std::vector<RecoveryCopy>& copies,
                                     const std::vector<std::string>& damaged = {}) {
        RecoveryFolder crashed(files, StateFolder().toStdString());
        std::string reason;
        ASSERT_TRUE(crashed.Open(reason)) << reason;
        for (const RecoveryCopy& copy : copies)
            ASSERT_TRUE(crashed.Write(crashed.NewCopyName(), copy, reason)) << reason;
        for (const std::string& bytes : damaged) {
            QFile file(QString::fromStdString(crashed.Folder() + "/" + crashed.NewCopyName()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
    }
    struct Answered {
        QStringList listed; // script|state, a row each
        std::shared_ptr<SeenBox> warning;
    };
    // Answers the recovery dialog with `button`, then closes the warning that follows, if
    // one is to follow.
    static std::shared_ptr<Answered> Answer(QPushButton* (CRecoveryDlg::*button)() const,
                                            bool warningFollows = false) {
        auto answered = std::make_shared<Answered>();
        OnNextModal([answered, button, warningFollows](QWidget* modal) {
            auto* dialog = qobject_cast<CRecoveryDlg*>(modal);
            if (dialog == nullptr) {
                modal->close();
                return;
            }
            for (int row = 0; row < dialog->List()->topLevelItemCount(); ++row)
                answered->listed << dialog->List()->topLevelItem(row)->text(0) + u'|' +
                                        dialog->List()->topLevelItem(row)->text(2);
            (dialog->*button)()->click();
            if (warningFollows)
                answered->warning = CloseNextMessageBox();
        });
        return answered;
    }
    void Offer() { OfferRecovery(*store, *frame->Documents(), frame.get()); }
    static QByteArray BytesOf(CVarnelDoc* document) {
        return EncodeScriptFile(document->TextDocument()->toRawText(), document->GetLineEnds());
    }
};

RecoveryCopy CopyOf(const std::string& path, const std::string& bytes) {
    RecoveryCopy copy;
    copy.path = path;
    copy.title = "Varne3";
    copy.bytes = bytes;
    copy.takenAtMs = 1'800'000'000'000;
    return copy;
}

// The whole story: a Varnel types into a script and is killed before it saves; the next
// start offers the text, recovers it byte for byte, and Save writes it to the script.
TEST_F(RecoveryTest, TextTypedBeforeAKillIsRecoveredByteForByte) {
    PrivateSessionBus bus;
    if (!bus.Problem().isEmpty())
        GTEST_SKIP() << bus.Problem().toStdString();
    const QString script = Write(QStringLiteral("lost.vnl"), kChildScript);
    QProcess child;
    // No splash, which would take the first key.
    StartVarnel(child, bus, dir, {QStringLiteral("-Embedding"), script},
                QStringLiteral(RECOVERY_CHILD));
    ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "kept");
    EXPECT_TRUE(store->Folder().ClaimOrphans().empty()) << "a running Varnel's copy was offered";
    store->Folder().ReleaseClaims();
    child.kill(); // SIGKILL: nothing of the child's runs after this
    ASSERT_TRUE(child.waitForFinished(10000));

    const auto answered = Answer(&CRecoveryDlg::RecoverButton);
    Offer();
    EXPECT_EQ(answered->listed, QStringList{QDir::toNativeSeparators(script) + "|Whole"});
    ASSERT_EQ(frame->Frames().size(), 1);
    CVarnelDoc* document = frame->Frames()[0]->GetDocument();
    const QByteArray expected = EncodeScriptFile(kChildTypes, LineEnds::CRLF) + kChildScript;
    EXPECT_EQ(document->GetPathName(), CVarnelDoc::FileIdentity(script));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(BytesOf(document), expected);
    EXPECT_EQ(Read(script), kChildScript) << "recovering wrote to the script";

    ASSERT_TRUE(frame->SaveDocument(document, false));
    EXPECT_EQ(Read(script), expected);
    store->WaitForWrites();
    EXPECT_TRUE(Copies().isEmpty()) << "the saved script's copy is left";
}

TEST_F(RecoveryTest, DiscardDeletesTheCopiesAndLaterKeepsThem) {
    const QString untitled = QStringLiteral("Varne3 (never saved)|Whole");
    LeaveCopiesOfACrashedVarnel({CopyOf("", "$DefNames [ \"A\" ]\n")});

    auto answered = Answer(&CRecoveryDlg::LaterButton);
    Offer();
    EXPECT_EQ(answered->listed, QStringList{untitled});
    EXPECT_TRUE(frame->Frames().isEmpty());
    EXPECT_EQ(Copies().size(), 1);

    answered = Answer(&CRecoveryDlg::DiscardButton);
    Offer();
    EXPECT_EQ(answered->listed, QStringList{untitled}) << "kept for later, offered again";
    EXPECT_TRUE(frame->Frames().isEmpty());
    EXPECT_TRUE(Copies().isEmpty());
}

// A copy of a script never saved opens untitled, with the next new-script title; a copy cut
// short opens with what it holds and a warning; a damaged one is named and left in place.
TEST_F(RecoveryTest, UntitledCutShortAndDamagedCopies) {
    const std::string cut = CopyOf("/maps/cut.vnl", "0123456789").Serialize();
    LeaveCopiesOfACrashedVarnel({CopyOf("", "untitled text\r\n")},
                                {cut.substr(0, cut.size() - 3), "garbage"});

    const auto answered = Answer(&CRecoveryDlg::RecoverButton, true);
    Offer();
    EXPECT_EQ(answered->listed.size(), 3);
    ASSERT_EQ(frame->Frames().size(), 2);
    QStringList titles;
    for (CChildFrame* child : frame->Frames())
        titles << child->GetDocument()->GetTitle() + u'=' +
                      QString::fromLatin1(BytesOf(child->GetDocument()));
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Varne1=untitled text\r\n", "cut.vnl=0123456"}));
    ASSERT_TRUE(answered->warning && answered->warning->seen);
    const QString warning = answered->warning->text;
    EXPECT_TRUE(warning.contains(QStringLiteral("cut.vnl was cut short"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("(unknown) cannot be read")));
    EXPECT_EQ(Copies().size(), 3) << "two adopted, the damaged one left where it was";
}

TEST_F(RecoveryTest, TheCopyGoesWhenTheDocumentIsNoLongerModified) {
    const QString script = Write(QStringLiteral("kept.vnl"), "$DefNames [ \"G\" ]\n");
    const struct {
        const char* name;
        std::function<void(CChildFrame*)> unmodify;
    } cases[] = {
        {"saved", [this](CChildFrame* f) { frame->SaveDocument(f->GetDocument(), false); }},
        {"undone", [](CChildFrame* f) { f->View()->undo(); }},
        {"closed after No",
         [this](CChildFrame* f) {
             CloseNextMessageBox(QMessageBox::No);
             frame->Documents()->CloseDocument(f->GetDocument());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CChildFrame* child = frame->OpenDocumentFile(script);
        ASSERT_NE(child, nullptr);
        QTest::keyClicks(child->View(), QStringLiteral("x"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Copies().size() == 1; }, 5000));
        c.unmodify(child);
        store->WaitForWrites();
        EXPECT_TRUE(Copies().isEmpty());
        for (CChildFrame* open : frame->Frames()) {
            open->GetDocument()->SetModifiedFlag(false);
            open->close();
        }
        QApplication::processEvents();
    }
}

// A full disk or a read-only folder is said once in the status bar; typing and saving go
// on, and the copy is written once the disk has room again.
TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsSaidOnceAndTriedAgain) {
    const QString script = Write(QStringLiteral("full.vnl"), "$DefNames [ \"G\" ]\n");
    CChildFrame* child = frame->OpenDocumentFile(script);
    store->WaitForWrites();
    files.failing = FaultyFileSystem::Operation::Write;
    files.error = ENOSPC;
    QSignalSpy said(store.get(), &RecoveryStore::writingFailed);
    QTest::keyClicks(child->View(), QStringLiteral("a"));
    ASSERT_TRUE(said.wait(5000));
    EXPECT_EQ(frame->StatusBar()->currentMessage(),
              QStringLiteral("Unsaved text cannot be kept for recovery: No space left on device. "
                             "Varnel keeps trying."));
    QSignalSpy failures(store.get(), &RecoveryStore::written);
    QTest::keyClicks(child->View(), QStringLiteral("b"));
    ASSERT_TRUE(failures.wait(DocumentRecovery::kRetryMs + 3000));
    EXPECT_FALSE(failures[0][1].toBool());
    EXPECT_EQ(said.size(), 1) << "said more than once";
    EXPECT_TRUE(Copies().isEmpty());

    store->WaitForWrites(); // the file layer is the worker's while it writes
    files.failing.reset();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Copies().size() == 1; }, DocumentRecovery::kRetryMs + 3000));
    EXPECT_EQ(child->View()->toPlainText().left(2), QStringLiteral("ab"));
    EXPECT_TRUE(frame->SaveDocument(child->GetDocument(), false));
    EXPECT_EQ(Read(script).left(2), "ab");
}

} // namespace
