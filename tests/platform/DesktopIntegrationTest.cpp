#include "platform/DesktopIntegration.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString kEntry = QStringLiteral("applications/com.kestrelforge.Varnel.desktop");
const QString kMime = QStringLiteral("mime/packages/varnel.xml");
// Whole seconds, so that the time reads back equal even where a file system keeps no fractions. No
// file written during a run can carry it.
const QDateTime kLongAgo(QDate(2001, 2, 3), QTime(4, 5, 6));

// A missing or unreadable file gives an empty array, the same as an empty file, so callers that
// compare two files check for content first.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits each line at its first '=', so a value may contain more of them: "Type=Application" has
// it at index 4, giving the key "Type" and the rest from index 5. Group headers, blank lines and
// lines that begin with '=' are dropped. Groups are not told apart, and a repeated key keeps its
// last value.
QHash<QString, QString> EntryKeys(const QString& path) {
    QHash<QString, QString> keys;
    const QList<QByteArray> lines = ReadFile(path).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            keys.insert(QString::fromUtf8(line.left(equals)),
                        QString::fromUtf8(line.mid(equals + 1)));
    }
    return keys;
}

// Sorted, because a directory is listed in no fixed order and the results are compared as lists. A
// folder that does not exist gives an empty list.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Files that a run rewrites get a new time stamp; files it leaves alone keep this old one.
void AgeFiles(const QStringList& files) {
    for (const QString& path : files) {
        QFile file(path);
        // The time can be set only on an open file. ReadWrite opens it without truncating, so the
        // content stays as the code under test wrote it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
    }
}

// Returns bare file names in the order of the input. Icons of different sizes share a name, so a
// list with "varnel.png" does not say which size was written.
QStringList RewrittenFiles(const QStringList& files) {
    QStringList rewritten;
    for (const QString& path : files) {
        if (QFileInfo(path).lastModified() != kLongAgo)
            rewritten << QFileInfo(path).fileName();
    }
    return rewritten;
}

class DesktopIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_data.isValid());
        ASSERT_TRUE(m_tools.isValid());
        m_savedPath = qgetenv("PATH");
        // Stand-ins for the cache tools are the only programs the code under test can find.
        qputenv("PATH", m_tools.path().toUtf8());
    }
    // PATH belongs to the whole process, so later tests would lose their programs without this.
    void TearDown() override { qputenv("PATH", m_savedPath); }

    // A stand-in cache tool that writes its arguments to a file named after itself.
    void AddTool(const QString& name) {
        QFile script(m_tools.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // `"$@"` prints one argument per line and keeps blanks inside an argument. The script
        // names /bin/sh by its full path and printf is built into the usual shells, so the reduced
        // PATH does not stop it.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Marker(name).toUtf8() + "'\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString Marker(const QString& tool) const { return m_tools.filePath(tool + ".ran"); }
    QString Data(const QString& relative) const { return m_data.filePath(relative); }

    QTemporaryDir m_data;
    QTemporaryDir m_tools;
    QByteArray m_savedPath;
};

TEST_F(DesktopIntegrationTest, WritesMimePackageDesktopEntryAndIcons) {
    const DesktopFileChanges changes = WriteDesktopFiles(m_data.path(), "/opt/varnel/bin/varnel");
    EXPECT_TRUE(changes.mimePackage);
    EXPECT_TRUE(changes.desktopEntry);
    EXPECT_TRUE(changes.icons);

    // Element name, or element@attribute, to its text.
    QHash<QString, QString> mime;
    QXmlStreamReader xml(ReadFile(Data(kMime)));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString element = xml.name().toString();
        // Attributes are taken before the text, because readElementText moves the reader on to the
        // end tag. An element such as glob with pattern "*.vnl" is stored under "glob@pattern".
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            mime.insert(element + "@" + attribute.name().toString(), attribute.value().toString());
        if (element == "comment")
            mime.insert(element, xml.readElementText());
    }
    // The loop also ends at a syntax error, as atEnd() is true then, so the error has to be asked
    // for separately.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(mime.value("mime-type@type"), "text/x-varnel");
    EXPECT_EQ(mime.value("comment"), "Varnel Document");
    EXPECT_EQ(mime.value("glob@pattern"), "*.vnl");
    EXPECT_EQ(mime.value("sub-class-of@type"), "text/plain");
    EXPECT_EQ(mime.value("generic-icon@name"), "text-x-varnel");

    const QString entryPath = Data(kEntry);
    ASSERT_TRUE(ReadFile(entryPath).startsWith("[Desktop Entry]\n"));
    const QHash<QString, QString> entry = EntryKeys(entryPath);
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Name"), "Varnel");
    EXPECT_FALSE(entry.value("Comment").isEmpty());
    EXPECT_EQ(entry.value("Exec"), "\"/opt/varnel/bin/varnel\" --shell-open %F");
    EXPECT_EQ(entry.value("Icon"), "varnel");
    EXPECT_EQ(entry.value("MimeType"), "text/x-varnel;");
    EXPECT_EQ(entry.value("Categories"), "Development;TextEditor;");
    EXPECT_EQ(entry.value("Terminal"), "false");
    EXPECT_EQ(entry.value("DBusActivatable"), "true");
    // The bus starts the same program when the desktop opens a file and no editor runs.
    EXPECT_EQ(ReadFile(Data("dbus-1/services/com.kestrelforge.Varnel.service")),
              "[D-BUS Service]\nName=com.kestrelforge.Varnel\nExec='/opt/varnel/bin/varnel'\n");

    for (const char* kind : {"apps/varnel", "mimetypes/text-x-varnel"}) {
        for (int size : {16, 32, 48, 64, 128, 256}) {
            // Both %1 markers take the size: 16 gives "icons/hicolor/16x16/apps/varnel.png". The
            // same relative path names the file on disk and, behind ":/", the built-in resource.
            const QString relative = QString("icons/hicolor/%1x%1/%2.png").arg(size).arg(kind);
            SCOPED_TRACE(relative.toStdString());
            const QByteArray image = ReadFile(Data(relative));
            // Two files that cannot be read would compare as equal empty arrays, so the written
            // one must have content first.
            EXPECT_FALSE(image.isEmpty());
            EXPECT_EQ(image, ReadFile(":/" + relative));
        }
    }
}

