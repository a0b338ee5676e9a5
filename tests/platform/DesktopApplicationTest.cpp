/*
 * Exercises DesktopApplication over a private session bus, where `application` serves on one
 * connection and `calling` plays the desktop or a second editor. A request sent by Call or
 * SendToRunningEditor is answered or refused there, and an accepted one comes out as openRequested
 * or activateRequested, which signal spies record. Both ends live in one process, so the event
 * loop has to run while a call waits. The reply may come before the signal, so the tests take a
 * signal already recorded or wait for it.
 */
#include "platform/DesktopApplication.h"

#include "tests/platform/PrivateSessionBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

namespace {

struct DesktopApplicationTest : testing::Test {
    // Declared first and so destroyed last, after the application and the connections that use the
    // bus.
    PrivateSessionBus bus;
    QTemporaryDir dir;
    // QDBusConnection has no default constructor, so both members start on a name without a
    // connection and get a real one in SetUp.
    QDBusConnection serving{QStringLiteral("none")};
    QDBusConnection calling{QStringLiteral("none")};
    DesktopApplication application;

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests can rely on a
        // working bus.
        if (!bus.Problem().isEmpty())
            GTEST_SKIP() << bus.Problem().toStdString();
        serving = bus.Connect();
        calling = bus.Connect();
        ASSERT_TRUE(application.Register(serving));
    }

    // Returns the canonical path, as the cases below expect existing files to be reported by it,
    // even if the temporary folder is itself reached through a link.
    QString Write(const QString& name) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("$DefNames [ \"G\" ]\n");
        return QFileInfo(file.fileName()).canonicalFilePath();
    }

    // Calls `method` of the interface from another connection, as the desktop does.
    QDBusMessage Call(const QString& method, const QVariantList& arguments) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(DesktopApplication::kBusName),
                                           QLatin1String(DesktopApplication::kObjectPath),
                                           QLatin1String(DesktopApplication::kInterface), method);
        call.setArguments(arguments);
        // BlockWithGui keeps the event loop going while it waits. `application` handles the call
        // in this same thread, so a plain blocking call would end in the 5000 ms timeout.
        return calling.call(call, QDBus::BlockWithGui, 5000);
    }
};

