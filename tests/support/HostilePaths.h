// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv::test {

// Paths that name no regular file, made in folder: a FIFO, a listening
// socket, a device, a folder and a symbolic link to the FIFO.
struct HostilePath {
    const char* kind;
    QString path;
};

class CHostilePaths {
public:
    explicit CHostilePaths(const QString& folder)
    {
        const QString fifo = QDir(folder).filePath("pipe.orv");
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0) {
            m_fifos.push_back(fifo);
            paths.push_back({"FIFO", fifo});
        }
        const QString socketPath = QDir(folder).filePath("sock.orv");
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socketPath);
        if (m_socket >= 0 && static_cast<size_t>(name.size()) < sizeof(addr.sun_path)) {
            std::copy(name.begin(), name.end(), addr.sun_path);
            if (::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                ::listen(m_socket, 4) == 0)
                paths.push_back({"socket", socketPath});
        }
        paths.push_back({"device", QStringLiteral("/dev/zero")});
        const QString sub = QDir(folder).filePath("folder.orv");
        QDir().mkpath(sub);
        paths.push_back({"folder", sub});
        if (!m_fifos.empty()) {
            const QString link = QDir(folder).filePath("link.orv");
            if (QFile::link(m_fifos.front(), link)) paths.push_back({"symlink to a FIFO", link});
        }
        // Whoever blocks in open() on a FIFO waits for a writer. This one
        // comes by now and then, so that a program that blocks gets on (and
        // fails the test by what it does next) instead of hanging the run.
        m_unblocker = std::thread([this] {
            while (!m_bStop) {
                for (const QString& f : m_fifos) {
                    const int fd = ::open(QFile::encodeName(f).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }
    ~CHostilePaths()
    {
        m_bStop = true;
        m_unblocker.join();
        if (m_socket >= 0) ::close(m_socket);
    }
    CHostilePaths(const CHostilePaths&) = delete;
    CHostilePaths& operator=(const CHostilePaths&) = delete;

    std::vector<HostilePath> paths;

private:
    std::vector<QString> m_fifos;
    int m_socket = -1;
    std::atomic<bool> m_bStop{false};
    std::thread m_unblocker;
};

}  // namespace orv::test
