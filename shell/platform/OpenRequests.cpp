/*
 * Hands file paths from one process to another of the same user over a local socket. The sender
 * makes the paths absolute, splits them into requests and waits for the reply to one before it
 * sends the next. The receiver collects a client's bytes in m_mapReceived until they parse as
 * complete or malformed, then answers and emits the paths that pass the check, or drops the
 * client. A client is served only while its socket is in that map, which lets late signals and
 * timeouts do nothing.
 */
#include "shell/platform/OpenRequests.h"

#include "shell/platform/OpenRequestProtocol.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// More clients than this at once are refused rather than buffered.
constexpr int kMaxClients = 16;

// The socket's access rights keep other users out, but a name in a shared folder can be taken
// by anyone first; asking the kernel who is at the other end settles it for both sides.
bool PeerIsSameUser(const QLocalSocket& socket) {
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t nLength = sizeof credentials;
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                     &credentials, &nLength) != 0)
        return false;
    return credentials.uid == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

// Connects and hangs up without sending, so a server that answers sees a client that leaves with
// an empty request.
bool ServerAnswers(const QString& strServerName) {
    QLocalSocket socket;
    socket.connectToServer(strServerName);
    return socket.waitForConnected(500);
}

int Remaining(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

// One deadline covers connecting, writing and reading: if connecting takes 300 of 2000 ms, 1700
// are left for the rest. True means the server took a complete request, not that it found a path
// in it acceptable.
bool SendOneRequest(const QStringList& paths, const QString& strServerName, int nTimeoutMs) {
    const QDeadlineTimer deadline(nTimeoutMs);
    QLocalSocket socket;
    socket.connectToServer(strServerName);
    if (!socket.waitForConnected(Remaining(deadline)) || !PeerIsSameUser(socket))
        return false;
    socket.write(FormatOpenRequest(paths));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(Remaining(deadline)))
            return false;
    }
    const QByteArray accepted(kOpenRequestAccepted);
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() < accepted.size()) {
        if (!socket.waitForReadyRead(Remaining(deadline)))
            return false;
        reply += socket.read(accepted.size() - reply.size());
    }
    return reply == accepted;
}

} // namespace

QString OpenRequestServerName() {
    return QStringLiteral("varnel-open-%1").arg(::geteuid());
}

OpenRequestServer::OpenRequestServer(QObject* parent)
    : QObject(parent), m_pServer(new QLocalServer(this)) {
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &OpenRequestServer::OnNewConnection);
}

OpenRequestServer::~OpenRequestServer() = default;

bool OpenRequestServer::listen() {
    return listen(OpenRequestServerName());
}

bool OpenRequestServer::listen(const QString& serverName) {
    // Listening replaces any socket file of that name, a running editor's included, so the
    // name is asked first; a file that nobody answers is left over from an editor that ended.
    if (ServerAnswers(serverName))
        return false;
    QLocalServer::removeServer(serverName);
    return m_pServer->listen(serverName);
}

void OpenRequestServer::close() {
    m_pServer->close();
}

bool OpenRequestServer::isListening() const {
    return m_pServer->isListening();
}

QString OpenRequestServer::fullServerName() const {
    return m_pServer->fullServerName();
}

void OpenRequestServer::OnNewConnection() {
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        if (m_mapReceived.size() >= kMaxClients || !PeerIsSameUser(*pSocket)) {
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        m_mapReceived.insert(pSocket, QByteArray());
        connect(pSocket, &QLocalSocket::readyRead, this,
                [this, pSocket] { OnClientData(pSocket); });
        connect(pSocket, &QLocalSocket::disconnected, this,
                [this, pSocket] { DropClient(pSocket); });
        // Data does not restart this timer. The socket is its context, so it ends with the socket;
        // if it fires after the request was accepted, DropClient finds no entry and returns.
        QTimer::singleShot(m_nClientTimeoutMs, pSocket, [this, pSocket] { DropClient(pSocket); });
        // Bytes that came before readyRead was connected may bring no further signal, so they are
        // handled now.
        if (pSocket->bytesAvailable() > 0)
            OnClientData(pSocket);
    }
}

void OpenRequestServer::OnClientData(QLocalSocket* pSocket) {
    auto received = m_mapReceived.find(pSocket);
    if (received == m_mapReceived.end())
        return;
    // Never hold more than one byte past the limit: that alone makes the request malformed.
    *received += pSocket->read(kOpenRequestMaxBytes + 1 - received->size());
    QStringList paths;
    switch (ParseOpenRequest(*received, paths)) {
    case OpenRequestParse::Incomplete: return;
    case OpenRequestParse::Malformed: DropClient(pSocket); return;
    case OpenRequestParse::Complete: AcceptRequest(pSocket, paths); return;
    }
}

void OpenRequestServer::AcceptRequest(QLocalSocket* pSocket, const QStringList& paths) {
    // Out of the map first: the timeout can then no longer abort the socket while the reply is
    // still on its way.
    m_mapReceived.remove(pSocket);
    pSocket->disconnect(this);
    connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
    pSocket->write(kOpenRequestAccepted);
    // Closes only once the pending reply is written, which is why the socket is normally deleted
    // on disconnected() and not here.
    pSocket->disconnectFromServer();
    if (pSocket->state() == QLocalSocket::UnconnectedState)
        pSocket->deleteLater(); // the client had already gone: no disconnected() follows

    const QStringList files = AcceptableOpenPaths(paths);
    if (!files.isEmpty())
        emit openRequested(files);
}

void OpenRequestServer::DropClient(QLocalSocket* pSocket) {
    if (!m_mapReceived.remove(pSocket))
        return;
    // Aborting can emit disconnected(), which would call back into this method. The deletion is
    // deferred because the call may come from one of the socket's own signals.
    pSocket->disconnect(this);
    pSocket->abort();
    pSocket->deleteLater();
}

bool SendOpenRequest(const QStringList& files, int timeoutMs) {
    return SendOpenRequest(files, OpenRequestServerName(), timeoutMs);
}

bool SendOpenRequest(const QStringList& files, const QString& serverName, int timeoutMs) {
    QStringList paths;
    for (const QString& strFile : files)
        paths << (strFile.isEmpty() ? strFile : QFileInfo(strFile).absoluteFilePath());
    // Requests go out one after another on their own connections, and timeoutMs applies to each
    // anew. False can therefore follow after earlier requests were already taken.
    for (const QStringList& request : SplitOpenRequests(paths)) {
        if (!SendOneRequest(request, serverName, timeoutMs))
            return false;
    }
    return true;
}
