/*
 * Puts a script document through loading, editing and saving without a window, then checks the
 * files on disk and the state the document reports. Tests write their input into a temporary
 * folder, open it, and compare the saved file or the document's script bytes exactly. The failure
 * tests use a full disk or a failing file system and expect the old file and the modified flag to
 * survive a refused save.
 */
#include "editor/VarnelDoc.h"

#include "tests/files/FaultyFileSystem.h"
#include "tests/files/TinyTmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The bytes are flushed when `file` is destroyed at the return, so a caller can open the path
// right after. ASSERT_TRUE needs a function returning void and ends only this helper, not the test
// that called it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every byte value, between line breaks of the given kind.
QByteArray AllBytes(const QByteArray& lineEnd) {
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) {
        // Either value would be a line break of its own and mix a second kind into the text.
        if (value == '\n' || value == '\r')
            continue;
        bytes += static_cast<char>(value);
        // A break follows 15, 31 and so on up to 255, 16 in all, and the return adds one more, so
        // the text has an empty line near its end. That makes 254 values and 17 breaks: 271 bytes
        // with LF, 288 with CR LF.
        if (value % 16 == 15)
            bytes += lineEnd;
    }
    return bytes + lineEnd;
}

// GoogleTest builds a new fixture for each test, so each has an empty folder of its own, deleted
// with what is in it when the test ends.
struct DocumentTest : testing::Test {
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(DocumentTest, UneditedFilesAreSavedBackByteForByte) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"every byte, LF", AllBytes("\n")},
        {"every byte, CR LF", AllBytes("\r\n")},
        {"lone CRs in an LF file", QByteArray("a\rb\nc\r\r\nd\n\r")},
        {"lone CRs in a CR LF file", QByteArray("a\rb\r\nc\r\r\n")},
        {"mixed line ends", QByteArray("a\r\nb\nc\r\n")},
        {"no final line break", QByteArray("$DefNames [ \"G\" ]")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        const QString in = Path(QStringLiteral("in.vnl"));
        const QString out = Path(QStringLiteral("out.vnl"));
        WriteBytes(in, c.bytes);
        CVarnelDoc document;
        QString error;
        ASSERT_TRUE(document.OnOpenDocument(in, &error)) << c.name;
        EXPECT_FALSE(document.IsNewDocument());
        EXPECT_FALSE(document.IsModified());
        ASSERT_TRUE(document.OnSaveDocument(out, &error)) << c.name;
        EXPECT_EQ(ReadBytes(out), c.bytes) << c.name;
    }
}

// Only CR LF is a break in this file. The lone CR stays a character inside the second line, b\rc,
// both in the document and in the bytes, while each CR LF becomes one LF.
TEST_F(DocumentTest, ScriptTextHasOneLineFeedPerLine) {
    WriteBytes(Path(QStringLiteral("crlf.vnl")), "a\r\nb\rc\r\n");
    CVarnelDoc document;
    QString error;
    ASSERT_TRUE(document.OnOpenDocument(Path(QStringLiteral("crlf.vnl")), &error));
    EXPECT_EQ(document.GetLineEnds(), CVarnelDoc::LineEnds::CRLF);
    EXPECT_EQ(document.TextDocument()->blockCount(), 3); // two lines and the empty last one
    EXPECT_EQ(document.ScriptBytes(), "a\nb\rc\n");
}