QString Uri(const QString& path) {
    // Encoding turns the blank of "a b.vnl" into %20, as a URI requires.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

TEST_F(DesktopApplicationTest, OpenTakesOnlyFileUrisOfAbsolutePaths) {
    const QString script = Write(QStringLiteral("a b.vnl"));
    // canonicalFilePath is empty for a file that does not exist, so this one is expected under its
    // plain absolute path.
    const QString missing = dir.filePath(QStringLiteral("missing.vnl"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Opening a FIFO for reading blocks until a writer appears, so the case also needs a service
    // that passes the name on without opening it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(script, dir.filePath(QStringLiteral("link.vnl"))));
    const struct {
        const char* name;
        QStringList uris;
        bool refused;
        QStringList opened;
    } cases[] = {
        {"a script", {Uri(script)}, false, {script}},
        {"the same file by a link, and twice",
         {Uri(dir.filePath(QStringLiteral("link.vnl"))), Uri(script)},
         false,
         {script}},
        {"a missing file is passed on to be reported", {Uri(missing)}, false, {missing}},
        {"folders and pipes are passed on to be refused",
         {Uri(dir.path()), Uri(pipe)},
         false,
         {QFileInfo(dir.path()).canonicalFilePath(), QFileInfo(pipe).canonicalFilePath()}},
        {"a relative path", {QStringLiteral("a b.vnl")}, true, {}},
        {"another scheme", {QStringLiteral("http://example.invalid/a.vnl")}, true, {}},
        {"another machine's file", {QStringLiteral("file://elsewhere/tmp/a.vnl")}, true, {}},
        {"not a URI at all", {QStringLiteral("file:///tmp/%zz")}, true, {}},
        {"one bad URI refuses the whole call", {Uri(script), QStringLiteral("x")}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case lets the count start at zero.
        QSignalSpy opened(&application, &DesktopApplication::openRequested);
        const QDBusMessage reply = Call(QStringLiteral("Open"), {c.uris, QVariantMap()});
        if (c.refused) {
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
            EXPECT_EQ(opened.size(), 0);
        } else {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                << reply.errorMessage().toStdString();
            // wait() looks for a further signal, so it is called only if none was recorded during
            // the call.
            ASSERT_TRUE(opened.size() == 1 || opened.wait());
            EXPECT_EQ(opened[0][0].toStringList(), c.opened);
        }
    }
}

TEST_F(DesktopApplicationTest, MalformedCallsAreRefused) {
    QSignalSpy opened(&application, &DesktopApplication::openRequested);
    const struct {
        const char* method;
        QVariantList arguments;
    } cases[] = {
        {"Open", {42, QVariantMap()}},
        {"Open", {QStringList{Uri(Write(QStringLiteral("x.vnl")))}}},
        {"Activate", {}},
        {"ActivateAction", {QStringLiteral("quit"), QVariantList(), QVariantMap()}},
        {"Run", {QStringLiteral("/bin/sh")}},
    };
    for (const auto& c : cases) {
        const QDBusMessage reply = Call(QLatin1String(c.method), c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.method;
    }
    // The spy spans all the cases, so one stray signal from any of them shows here.
    EXPECT_EQ(opened.size(), 0);
}

TEST_F(DesktopApplicationTest, ASecondEditorHandsItsFilesToTheFirst) {
    QSignalSpy opened(&application, &DesktopApplication::openRequested);
    QSignalSpy activated(&application, &DesktopApplication::activateRequested);
    DesktopApplication second;
    // `application` already owns the name on this bus, so a second registration fails and its
    // process becomes a sender.
    EXPECT_FALSE(second.Register(calling));

    const QString script = Write(QStringLiteral("one.vnl"));
    const QString folder = QDir::currentPath();
    QDir::setCurrent(dir.path()); // a relative name is made absolute by the sender
    EXPECT_TRUE(DesktopApplication::SendToRunningEditor(calling, {QStringLiteral("one.vnl")}));
    // The current folder belongs to the whole process, so it is restored before an assertion can
    // leave the test.
    QDir::setCurrent(folder);
    ASSERT_TRUE(opened.size() == 1 || opened.wait());
    EXPECT_EQ(opened[0][0].toStringList(), QStringList{script});

    // With no files to hand over, the running editor is asked to come forward instead of to open
    // something.
    EXPECT_TRUE(DesktopApplication::SendToRunningEditor(calling, {}));
    EXPECT_TRUE(activated.size() == 1 || activated.wait());
}

// Opening a file may show a box (not found, not a regular file), whose event loop runs
// until the user answers. The caller must have its answer before: it waits a few seconds
// only, and would then start an editor of its own.
TEST_F(DesktopApplicationTest, TheCallIsAnsweredBeforeTheFilesAreOpened) {
    // Shared with the calling thread, which may outlive a failed test: a test that fails
    // must say so, not wait for ever on a call that never returns.
    struct Call {
        std::atomic<bool> answered = false;
        std::atomic<bool> taken = false;
    };
    auto call = std::make_shared<Call>();
    bool answeredBeforeOpening = false;
    // The handler holds up the opening for at most 3000 ms while events are still processed. If
    // the reply had to wait for the handler to return, `answered` would stay false and so would
    // the result.
    QObject::connect(&application, &DesktopApplication::openRequested, [&] {
        answeredBeforeOpening = QTest::qWaitFor([&] { return call->answered.load(); }, 3000);
    });
    const QString script = Write(QStringLiteral("one.vnl"));
    // The call may block its thread until the reply comes, so it runs beside this one, whose event
    // loop serves the request.
    std::thread caller([call, connection = calling, script] {
        call->taken = DesktopApplication::SendToRunningEditor(connection, {script});
        // Set last, so that whoever sees `answered` true also finds the final value of `taken`.
        call->answered = true;
    });
    const bool returned = QTest::qWaitFor([&] { return call->answered.load(); }, 30000);
    if (returned)
        caller.join();
    else
        caller.detach();
    ASSERT_TRUE(returned);
    EXPECT_TRUE(call->taken);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answeredBeforeOpening; }));
}

TEST(DesktopApplicationWithoutBus, EachStartIsItsOwnEditor) {
    // No socket exists at this address, so the connection is never established. Registering and
    // sending both return false, and the caller goes on as an editor of its own.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus"));
    DesktopApplication application;
    EXPECT_FALSE(application.Register(none));
    EXPECT_FALSE(DesktopApplication::SendToRunningEditor(none, {QStringLiteral("/tmp/a.vnl")}));
    // Qt keeps a named connection in a process-wide list until it is disconnected by that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

} // namespace
