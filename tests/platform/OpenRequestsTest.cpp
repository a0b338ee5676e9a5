/*
 * Checks how a request to open files travels from a second program start to the running editor.
 * Plain functions come first: parsing, splitting and path filtering are compared with tables of
 * expected results. The fixture tests then drive a listening OpenRequestServer over a local socket
 * and watch its openRequested signal. Server and test share one thread, so the server answers
 * while the test runs the event loop, and the sending helpers do that. The last tests call
 * SendOpenRequest and listen() on names that are free, in use or left behind.
 */
#include "shell/platform/OpenRequests.h"
#include "shell/platform/OpenRequestProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QString UniqueServerName() {
    // The process id keeps test programs running at the same time apart, the counter keeps the
    // tests within one process apart.
    static int nServers = 0;
    return QString("varnel-open-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++nServers);
}

// Each path in `paths` must bring its own line feed; the one added here then forms the empty line
// that ends the request. "/a.vnl\n" becomes "VARNEL-OPEN 1\n/a.vnl\n\n".
QByteArray Request(const QByteArray& paths) {
    return "VARNEL-OPEN 1\n" + paths + "\n";
}

TEST(OpenRequestProtocolTest, ParsesOnlyWellFormedRequests) {
    struct Case {
        const char* name;
        QByteArray message;
        OpenRequestParse result;
        QStringList paths;
    };
    QByteArray manyPaths;
    QStringList manyList;
    // Fills a request exactly to the file limit, so that adding "/extra" below makes the smallest
    // request that breaks it.
    for (int i = 0; i < kOpenRequestMaxFiles; ++i) {
        manyList << "/f" + QString::number(i);
        manyPaths += manyList.last().toUtf8() + "\n";
    }
    // Incomplete stands for bytes that may still grow into a valid request, Malformed for bytes
    // that no continuation can mend. The zero-byte row passes its length, 9, because the text
    // would otherwise end at the zero. The last row has no line feed after its path, so the size
    // limit alone makes it Malformed and not Incomplete.
    const Case cases[] = {
        {"two paths",
         Request("/a/b.vnl\n/c d/e.vnl\n"),
         OpenRequestParse::Complete,
         {"/a/b.vnl", "/c d/e.vnl"}},
        {"UTF-8 path",
         Request("/sc\xc3\xa9nes/a.vnl\n"),
         OpenRequestParse::Complete,
         {QString::fromUtf8("/sc\xc3\xa9nes/a.vnl")}},
        {"no paths", Request(""), OpenRequestParse::Complete, {}},
        {"as many paths as allowed", Request(manyPaths), OpenRequestParse::Complete, manyList},
        {"start of the magic line", "VARNEL-OP", OpenRequestParse::Incomplete, {}},
        {"no terminating line", "VARNEL-OPEN 1\n/a.vnl\n", OpenRequestParse::Incomplete, {}},
        {"unfinished path", "VARNEL-OPEN 1\n/a.v", OpenRequestParse::Incomplete, {}},
        {"other version",
         Request("/a.vnl\n").replace("1\n", "2\n"),
         OpenRequestParse::Malformed,
         {}},
        {"other greeting", "GET / HTTP/1.0\r\n\r\n", OpenRequestParse::Malformed, {}},
        {"data after the terminator",
         Request("/a.vnl\n") + "/b.vnl\n",
         OpenRequestParse::Malformed,
         {}},
        {"invalid UTF-8", Request("/\xff\xfe.vnl\n"), OpenRequestParse::Malformed, {}},
        {"zero byte", Request(QByteArray("/a\0b.vnl\n", 9)), OpenRequestParse::Malformed, {}},
        {"one path too many", Request(manyPaths + "/extra\n"), OpenRequestParse::Malformed, {}},
        {"over the size limit",
         "VARNEL-OPEN 1\n/" + QByteArray(kOpenRequestMaxBytes, 'a'),
         OpenRequestParse::Malformed,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset entry shows that the output list changes on Complete alone, and that Complete
        // replaces the list: the row without paths expects it empty.
        QStringList paths{"untouched"};
        EXPECT_EQ(ParseOpenRequest(c.message, paths), c.result);
        EXPECT_EQ(paths,
                  c.result == OpenRequestParse::Complete ? c.paths : QStringList{"untouched"});
    }
}

TEST(OpenRequestProtocolTest, SplitsLongListsIntoRequestsWithinTheLimits) {
    QStringList paths;
    for (int i = 0; i < 600; ++i)
        paths << "/scripts/" + QString::number(i) + ".vnl";
    // Each of these paths is 20001 bytes long. Three with their line feeds make 60006 bytes, four
    // make 80008, and the expected split of 3 and 1 puts the size limit between the two.
    const QString longPath = "/" + QString(20000, 'x');
    const QStringList longPaths{longPath, longPath, longPath, longPath};
    // An empty path would read as the terminating line, a line feed would cut one path in two, and
    // the last path is too long for a request of its own.
    const QStringList unsendable{"", "/line\nfeed.vnl", "/" + QString(kOpenRequestMaxBytes, 'y')};

    struct Case {
        const char* name;
        QStringList paths;
        // An entry of 0 is a request without paths: an empty list still yields one request.
        QList<qsizetype> sizes; // paths per request
        QStringList carried;    // all requests' paths together
    };
    const Case cases[] = {
        {"empty list", {}, {0}, {}},
        {"by count", paths, {256, 256, 88}, paths},
        {"by size", longPaths, {3, 1}, longPaths},
        {"unsendable paths left out", unsendable + QStringList{"/a.vnl"}, {1}, {"/a.vnl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QStringList> requests = SplitOpenRequests(c.paths);
        QList<qsizetype> sizes;
        QStringList carried;
        for (const QStringList& request : requests) {
            sizes << request.size();
            QStringList parsed;
            // Each part goes through the real formatter and parser, so the parser itself judges
            // whether the split kept to the limits.
            EXPECT_EQ(ParseOpenRequest(FormatOpenRequest(request), parsed),
                      OpenRequestParse::Complete);
            EXPECT_EQ(parsed, request);
            carried += parsed;
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(carried, c.carried);
    }
}

TEST(OpenRequestProtocolTest, AcceptsOnlyAbsolutePathsOfExistingRegularFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The canonical folder is used because the temporary folder may itself lie behind a symbolic
    // link, and the result is compared as text.
    const QString script = QDir(dir.path()).canonicalPath() + "/a.vnl";
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(script, dir.filePath("link.vnl")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.vnl"));

    // A path starting with "./" is relative even with an absolute path behind it. The link points
    // to the script, and it must not add a second entry.
    const QStringList accepted = AcceptableOpenPaths({
        dir.filePath("folder.vnl"),
        dir.filePath("missing.vnl"),
        "a.vnl",
        "./" + dir.filePath("a.vnl"),
        dir.filePath("sub/../a.vnl"),
        script,
        dir.filePath("link.vnl"),
    });
    EXPECT_EQ(accepted, QStringList{script});
}

// Gives each test a fresh folder, a fresh name and a server already listening on it. The name is
// declared before the server and is passed to listen() in SetUp.
class OpenRequestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_server.listen(m_strName));
    }

    // Creates an empty file and returns its canonical path, the form in which the tests expect the
    // server to report it.
    QString MakeFile(const QString& name) {
        const QString path = QDir(m_dir.path()).canonicalPath() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // SendOpenRequest blocks until the answer comes, so it runs beside the event loop that
    // serves the request.
    bool SendBeside(const QStringList& files) {
        // Capturing by reference is sound because the future is waited for before this function
        // returns. The sender's limit of 5000 is below the 10000 ms of the loop, so an unanswered
        // send comes back as false before the loop gives up.
        auto sent =
            std::async(std::launch::async, [&] { return SendOpenRequest(files, m_strName, 5000); });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            10000));
        return sent.get();
    }

    // Sends raw bytes and returns whatever the server answered before it hung up.
    QByteArray SendRaw(const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(m_strName);
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(bytes);
        QByteArray reply;
        QObject::connect(&socket, &QLocalSocket::readyRead, [&] { reply += socket.readAll(); });
        // The server hanging up marks the end of the exchange, so an empty reply means that no
        // answer was given, not that it is late.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000));
        return reply + socket.readAll();
    }

    QTemporaryDir m_dir;
    QString m_strName = UniqueServerName();
    OpenRequestServer m_server;
};

TEST_F(OpenRequestServerTest, RequestFromASecondStartArrivesWithItsFiles) {
    QSignalSpy opened(&m_server, &OpenRequestServer::openRequested);
    const QString first = MakeFile("first.vnl");
    const QString second = MakeFile("second script.vnl");

    EXPECT_TRUE(SendBeside({first, second, m_dir.filePath("missing.vnl")}));
    // Stops the test here if no signal came, since reading at(0) of an empty spy would be out of
    // range.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toStringList(), (QStringList{first, second}));
}

TEST_F(OpenRequestServerTest, RelativePathsAreMadeAbsoluteBySender) {
    QSignalSpy opened(&m_server, &OpenRequestServer::openRequested);
    const QString file = MakeFile("here.vnl");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // The working folder belongs to the whole process and must stay changed until the sending
    // thread is done. It is put back before any check that could leave the test.
    const bool sent = SendBeside({"here.vnl"});
    QDir::setCurrent(previous);

    EXPECT_TRUE(sent);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toStringList(), QStringList{file});
}

