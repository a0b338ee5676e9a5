/*
 * Checks how the user guide is found and opened. FindHelpFile prefers varnel.html in the program's
 * folder and falls back on share/doc/varnel beside that folder; OpenHelpFileFrom hands the result
 * to QDesktopServices or reports the missing file in a message box. The fixture builds this layout
 * in a temporary folder and catches file URLs before they reach a browser.
 */
#include "platform/HelpFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the URLs that QDesktopServices would hand to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> m_urls;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to remain a slot
    // that takes a QUrl.
    void Open(const QUrl& url) { m_urls << url; }
};

class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_programDir = m_dir.filePath("bin");
        ASSERT_TRUE(QDir().mkpath(m_programDir));
        QDesktopServices::setUrlHandler("file", &m_catcher, "Open");
    }
    // The handler is registered for the whole process and has to go before m_catcher is destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    // Creates an empty file with its folders and returns the cleaned path, which is compared with
    // the result of FindHelpFile. It returns a value, so it can use EXPECT but not ASSERT.
    QString Place(const QString& relative) {
        const QString path = QDir::cleanPath(m_dir.filePath(relative));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir m_dir;
    QString m_programDir;
    UrlCatcher m_catcher;
};

TEST_F(HelpFileTest, LooksBesideTheProgramThenInTheInstalledDocFolder) {
    EXPECT_EQ(FindHelpFile(m_programDir), QString());

    const QString installed = Place("share/doc/varnel/varnel.html");
    EXPECT_EQ(FindHelpFile(m_programDir), installed);

    // The installed guide is still in place, so this shows which of the two wins.
    const QString beside = Place("bin/varnel.html");
    EXPECT_EQ(FindHelpFile(m_programDir), beside);

    EXPECT_TRUE(OpenHelpFileFrom(m_programDir, nullptr));
    EXPECT_EQ(m_catcher.m_urls, QList<QUrl>{QUrl::fromLocalFile(beside)});

    // A diagnostic's help opens the guide at the section of its code.
    EXPECT_TRUE(OpenHelpFileFrom(m_programDir, nullptr, QStringLiteral("V101")));
    ASSERT_EQ(m_catcher.m_urls.size(), 2);
    EXPECT_EQ(m_catcher.m_urls[1].toLocalFile(), beside);
    EXPECT_EQ(m_catcher.m_urls[1].fragment(), QStringLiteral("V101"));
}

TEST_F(HelpFileTest, AFolderOfThatNameIsNoHelpFile) {
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("bin/varnel.html")));
    const QString installed = Place("share/doc/varnel/varnel.html");
    EXPECT_EQ(FindHelpFile(m_programDir), installed);
}

TEST_F(HelpFileTest, MissingHelpFileIsReportedByName) {
    QString caption;
    QString text;
    // OpenHelpFileFrom does not return while its modal box is open. The timer fires inside the
    // box's event loop, notes the caption and text, and accepts the box; until one is up, a tick
    // does nothing.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    closer.start(10);

    EXPECT_FALSE(OpenHelpFileFrom(m_programDir, nullptr));
    EXPECT_EQ(caption, "Varnel");
    EXPECT_TRUE(text.contains("\"varnel.html\"")) << text.toStdString();
    EXPECT_TRUE(text.contains(m_programDir)) << text.toStdString();
    EXPECT_TRUE(text.contains(m_dir.filePath("share/doc/varnel"))) << text.toStdString();
    EXPECT_TRUE(m_catcher.m_urls.isEmpty());
}

TEST(HelpFileBuildTest, BuildPutsTheGuideBesideTheProgram) {
    const QString guide = FindHelpFile(VARNEL_PROGRAM_DIR);
    // Comparing the full path rules out a guide found in the fallback folder.
    ASSERT_EQ(guide, QString(VARNEL_PROGRAM_DIR "/varnel.html"));
    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.contains("<title>Varnel User Guide</title>"));
}

} // namespace

#include "HelpFileTest.moc"
