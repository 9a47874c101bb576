// SPDX-License-Identifier: GPL-3.0-or-later
#include "COpenRequestServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace orv {

namespace {

QString UserName()
{
#ifdef Q_OS_UNIX
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(::geteuid());
#else
    const QString name = qEnvironmentVariable("USERNAME");
    return name.isEmpty() ? QStringLiteral("user") : name;
#endif
}

// Whether a program answers on name; a short wait, since a live server
// accepts at once.
#ifdef Q_OS_UNIX
// An exclusive lock on a file beside the socket for as long as it lives,
// waited for at most a bound, and the file removed again. flock goes with
// the process, so a program that dies holding it blocks no one, and it
// costs a few system calls where a lock file with its owner's details
// costs a millisecond at every start. The file is removed while still
// locked; whoever locked a file that was removed meanwhile tries again.
class CStartLock {
public:
    CStartLock(const QString& path, std::chrono::milliseconds bound) : m_path(QFile::encodeName(path))
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < until) {
            m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (m_fd < 0) return;
            bool locked = false;
            while (!(locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) &&
                   (errno == EWOULDBLOCK || errno == EINTR) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            struct stat held {}, named {};
            if (locked && ::fstat(m_fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                m_bLocked = true;
                return;
            }
            ::close(m_fd);
            m_fd = -1;
            if (!locked) return;
        }
    }
    ~CStartLock()
    {
        if (m_bLocked) ::unlink(m_path.constData());
        if (m_fd >= 0) ::close(m_fd);  // closing lets go of the lock
    }
    CStartLock(const CStartLock&) = delete;
    CStartLock& operator=(const CStartLock&) = delete;
    bool IsLocked() const { return m_bLocked; }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_bLocked = false;
};
#endif

bool IsServerAlive(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool alive = probe.waitForConnected(1000);
    probe.abort();
    return alive;
}

}  // namespace

COpenRequestServer::COpenRequestServer(QObject* parent) : QObject(parent), m_pServer(new QLocalServer(this))
{
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    m_pServer->setMaxPendingConnections(kMaxClients);
    connect(m_pServer, &QLocalServer::newConnection, this, &COpenRequestServer::OnNewConnection);
}

COpenRequestServer::~COpenRequestServer() { Close(); }

QString COpenRequestServer::ServerName(const QString& baseName)
{
    QString name = baseName + QLatin1Char('-') + UserName();
    // Keep the name one path component.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
#ifdef Q_OS_UNIX
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) return QString();
    return QDir(runtime).filePath(name);
#else
    return name;
#endif
}

QString COpenRequestServer::ParseRequest(const QByteArray& request)
{
    QByteArray text = request;
    while (text.endsWith('\n') || text.endsWith('\r') || text.endsWith('\0')) text.chop(1);
    static const QByteArray kPrefix("[open(\"");
    static const QByteArray kSuffix("\")]");
    if (!text.startsWith(kPrefix) || !text.endsWith(kSuffix)) return QString();
    const QByteArray path = text.mid(kPrefix.size(), text.size() - kPrefix.size() - kSuffix.size());
    if (path.isEmpty() || path.contains('"') || path.contains('\0') || path.contains('\n')) return QString();
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString result = decode(path);
    return decode.hasError() ? QString() : result;
}

bool COpenRequestServer::Listen(const QString& name)
{
    Close();
    if (name.isEmpty()) return false;
#ifdef Q_OS_UNIX
    // Qt puts a user-only socket in place by renaming it over whatever is
    // there, so the check for a running owner comes first, under a lock
    // that keeps two starting programs from taking each other's socket.
    const CStartLock lock(name + QStringLiteral(".lock"), std::chrono::milliseconds(2000));
    if (!lock.IsLocked()) return false;
    if (QFileInfo(name).exists() || QFileInfo(name).isSymLink()) {
        if (IsServerAlive(name)) return false;
        QLocalServer::removeServer(name);
    }
#endif
    return m_pServer->listen(name);
}

void COpenRequestServer::Close()
{
    for (auto& client : m_clients) {
        client.first->disconnect(this);
        client.first->abort();
        client.first->deleteLater();
    }
    m_clients.clear();
    if (m_pServer->isListening()) m_pServer->close();
}

