// SPDX-License-Identifier: GPL-3.0-or-later
#include "COpenRequestServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orv {

namespace {

QString UserName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(::geteuid());
}

// The queue of connections the system keeps before they are taken in.
constexpr int kBacklog = 50;

bool SocketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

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

// Whether a program answers on name; a short wait, since a live server
// accepts at once.
bool IsServerAlive(const QString& name)
{
    sockaddr_un address;
    if (!SocketAddress(QFile::encodeName(name), address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool alive = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!alive && (errno == EAGAIN || errno == EINPROGRESS)) {
        // Its queue is full: it lives, but let it say so within the bound.
        pollfd wait{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        alive = ::poll(&wait, 1, 1000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                error == 0;
    }
    ::close(fd);
    return alive;
}

// Binds fd to path as a socket file that only this user may connect to:
// made in a folder of the user's own beside it and moved into place, so
// that it never exists under its name with the umask's permissions.
bool BindUserOnly(int fd, const QByteArray& path)
{
    QByteArray folder = path + ".XXXXXX";
    if (!::mkdtemp(folder.data())) return false;
    const QByteArray inside = folder + "/s";
    sockaddr_un address;
    bool bound = SocketAddress(inside, address) &&
                 ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (bound && (::chmod(inside.constData(), 0600) != 0 || ::rename(inside.constData(), path.constData()) != 0)) {
        ::unlink(inside.constData());
        bound = false;
    }
    ::rmdir(folder.constData());
    return bound;
}

}  // namespace

COpenRequestServer::COpenRequestServer(QObject* parent) : QObject(parent) {}

COpenRequestServer::~COpenRequestServer() { Close(); }

QString COpenRequestServer::ServerName(const QString& baseName)
{
    QString name = baseName + QLatin1Char('-') + UserName();
    // Keep the name one path component.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) return QString();
    return QDir(runtime).filePath(name);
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
    const QByteArray path = QFile::encodeName(name);
    // The check for a running owner comes first, under a lock that keeps
    // two starting programs from taking each other's socket.
    const CStartLock lock(name + QStringLiteral(".lock"), std::chrono::milliseconds(2000));
    if (!lock.IsLocked()) return false;
    struct stat there {};
    if (::lstat(path.constData(), &there) == 0) {
        if (IsServerAlive(name)) return false;
        ::unlink(path.constData());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat bound {};
    if (!BindUserOnly(fd, path) || ::listen(fd, kBacklog) != 0 || ::lstat(path.constData(), &bound) != 0) {
        ::close(fd);
        return false;
    }
    m_nListenFd = fd;
    m_strName = name;
    m_nDevice = bound.st_dev;
    m_nInode = bound.st_ino;
    m_pListening = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pListening, &QSocketNotifier::activated, this, &COpenRequestServer::OnNewConnection);
    return true;
}

void COpenRequestServer::Close()
{
    std::vector<quint64> open;
    for (const auto& client : m_clients) open.push_back(client.first);
    for (quint64 id : open) Finish(id, false);
    if (m_nListenFd < 0) return;
    delete m_pListening;
    m_pListening = nullptr;
    delete m_pAcceptPause;
    m_pAcceptPause = nullptr;
    ::close(m_nListenFd);
    m_nListenFd = -1;
    // Ours only: a program that took the name since keeps its socket.
    const QByteArray path = QFile::encodeName(m_strName);
    struct stat there {};
    if (::lstat(path.constData(), &there) == 0 && there.st_dev == m_nDevice && there.st_ino == m_nInode)
        ::unlink(path.constData());
    m_strName.clear();
}

bool COpenRequestServer::IsListening() const { return m_nListenFd >= 0; }

QString COpenRequestServer::FullServerName() const { return m_strName; }

void COpenRequestServer::SetOpenHandler(std::function<void(const QString&)> handler)
{
    m_handler = std::move(handler);
    Deliver();
}

void COpenRequestServer::OnNewConnection()
{
    while (m_nListenFd >= 0) {
        const int fd = ::accept4(m_nListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            Accept(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // Nothing to take them in with now: a little later, rather than
            // a loop on a socket that stays readable.
            m_pListening->setEnabled(false);
            if (!m_pAcceptPause) {
                m_pAcceptPause = new QTimer(this);
                m_pAcceptPause->setSingleShot(true);
                connect(m_pAcceptPause, &QTimer::timeout, this, [this] {
                    if (m_pListening) m_pListening->setEnabled(true);
                });
            }
            m_pAcceptPause->start(100);
        }
        return;
    }
}

void COpenRequestServer::Accept(int fd)
{
    // A full table makes room. What the clients have sent by now is read
    // first, which may finish some; then the client that has been quiet
    // longest goes, so idle connections can never shut out a new request.
    if (static_cast<int>(m_clients.size()) >= kMaxClients) {
        std::vector<quint64> open;
        for (const auto& client : m_clients) open.push_back(client.first);
        for (quint64 other : open) ReadFrom(other);
    }
    if (static_cast<int>(m_clients.size()) >= kMaxClients) {
        auto oldest = std::min_element(m_clients.begin(), m_clients.end(), [](const auto& a, const auto& b) {
            return a.second.nLastActive < b.second.nLastActive;
        });
        Finish(oldest->first, false);
    }
    const quint64 id = ++m_nNextClient;
    Client& client = m_clients[id];
    client.fd = fd;
    client.nLastActive = ++m_nActivity;
    client.pReadable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(client.pReadable, &QSocketNotifier::activated, this, [this, id] { ReadFrom(id); });
    client.pIdle = new QTimer(this);
    client.pIdle->setSingleShot(true);
    client.pIdle->setInterval(kIdleTimeoutMs);
    connect(client.pIdle, &QTimer::timeout, this, [this, id] { Finish(id, false); });
    client.pIdle->start();
    client.pDeadline = new QTimer(this);
    client.pDeadline->setSingleShot(true);
    connect(client.pDeadline, &QTimer::timeout, this, [this, id] { Finish(id, false); });
    client.pDeadline->start(kTimeoutMs);
    // Takes in what the client has sent already; a whole request finishes here.
    ReadFrom(id);
}

void COpenRequestServer::ReadFrom(quint64 id)
{
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return;
    Client& client = it->second;
    bool bEnded = false;
    // Never more than one byte over the longest request: that much says
    // it is too long.
    while (client.buffer.size() <= kMaxRequest) {
        char bytes[1024];
        const std::size_t room = std::min<std::size_t>(sizeof bytes, kMaxRequest + 1 - client.buffer.size());
        const ssize_t n = ::read(client.fd, bytes, room);
        if (n > 0) {
            client.buffer.append(bytes, n);
            client.nLastActive = ++m_nActivity;
            client.pIdle->start();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // 0: the client closed; an error other than "nothing yet" ends it too.
        bEnded = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    if (client.buffer.size() > kMaxRequest) {
        Finish(id, false);
        return;
    }
    // One request per connection. It ends with a line break, when the client
    // closes, or as soon as it is a whole request (a path holds no '"').
    const qsizetype end = client.buffer.indexOf('\n');
    if (end >= 0) client.buffer.truncate(end);
    if (end >= 0 || bEnded || !ParseRequest(client.buffer).isEmpty()) Finish(id, true);
}

void COpenRequestServer::Finish(quint64 id, bool bComplete)
{
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return;
    Client client = std::move(it->second);
    m_clients.erase(it);
    // Maybe called from the notifier's or a timer's own signal: they go
    // from the event loop, and say nothing more meanwhile.
    client.pReadable->setEnabled(false);
    client.pReadable->deleteLater();
    client.pIdle->stop();
    client.pIdle->deleteLater();
    client.pDeadline->stop();
    client.pDeadline->deleteLater();
    ::close(client.fd);
    if (!bComplete) return;
    const QString path = ParseRequest(client.buffer);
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