TEST_F(DesktopIntegrationTest, WrittenEntryPassesTheDesktopValidator) {
    qputenv("PATH", m_savedPath);
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // The blank, the percent sign and the quotes each need treatment in the Exec line, which makes
    // this path a hard case for the validator.
    WriteDesktopFiles(m_data.path(), "/opt/My Games/100% \"new\"/varnel");
    QProcess process;
    process.start(validator, {Data(kEntry)});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitCode(), 0) << output.constData();
    EXPECT_FALSE(output.contains("error")) << output.constData();
}

TEST_F(DesktopIntegrationTest, RewritesOnlyFilesWhoseContentDiffers) {
    WriteDesktopFiles(m_data.path(), "/opt/varnel/bin/varnel");
    const QStringList files = FilesBelow(m_data.path());
    // Two kinds of icon in six sizes make 12 files; the MIME package, the desktop entry and the
    // bus service make up the 15.
    ASSERT_EQ(files.size(), 15);

    AgeFiles(files);
    EXPECT_FALSE(WriteDesktopFiles(m_data.path(), "/opt/varnel/bin/varnel").Any());
    EXPECT_EQ(RewrittenFiles(files), QStringList());

    // The files still carry the old time, as the run before touched none. Only the desktop entry
    // and the bus service contain the program path, so a new path rewrites those two and leaves
    // the rest.
    const DesktopFileChanges moved = WriteDesktopFiles(m_data.path(), "/usr/bin/varnel");
    EXPECT_TRUE(moved.desktopEntry);
    EXPECT_FALSE(moved.mimePackage);
    EXPECT_FALSE(moved.icons);
    EXPECT_EQ(RewrittenFiles(files),
              (QStringList{"com.kestrelforge.Varnel.desktop", "com.kestrelforge.Varnel.service"}));

    // The two files just rewritten have new time stamps, so all are aged again before the next
    // run.
    AgeFiles(files);
    QFile icon(Data("icons/hicolor/32x32/apps/varnel.png"));
    // Writing the damage already renews this icon's time stamp. Its repair therefore shows in the
    // flag and the content, while the time stamps prove that the other files were left alone.
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly | QIODevice::Truncate));
    icon.write("damaged");
    icon.close();
    const DesktopFileChanges repaired = WriteDesktopFiles(m_data.path(), "/usr/bin/varnel");
    EXPECT_TRUE(repaired.icons);
    EXPECT_FALSE(repaired.desktopEntry);
    EXPECT_EQ(ReadFile(icon.fileName()), ReadFile(":/icons/hicolor/32x32/apps/varnel.png"));
    EXPECT_EQ(RewrittenFiles(files), QStringList{"varnel.png"});
}