// Only regular files open: a pipe would block the editor before its window appears, and
// /dev/zero would be read until memory runs out.
TEST_F(DocumentTest, FailedOpenSaysWhy) {
    const QString missing = Path(QStringLiteral("missing.vnl"));
    const QString pipe = Path(QStringLiteral("pipe.vnl"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString notRegular = QStringLiteral(" is not a regular file, so it cannot be opened as "
                                              "a script.");
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {missing, QDir::toNativeSeparators(missing) + QStringLiteral(" was not found.")},
        {dir.path(), QDir::toNativeSeparators(dir.path()) + notRegular},
        {pipe, QDir::toNativeSeparators(pipe) + notRegular},
        {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero") + notRegular},
    };
    for (const auto& c : cases) {
        CVarnelDoc document;
        QString error;
        EXPECT_FALSE(document.OnOpenDocument(c.path, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(document.GetPathName().isEmpty());
    }
}

// A full disk must neither cut the file nor be reported as a save.
TEST_F(DocumentTest, SaveOnAFullDiskKeepsTheOldFileAndTheChanges) {
    // Mount answers with an empty string when it worked; otherwise the test is skipped with the
    // reason, not failed.
    TinyTmpfs disk;
    if (const std::string why = disk.Mount("64k"); !why.empty())
        GTEST_SKIP() << why;
    const QString path = QString::fromStdString(disk.Path("script.vnl"));
    const QByteArray old(1400, 'o');
    WriteBytes(path, old);
    CVarnelDoc document;
    QString error;
    ASSERT_TRUE(document.OnOpenDocument(path, &error));
    QTextCursor(document.TextDocument()).insertText(QString(100, u'n'));
    // The disk is filled only now because the old file had to be written first. The save would
    // need 1500 bytes, 1400 old and 100 new.
    disk.FillLeaving(0);
    EXPECT_FALSE(document.OnSaveDocument(path, &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadBytes(path), old);
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheChanges) {
    const QString path = Path(QStringLiteral("script.vnl"));
    WriteBytes(path, "old text\n");
    // Declared before the document, so it is destroyed after the document that was given it.
    FaultyFileSystem files;
    CVarnelDoc document;
    document.UseFileSystem(files);
    QString error;
    ASSERT_TRUE(document.OnOpenDocument(path, &error));
    document.TextDocument()->setPlainText(QStringLiteral("new text"));

    // The disk fills up only when the written bytes are flushed.
    files.failing = FaultyFileSystem::Operation::Flush;
    files.error = ENOSPC;
    EXPECT_FALSE(document.OnSaveDocument(path, &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_EQ(ReadBytes(path), QByteArray("old text\n"));
    EXPECT_TRUE(document.IsModified());
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"script.vnl"});
}

TEST_F(DocumentTest, SaveIntoAFolderThatIsGoneFails) {
    CVarnelDoc document;
    document.OnNewDocument(QStringLiteral("Varne1"));
    document.TextDocument()->setPlainText(QStringLiteral("text"));
    QString error;
    EXPECT_FALSE(document.OnSaveDocument(Path(QStringLiteral("gone/script.vnl")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(document.IsModified());
    // A failed save must not rename the document: it would otherwise carry the title of a file
    // that does not exist.
    EXPECT_EQ(document.GetTitle(), QStringLiteral("Varne1"));
}

TEST_F(DocumentTest, NewDocumentsStayNewAfterSaving) {
    CVarnelDoc document;
    document.OnNewDocument(QStringLiteral("Varne1"));
    EXPECT_TRUE(document.IsNewDocument());
    QString error;
    ASSERT_TRUE(document.OnSaveDocument(Path(QStringLiteral("saved.vnl")), &error));
    // Saving changes the title but not this flag; only the document that opens the file from disk
    // reports false.
    EXPECT_TRUE(document.IsNewDocument());
    EXPECT_EQ(document.GetTitle(), QStringLiteral("saved.vnl"));
    CVarnelDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(Path(QStringLiteral("saved.vnl")), &error));
    EXPECT_FALSE(reopened.IsNewDocument());
}

TEST_F(DocumentTest, CharactersBeyondEightBitsAreKeptAsUtf8) {
    // U+00E9 fits in one byte and stays E9, not its two-byte UTF-8 form. U+20AC takes three bytes,
    // and U+1F600, two code units in a QString, takes four, eight bytes in all.
    EXPECT_EQ(EncodeScriptFile(QStringLiteral("\u00e9\u20ac\U0001F600"), LineEnds::LF),
              QByteArray("\xE9\xE2\x82\xAC\xF0\x9F\x98\x80"));
}

TEST_F(DocumentTest, EditsAfterLoadingCanBeUndoneButTheLoadCannot) {
    WriteBytes(Path(QStringLiteral("undo.vnl")), "line one\n");
    CVarnelDoc document;
    QString error;
    ASSERT_TRUE(document.OnOpenDocument(Path(QStringLiteral("undo.vnl")), &error));
    // If the load could be undone, one undo too many would empty the script the user just opened.
    EXPECT_FALSE(document.TextDocument()->isUndoAvailable());
    QTextCursor(document.TextDocument()).insertText(QStringLiteral("typed "));
    EXPECT_TRUE(document.IsModified());
    document.TextDocument()->undo();
    EXPECT_EQ(document.ScriptBytes(), "line one\n");
    // Undo leads back to the loaded text, so the document counts as unmodified again without a
    // save.
    EXPECT_FALSE(document.IsModified());
}

// The bytes for the checker are kept between checks: every way the text can change must
// drop them, or a check would read a stale script.
TEST_F(DocumentTest, BytesForTheCheckerFollowEveryChangeOfTheText) {
    WriteBytes(Path(QStringLiteral("kept.vnl")), "one\ntwo\n");
    CVarnelDoc document;
    QString error;
    ASSERT_TRUE(document.OnOpenDocument(Path(QStringLiteral("kept.vnl")), &error));
    QTextDocument* text = document.TextDocument();
    // This first call matters: it makes the document build its bytes, so that the edit below has
    // something stale to drop.
    EXPECT_EQ(document.ScriptBytes(), "one\ntwo\n");

    QTextCursor(text).insertText(QStringLiteral("zero "));
    EXPECT_EQ(document.ScriptBytes(), "zero one\ntwo\n");
    QTextCursor end(text);
    end.movePosition(QTextCursor::End);
    end.deletePreviousChar(); // the last line break
    EXPECT_EQ(document.ScriptBytes(), "zero one\ntwo");
    text->undo();
    EXPECT_EQ(document.ScriptBytes(), "zero one\ntwo\n");
    text->setPlainText(QStringLiteral("other"));
    EXPECT_EQ(document.ScriptBytes(), "other");
    // Opening again in the same document replaces the text without an edit by the user, and so
    // does OnNewDocument below; both must drop the bytes as typing does.
    ASSERT_TRUE(document.OnOpenDocument(Path(QStringLiteral("kept.vnl")), &error));
    EXPECT_EQ(document.ScriptBytes(), "one\ntwo\n");
    document.OnNewDocument(QStringLiteral("Varne1"));
    EXPECT_EQ(document.ScriptBytes(), "");
}
