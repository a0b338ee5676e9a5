#include "platform/DesktopApplication.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The path of a URI that names a local file by an absolute path, or empty.
QString LocalAbsolutePath(const QString& uri) {
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || url.hasQuery() || url.hasFragment())
        return {};
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return {}; // another machine's file
    const QString path = url.toLocalFile();
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return {};
    return QDir::cleanPath(path);
}

// The paths in the order given, each file once: an existing one by its canonical path, a
// missing one as named. Missing files, folders, pipes and devices are passed on all the same:
// the editor opens only regular files and tells the user about the others.
QStringList DistinctPaths(const QStringList& absolutePaths) {
    QStringList distinct;
    for (const QString& path : absolutePaths) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString name = canonical.isEmpty() ? path : canonical;
        if (!distinct.contains(name))
            distinct << name;
    }
    return distinct;
}

} // namespace

DesktopApplication::DesktopApplication(QObject* parent)
    : QObject(parent), m_bus(QStringLiteral("not connected")) {}

bool DesktopApplication::Register(const QDBusConnection& bus) {
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    m_bus = bus;
    // The object first: a call that started this editor waits on the name alone.
    if (!m_bus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportAllSlots)) {
        return false;
    }
    const auto reply = m_bus.interface()->registerService(
        QLatin1String(kBusName), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return true;
    m_bus.unregisterObject(QLatin1String(kObjectPath));
    return false;
}

bool DesktopApplication::SendToRunningEditor(const QDBusConnection& bus, const QStringList& files) {
    if (!bus.isConnected())
        return false;
    QStringList uris;
    for (const QString& file : files)
        uris
            << QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kBusName), QLatin1String(kObjectPath), QLatin1String(kInterface),
        uris.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
    // Never start an editor by this call: the caller is one, and starts itself if need be.
    call.setAutoStartService(false);
    if (uris.isEmpty())
        call << QVariantMap();
    else
        call << uris << QVariantMap();
    // Waiting runs the event loop: nothing is on screen yet, and a test serves in this thread.
    return bus.call(call, QDBus::BlockWithGui, 5000).type() == QDBusMessage::ReplyMessage;
}

// The call is answered before anything is opened: opening a file may show a box, and the
// caller, waiting for the answer meanwhile, would give up and start an editor of its own.
void DesktopApplication::Activate(const QVariantMap&) {
    QMetaObject::invokeMethod(this, &DesktopApplication::activateRequested, Qt::QueuedConnection);
}

void DesktopApplication::Open(const QStringList& uris, const QVariantMap&) {
    QStringList paths;
    for (const QString& uri : uris) {
        const QString path = LocalAbsolutePath(uri);
        if (path.isEmpty()) {
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("Not the URI of a local file: %1").arg(uri));
            return;
        }
        paths << path;
    }
    QMetaObject::invokeMethod(
        this, [this, files = DistinctPaths(paths)] { emit openRequested(files); },
        Qt::QueuedConnection);
}

// The editor offers no actions.
void DesktopApplication::ActivateAction(const QString& actionName, const QVariantList&,
                                        const QVariantMap&) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such action: %1").arg(actionName));
}
