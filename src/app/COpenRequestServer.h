// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QSocketNotifier;
class QTimer;

namespace orv {

// Open requests from other processes, in place of the shell's DDE open
// conversation. A client connects to the local socket, writes
//     [open("PATH")]
// (UTF-8, optionally ended by a line break) and closes; the path is handed
// to the open handler from the event loop, one request at a time and never
// while a modal dialog is up. Anything else is dropped. Reads never block:
// a request longer than kMaxRequest or slower than kTimeoutMs is cut off, a
// connection that sends nothing for kIdleTimeoutMs is dropped, and when
// kMaxClients connections are open the one quiet longest makes room for a
// new one.
class COpenRequestServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRequest = 8192;
    static constexpr int kTimeoutMs = 3000;
    static constexpr int kIdleTimeoutMs = 1000;
    static constexpr int kMaxClients = 8;
    static constexpr int kMaxQueued = 256;

    explicit COpenRequestServer(QObject* parent = nullptr);
    ~COpenRequestServer() override;

    // The socket for a program named baseName and the current user, in the
    // user's runtime folder. Empty when there is no runtime folder.
    static QString ServerName(const QString& baseName);
    // The path of a well-formed request, or an empty text.
    static QString ParseRequest(const QByteArray& request);

    // Listens under name, accessible to this user only. A socket left by a
    // program that has gone is removed first, but only after connecting to
    // it failed, under a lock, so that a running program keeps its own.
    // False when another running program listens under the name.
    bool Listen(const QString& name);
    void Close();
    bool IsListening() const;
    QString FullServerName() const;

    // Requests that arrive before a handler is set wait for it.
    void SetOpenHandler(std::function<void(const QString&)> handler);

private:
    struct Client {
        int fd = -1;
        QByteArray buffer;
        quint64 nLastActive = 0;  // m_nActivity at the connection or its last bytes
        QSocketNotifier* pReadable = nullptr;
        QTimer* pIdle = nullptr;
        QTimer* pDeadline = nullptr;
    };

    void OnNewConnection();
    void Accept(int fd);
    void ReadFrom(quint64 id);
    void Finish(quint64 id, bool bComplete);
    void Enqueue(const QString& path);
    void Deliver();

    int m_nListenFd = -1;
    QSocketNotifier* m_pListening = nullptr;
    QTimer* m_pAcceptPause = nullptr;  // after the process ran out of descriptors
    QString m_strName;
    // The socket file as bound, so that closing removes ours and never a
    // later program's of the same name.
    quint64 m_nDevice = 0;
    quint64 m_nInode = 0;
    std::map<quint64, Client> m_clients;  // by a number never used twice
    quint64 m_nNextClient = 0;
    quint64 m_nActivity = 0;  // counts connections and reads, in order
    QStringList m_queue;
    std::function<void(const QString&)> m_handler;
    bool m_bDelivering = false;
    bool m_bDeliveryScheduled = false;
};

}  // namespace orv