TEST_F(OpenRequestServerTest, MalformedRequestsAreDroppedUnanswered) {
    QSignalSpy opened(&m_server, &OpenRequestServer::openRequested);
    const QByteArray path = MakeFile("a.vnl").toUtf8();
    // QByteArrayLiteral takes its size from the literal, so the binary message keeps its leading
    // zero byte.
    const QByteArray malformed[] = {
        "VARNEL-OPEN 2\n" + path + "\n\n",
        QByteArrayLiteral("\x00\x01\x02\xff binary junk\n\n"),
        Request(path + "\n") + "trailing\n",
        "VARNEL-OPEN 1\n" + QByteArray(kOpenRequestMaxBytes + 10, 'a'),
    };
    for (const QByteArray& message : malformed) {
        SCOPED_TRACE(message.left(20).toStdString());
        EXPECT_EQ(SendRaw(message), QByteArray());
    }
    EXPECT_EQ(opened.size(), 0);

    // The server still serves well-formed requests afterwards.
    EXPECT_EQ(SendRaw(Request(path + "\n")), kOpenRequestAccepted);
    // One signal in total: the well-formed request is the first to raise any.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(OpenRequestServerTest, PathsThatAreNoFilesAreIgnored) {
    QSignalSpy opened(&m_server, &OpenRequestServer::openRequested);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.vnl"));
    const QByteArray paths[] = {m_dir.filePath("folder.vnl").toUtf8(),
                                m_dir.filePath("missing.vnl").toUtf8(), "relative.vnl"};
    // Each path travels in a request of its own, so a failure names the path that was wrongly
    // opened.
    for (const QByteArray& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Well-formed, so answered; but nothing is opened.
        EXPECT_EQ(SendRaw(Request(path + "\n")), kOpenRequestAccepted);
    }
    EXPECT_EQ(opened.size(), 0);
}

