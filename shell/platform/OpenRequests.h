#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The local socket name on which the running editor of this user takes open requests.
QString OpenRequestServerName();

// Takes the open requests that later starts of the editor send (SendOpenRequest) while this
// one runs, for instance when the desktop opens a script with it. Only this user can connect;
// every request is checked, and only existing regular files named by absolute paths reach
// openRequested. Nothing received is ever run.
class OpenRequestServer : public QObject {
    Q_OBJECT
public:
    explicit OpenRequestServer(QObject* parent = nullptr);
    ~OpenRequestServer() override;

    bool listen();
    // False while another instance listens under `serverName`; a name left behind by an
    // instance that ended without closing is taken over.
    bool listen(const QString& serverName);
    void close();
    bool isListening() const;
    QString fullServerName() const;

    // A client has this long, from its connection on, to send its whole request.
    void setClientTimeout(int milliseconds) { m_nClientTimeoutMs = milliseconds; }

signals:
    void openRequested(const QStringList& files);

private:
    void OnNewConnection();
    void OnClientData(QLocalSocket* pSocket);
    void AcceptRequest(QLocalSocket* pSocket, const QStringList& paths);
    void DropClient(QLocalSocket* pSocket);

    QLocalServer* m_pServer;
    QHash<QLocalSocket*, QByteArray> m_mapReceived; // what each open client has sent so far
    int m_nClientTimeoutMs = 5000;
};

// Hands `files` to the editor already running for this user. True when it took the request;
// false when none runs or it did not answer within `timeoutMs`. Relative paths are made
// absolute against the current folder first.
bool SendOpenRequest(const QStringList& files, int timeoutMs = 2000);
bool SendOpenRequest(const QStringList& files, const QString& serverName, int timeoutMs);