TEST_F(DesktopIntegrationTest, UnwritableDataFolderIsIgnored) {
    // No folder can be created below a regular file, whatever rights the user has, so this fails
    // even for root, whom folder permissions would not stop.
    QFile blocker(Data("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(WriteDesktopFiles(blocker.fileName() + "/share", "/usr/bin/varnel").Any());
}

TEST_F(DesktopIntegrationTest, ExecQuotesTheProgramPath) {
    struct Case {
        QString program;
        QString exec; // as it stands in the file
    };
    // Two rules of escaping apply one after the other. Quoting puts a backslash before a dollar
    // sign, backquote, double quote or backslash, and the string value then doubles every
    // backslash. So `$` becomes `\$` and then `\\$`, and one backslash becomes two and then four.
    // A percent sign is doubled, since a single one starts a field code such as %F.
    const Case cases[] = {
        {"/usr/bin/varnel", R"("/usr/bin/varnel" --shell-open %F)"},
        {"/opt/My Games/varnel", R"("/opt/My Games/varnel" --shell-open %F)"},
        {"/opt/100%/varnel", R"("/opt/100%%/varnel" --shell-open %F)"},
        {"/opt/a$b`c/varnel", R"("/opt/a\\$b\\`c/varnel" --shell-open %F)"},
        {"/opt/say \"hi\"/varnel", R"("/opt/say \\"hi\\"/varnel" --shell-open %F)"},
        {"/opt/back\\slash/varnel", R"("/opt/back\\\\slash/varnel" --shell-open %F)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecValue(c.program), c.exec) << c.program.toStdString();
}

TEST_F(DesktopIntegrationTest, RefreshesTheCachesOfChangedGroupsOnly) {
    // All three tools are present in every case, so one that is started without need would show up
    // in the returned list.
    for (const char* tool :
         {"update-mime-database", "update-desktop-database", "gtk-update-icon-cache"})
        AddTool(tool);
    struct Case {
        const char* name;
        DesktopFileChanges changes;
        QStringList tools;
    };
    // The flags stand in the order MIME package, desktop entry, icons.
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"MIME package", {true, false, false}, {"update-mime-database"}},
        {"desktop entry", {false, true, false}, {"update-desktop-database"}},
        {"icons", {false, false, true}, {"gtk-update-icon-cache"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const QString& tool : c.tools)
            expected << m_tools.filePath(tool);
        // The returned list holds the full paths of the started tools as found through PATH, not
        // their bare names.
        EXPECT_EQ(RefreshDesktopCaches(m_data.path(), c.changes), expected);
    }

    // Nothing is started from here on: the markers were written by the tools that the cases above
    // started. Each value is the whole argument list, one argument per line, with the folder last.
    const QHash<QString, QByteArray> arguments = {
        {"update-mime-database", m_data.filePath("mime").toUtf8() + "\n"},
        {"update-desktop-database", "-q\n" + m_data.filePath("applications").toUtf8() + "\n"},
        {"gtk-update-icon-cache",
         "-q\n-f\n-t\n" + m_data.filePath("icons/hicolor").toUtf8() + "\n"},
    };
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // A tool may still be running when RefreshDesktopCaches returns, so the marker is polled.
        // Comparing the whole content keeps a half-written marker from passing.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return ReadFile(Marker(it.key())) == it.value(); }, 10000))
            << ReadFile(Marker(it.key())).constData();
    }
}

TEST_F(DesktopIntegrationTest, MissingCacheToolsAreSkipped) {
    EXPECT_EQ(RefreshDesktopCaches(m_data.path(), {true, true, true}), QStringList());
}

TEST_F(DesktopIntegrationTest, RegistersInTheUsersDataFolderAndRefreshesOnlyOnChange) {
    AddTool("update-desktop-database");
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Stops the test before the recursive removal below if the data folder lies outside the home
    // folder.
    ASSERT_TRUE(dataHome.startsWith(QDir::homePath())); // the tests' temporary home
    QDir(dataHome).removeRecursively();                 // as on a first start

    RegisterDesktopIntegration("/opt/varnel/bin/varnel");
    const QString entry = dataHome + "/" + kEntry;
    EXPECT_EQ(EntryKeys(entry).value("Exec"), "\"/opt/varnel/bin/varnel\" --shell-open %F");
    const QByteArray expected = "-q\n" + dataHome.toUtf8() + "/applications\n";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ReadFile(Marker("update-desktop-database")) == expected; }, 10000));

    const QStringList files = FilesBelow(dataHome + "/applications") +
                              FilesBelow(dataHome + "/mime/packages") +
                              FilesBelow(dataHome + "/icons");
    // Ageing the files makes the second registration with the same path visible: a file written
    // again would lose the old time.
    AgeFiles(files);
    RegisterDesktopIntegration("/opt/varnel/bin/varnel");
    EXPECT_EQ(RewrittenFiles(files), QStringList());
}

// An installation prefix whose share folder holds the desktop entry, as a package lays it out.
QString MakeInstalledPrefix(const QString& prefix) {
    const QString entry = prefix + "/share/" + kEntry;
    if (!QDir().mkpath(prefix + "/bin") || !QDir().mkpath(QFileInfo(entry).absolutePath()))
        return QString();
    QFile file(entry);
    return file.open(QIODevice::WriteOnly) && file.write("[Desktop Entry]\n") > 0 ? prefix
                                                                                  : QString();
}

TEST_F(DesktopIntegrationTest, RecognisesASystemInstallation) {
    const QString prefix = MakeInstalledPrefix(Data("usr"));
    ASSERT_FALSE(prefix.isEmpty());
    // The folder "build" has to exist on disk for the path "build/../usr/bin" to resolve to the
    // program folder.
    ASSERT_TRUE(QDir().mkpath(Data("build/shell")));
    ASSERT_TRUE(QFile::link(prefix + "/share", Data("share-link")));
    struct Case {
        const char* name;
        QString programDir;
        QStringList systemDataDirs;
        bool expected;
    };
    // A program counts as installed when the share folder beside its bin folder holds the desktop
    // entry and is also one of the searched data folders. The first four cases name the same
    // folders in different ways and must agree; the others lack the searched folder or the entry.
    const Case cases[] = {
        {"share folder searched by the desktop",
         prefix + "/bin",
         {"/nonexistent/share", prefix + "/share"},
         true},
        {"data folder named with a trailing slash", prefix + "/bin", {prefix + "/share/"}, true},
        {"data folder named through a symbolic link", prefix + "/bin", {Data("share-link")}, true},
        {"program dir named with ..", Data("build/../usr/bin"), {prefix + "/share"}, true},
        {"share folder the desktop does not search", prefix + "/bin", {"/usr/share"}, false},
        {"no data folders", prefix + "/bin", {}, false},
        {"build folder without a desktop entry", Data("build/shell"), {Data("build/share")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSystemInstallation(c.programDir, c.systemDataDirs), c.expected) << c.name;
}

TEST_F(DesktopIntegrationTest, SystemInstallationRegistersNothingForTheUser) {
    const QString prefix = MakeInstalledPrefix(Data("usr"));
    ASSERT_FALSE(prefix.isEmpty());
    const QByteArray savedDataDirs = qgetenv("XDG_DATA_DIRS");
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(dataHome.startsWith(QDir::homePath())); // the tests' temporary home
    QDir(dataHome).removeRecursively();

    // Lists the prefix's share folder among the desktop's data folders, which makes the program in
    // its bin folder a system installation.
    qputenv("XDG_DATA_DIRS", (prefix + "/share:/usr/share").toUtf8());
    RegisterDesktopIntegration(prefix + "/bin/varnel");
    // The names are joined into one string so that a failure prints the files that were written.
    EXPECT_EQ(FilesBelow(dataHome).join('\n').toStdString(), "");

    // The same program outside the desktop's data folders registers for the user.
    qputenv("XDG_DATA_DIRS", "/usr/share");
    RegisterDesktopIntegration(prefix + "/bin/varnel");
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/" + kEntry));
    // qgetenv returns a null array for a variable that was not set, as opposed to an empty one, so
    // that state is restored by unsetting it.
    if (savedDataDirs.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", savedDataDirs);
}

} // namespace