bool COpenRequestServer::IsListening() const { return m_pServer->isListening(); }

QString COpenRequestServer::FullServerName() const { return m_pServer->fullServerName(); }

void COpenRequestServer::SetOpenHandler(std::function<void(const QString&)> handler)
{
    m_handler = std::move(handler);
    Deliver();
}

void COpenRequestServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        // A full table makes room. What the clients have sent by now is read
        // first, which may finish some; then the client that has been quiet
        // longest goes, so idle connections can never shut out a new request.
        if (static_cast<int>(m_clients.size()) >= kMaxClients) {
            std::vector<QLocalSocket*> open;
            for (const auto& client : m_clients) open.push_back(client.first);
            for (QLocalSocket* other : open)
                if (m_clients.count(other)) other->waitForReadyRead(0);
        }
        if (static_cast<int>(m_clients.size()) >= kMaxClients) {
            auto oldest = std::min_element(m_clients.begin(), m_clients.end(), [](const auto& a, const auto& b) {
                return a.second.nLastActive < b.second.nLastActive;
            });
            Finish(oldest->first, false);
        }
        // Qt stops reading from the system once its buffer holds this much.
        socket->setReadBufferSize(kMaxRequest + 1);
        Client& client = m_clients[socket];
        client.nLastActive = ++m_nActivity;
        client.pIdle = new QTimer(socket);
        client.pIdle->setSingleShot(true);
        client.pIdle->setInterval(kIdleTimeoutMs);
        connect(client.pIdle, &QTimer::timeout, this, [this, socket] { Finish(socket, false); });
        client.pIdle->start();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { ReadFrom(socket); });
        QTimer::singleShot(kTimeoutMs, socket, [this, socket] { Finish(socket, false); });
        // Takes in what the client has sent already (without waiting); a
        // whole request finishes here.
        if (!socket->waitForReadyRead(0)) ReadFrom(socket);
    }
}

void COpenRequestServer::ReadFrom(QLocalSocket* socket)
{
    auto it = m_clients.find(socket);
    if (it == m_clients.end()) return;
    QByteArray& buffer = it->second.buffer;
    const QByteArray more = socket->read(kMaxRequest + 1 - buffer.size());
    if (!more.isEmpty()) {
        buffer += more;
        it->second.nLastActive = ++m_nActivity;
        it->second.pIdle->start();
    }
    if (buffer.size() > kMaxRequest) {
        Finish(socket, false);
        return;
    }
    // One request per connection. It ends with a line break, when the client
    // closes, or as soon as it is a whole request (a path holds no '"').
    const qsizetype end = buffer.indexOf('\n');
    if (end >= 0) buffer.truncate(end);
    if (end >= 0 || socket->state() != QLocalSocket::ConnectedState || !ParseRequest(buffer).isEmpty())
        Finish(socket, true);
}

void COpenRequestServer::Finish(QLocalSocket* socket, bool bComplete)
{
    auto it = m_clients.find(socket);
    if (it == m_clients.end()) return;
    QByteArray request = std::move(it->second.buffer);
    m_clients.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (!bComplete) return;
    const QString path = ParseRequest(request);
    if (!path.isEmpty()) Enqueue(path);
}

void COpenRequestServer::Enqueue(const QString& path)
{
    if (m_queue.size() >= kMaxQueued) return;
    m_queue << path;
    Deliver();
}

void COpenRequestServer::Deliver()
{
    if (m_bDeliveryScheduled || m_bDelivering || m_queue.isEmpty() || !m_handler) return;
    m_bDeliveryScheduled = true;
    // From the event loop, not inside a socket's signal; and not while a
    // modal dialog (a save prompt, the open dialog) is waiting for the user.
    const int delay = QApplication::activeModalWidget() ? 250 : 0;
    QTimer::singleShot(delay, this, [this] {
        m_bDeliveryScheduled = false;
        if (m_bDelivering || m_queue.isEmpty() || !m_handler) return;
        if (QApplication::activeModalWidget()) {
            Deliver();
            return;
        }
        m_bDelivering = true;
        const QString path = m_queue.takeFirst();
        m_handler(path);
        m_bDelivering = false;
        Deliver();
    });
}

}  // namespace orv