TEST_F(OpenRequestServerTest, SilentOrSlowClientsAreDisconnected) {
    m_server.setClientTimeout(200);
    QSignalSpy opened(&m_server, &OpenRequestServer::openRequested);
    const QByteArray request = Request(MakeFile("a.vnl").toUtf8() + "\n");
    // The first client sends nothing. The second stops after 20 bytes, which are the 14 of the
    // greeting line and 6 of the path, a valid beginning that never completes.
    for (const QByteArray& sent : {QByteArray(), request.left(20)}) {
        QLocalSocket socket;
        socket.connectToServer(m_strName);
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(sent);
        QSignalSpy disconnected(&socket, &QLocalSocket::disconnected);
        EXPECT_TRUE(disconnected.wait(5000));
    }
    EXPECT_EQ(opened.size(), 0);
}

TEST(OpenRequestSendTest, NoRunningEditorTakesTheRequest) {
    EXPECT_FALSE(SendOpenRequest({"/tmp/a.vnl"}, UniqueServerName(), 2000));
}

TEST(OpenRequestListenTest, NameOfARunningEditorIsNotTakenOver) {
    const QString name = UniqueServerName();
    OpenRequestServer running;
    ASSERT_TRUE(running.listen(name));
    OpenRequestServer second;
    EXPECT_FALSE(second.listen(name));
    // The failed attempt must also leave the first server's socket in place.
    EXPECT_TRUE(running.isListening());
}

TEST(OpenRequestListenTest, NameLeftBehindByAnEndedEditorIsTakenOver) {
    const QString name = UniqueServerName();
    // Qt's local sockets on Unix look for a plain name in the temporary folder, so the leftover
    // must be made at that path.
    const QByteArray path = QDir(QDir::tempPath()).filePath(name).toUtf8();
    // A bound socket whose owner is gone: the file stays, nobody accepts.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the terminating zero, which the zeroed structure already
    // holds.
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    // Closing a bound socket does not remove its file. Without the file, listen() would succeed on
    // a free name and prove nothing.
    ASSERT_TRUE(QFile::exists(path));

    OpenRequestServer server;
    EXPECT_TRUE(server.listen(name));
    server.close();
}

} // namespace
