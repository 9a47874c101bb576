// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"
#include "COpenRequestServer.h"
#include "OrvaneProgDoc.h"
#include "ShellFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace orv::test {
namespace {

TEST(OpenRequest, ParsesOnlyTheOpenCommand)
{
    struct Case {
        QByteArray request;
        const char* path;
    };
    const Case cases[] = {
        {R"([open("/home/u/a.orv")])", "/home/u/a.orv"},
        {"[open(\"/home/u/a b.orv\")]\n", "/home/u/a b.orv"},
        {"[open(\"/home/u/a.orv\")]\r\n", "/home/u/a.orv"},
        {QByteArray("[open(\"a.orv\")]\0", 15), "a.orv"},
        {"[open(\"/home/u/\xc3\xa4.orv\")]", "/home/u/\xc3\xa4.orv"},
        {"", ""},
        {"garbage", ""},
        {R"([open(/home/u/a.orv)])", ""},
        {R"([open("/home/u/a.orv")])" "x", ""},
        {R"([open("/home/u/a.orv"))", ""},
        {R"([open(""")])", ""},
        {R"([open("")])", ""},
        {R"([OPEN("/a.orv")])", ""},
        {R"([print("/a.orv")])", ""},
        {R"( [open("/a.orv")])", ""},
        {"[open(\"/a\n.orv\")]", ""},
        {"[open(\"/a\xff.orv\")]", ""},  // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        EXPECT_EQ(COpenRequestServer::ParseRequest(c.request), QString::fromUtf8(c.path));
    }
}

class OpenRequestTest : public CAppTest {
protected:
    void SetUp() override
    {
        CAppTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(m_app->OpenRequestServer()->IsListening());
    }
    QString Name() const { return m_app->OpenRequestServer()->FullServerName(); }
    // Writes payload from this process and closes.
    void Send(const QByteArray& payload)
    {
        QLocalSocket socket;
        socket.connectToServer(Name());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(payload);
        socket.flush();
        socket.disconnectFromServer();
    }
    // Lets the program run its event loop for a while.
    void Idle(int ms = 200) { QTest::qWait(ms); }
};

// The test program in its sender role (see main) is the second process.
TEST_F(OpenRequestTest, OpensTheFileOfAnotherProcessAfterTheSavePrompt)
{
    const QString file = OrvFile(QStringLiteral("other.orv"), 11);
    const QString saved = m_home.File(QStringLiteral("mine.orv"));
    m_app->Document()->m_nTestPatch = 5;
    m_app->Document()->SetModifiedFlag(true);
    m_prompts.boxAnswers = {IDYES};
    m_prompts.fileAnswers = {saved};

    QProcess sender;
    sender.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--send-request"), Name(),
                  QString::fromLatin1(QByteArray("[open(\"" + file.toUtf8() + "\")]").toHex())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(sender.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_app->Document()->GetPathName() == file; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), file);
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 11);
    EXPECT_EQ(m_prompts.Texts(), QStringList{QStringLiteral("Save changes to Untitled?")});
    EXPECT_EQ(NewDocumentFile(5), ReadFile(saved));
    EXPECT_TRUE(m_app->MainFrame()->isVisible());
}

TEST_F(OpenRequestTest, MalformedRequestsAreIgnored)
{
    const QString file = OrvFile(QStringLiteral("a.orv"));
    const QByteArray quoted = file.toUtf8();
    const QByteArray requests[] = {
        "",
        "garbage\n",
        "[open(" + quoted + ")]",
        "[open(\"" + quoted + "\"",
        "[print(\"" + quoted + "\")]",
        QByteArray(3 * COpenRequestServer::kMaxRequest, '['),
        "[open(\"" + QByteArray(COpenRequestServer::kMaxRequest, 'a') + "\")]",
        QByteArray("\0\0\0\0", 4),
    };
    for (const QByteArray& request : requests) Send(request);
    Idle(500);
    EXPECT_TRUE(m_app->Document()->GetPathName().isEmpty());
    EXPECT_TRUE(m_prompts.boxes.empty());
    // Still serving.
    Send("[open(\"" + quoted + "\")]");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_app->Document()->GetPathName() == file; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), file);
}

TEST_F(OpenRequestTest, RequestForAMissingFileShowsTheMessage)
{
    const QString missing = m_home.File(QStringLiteral("missing.orv"));
    Send("[open(\"" + missing.toUtf8() + "\")]\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_prompts.boxes.size() == size_t{1}; }));
    EXPECT_EQ(m_prompts.boxes.size(), size_t{1});
    EXPECT_EQ(m_prompts.Texts(), QStringList{QStringLiteral("%1 was not found.").arg(missing)});
    EXPECT_TRUE(m_app->MainFrame()->isVisible());
}

// A client that connects and says nothing blocks neither the program nor the
// next client, and is cut off after the time limit.
TEST_F(OpenRequestTest, SilentClientDoesNotBlock)
{
    QLocalSocket silent;
    silent.connectToServer(Name());
    ASSERT_TRUE(silent.waitForConnected(2000));
    silent.write("[open(\"");  // and never more
    silent.flush();
    const QString file = OrvFile(QStringLiteral("a.orv"));
    Send("[open(\"" + file.toUtf8() + "\")]");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_app->Document()->GetPathName() == file; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, COpenRequestServer::kTimeoutMs + 2000));
}

TEST_F(OpenRequestTest, SocketIsTheUsersOwn)
{
    const QFileInfo socket(Name());
    EXPECT_EQ(socket.absolutePath(), QFileInfo(m_home.m_strRuntime).absoluteFilePath());
    EXPECT_TRUE(socket.fileName().startsWith(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + '-'));
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(socket.fileName().endsWith(QLatin1Char('-') + QString::fromLocal8Bit(user->pw_name)));
    EXPECT_EQ(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    // Closing the program removes it.
    Stop();
    EXPECT_FALSE(QFileInfo::exists(socket.absoluteFilePath()));
}

// A socket whose program has gone is replaced; one whose program runs is kept.
TEST(OpenRequestSocket, StaleIsReplacedLiveIsKept)
{
    CTempHome home;
    const QString stale = COpenRequestServer::ServerName(QStringLiteral("stale"));
    ASSERT_TRUE(stale.startsWith(home.m_strRuntime));
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray path = stale.toLocal8Bit();
        ASSERT_LT(static_cast<size_t>(path.size()), sizeof(addr.sun_path));
        memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        ::close(fd);  // the file stays, nobody listens
    }
    ASSERT_TRUE(QFileInfo::exists(stale));
    COpenRequestServer replacing;
    EXPECT_TRUE(replacing.Listen(stale));

    const QString live = COpenRequestServer::ServerName(QStringLiteral("live"));
    QLocalServer other;
    ASSERT_TRUE(other.listen(live));
    COpenRequestServer second;
    EXPECT_FALSE(second.Listen(live));
    QLocalSocket probe;
    probe.connectToServer(live);
    EXPECT_TRUE(probe.waitForConnected(2000));
    EXPECT_FALSE(QFileInfo::exists(live + QStringLiteral(".lock")));
}

// A program that is starting holds the lock beside the socket: another
// one does not take the name meanwhile, and takes it once the lock is free.
TEST(OpenRequestSocket, ALockedNameIsNotTakenUntilTheLockGoes)
{
    CTempHome home;
    const QString name = COpenRequestServer::ServerName(QStringLiteral("starting"));
    const QByteArray lockPath = QFile::encodeName(name + QStringLiteral(".lock"));
    const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    COpenRequestServer waiting;
    EXPECT_FALSE(waiting.Listen(name));
    EXPECT_FALSE(QFileInfo::exists(name));
    ::close(held);
    EXPECT_TRUE(waiting.Listen(name));
    EXPECT_FALSE(QFileInfo::exists(name + QStringLiteral(".lock")));
}

// The server alone, with a handler that keeps every path it is given.
class OpenRequestLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Listen(COpenRequestServer::ServerName(QStringLiteral("load"))));
        server.SetOpenHandler([this](const QString& path) { served << path; });
    }
    // A client that connects and then sends nothing.
    QLocalSocket* Silent()
    {
        auto* socket = new QLocalSocket(&owner);
        socket->connectToServer(server.FullServerName());
        EXPECT_TRUE(socket->waitForConnected(2000));
        return socket;
    }
    void Request(const QString& path)
    {
        auto* socket = new QLocalSocket(&owner);
        socket->connectToServer(server.FullServerName());
        ASSERT_TRUE(socket->waitForConnected(2000));
        socket->write("[open(\"" + path.toUtf8() + "\")]");
        socket->flush();
    }

    CTempHome home;
    COpenRequestServer server;
    QStringList served;
    QObject owner;  // the clients, deleted before the server
};

// Connections that say nothing never hold up a request: the table has room
// for kMaxClients, and a new connection then takes the place of the one
// quiet longest.
TEST_F(OpenRequestLoad, IdleConnectionsNeverShutOutARequest)
{
    std::vector<QLocalSocket*> idle;
    for (int i = 0; i < COpenRequestServer::kMaxClients; ++i) idle.push_back(Silent());
    QTest::qWait(300);
    Request(QStringLiteral("/tmp/a.orv"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return served.size() == 1; }));
    EXPECT_EQ(served, QStringList{QStringLiteral("/tmp/a.orv")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return idle.front()->state() == QLocalSocket::UnconnectedState; }, 500))
        << "the oldest made room";

    // And every idle connection is gone after the idle time.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(idle.begin(), idle.end(),
                               [](QLocalSocket* s) { return s->state() == QLocalSocket::UnconnectedState; });
        },
        COpenRequestServer::kIdleTimeoutMs + 3000));
}

// A client that keeps sending is not idle; when the table is full of them,
// the one that connected first goes, and the rest stay.
TEST_F(OpenRequestLoad, FullTableEvictsTheLongestQuiet)
{
    std::vector<QLocalSocket*> slow;
    for (int i = 0; i < COpenRequestServer::kMaxClients; ++i) {
        slow.push_back(Silent());
        slow.back()->write("[");
        slow.back()->flush();
        QTest::qWait(20);
    }
    slow[0]->write("o");  // the first one spoke last
    slow[0]->flush();
    QTest::qWait(50);
    Request(QStringLiteral("/tmp/b.orv"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return served.size() == 1; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return slow[1]->state() == QLocalSocket::UnconnectedState; }, 500));
    EXPECT_EQ(slow[0]->state(), QLocalSocket::ConnectedState);
    for (std::size_t i = 2; i < slow.size(); ++i) EXPECT_EQ(slow[i]->state(), QLocalSocket::ConnectedState) << i;
}

// Many clients at once, from other threads with blocking sockets as other
// programs would: each connects, sends a whole request and holds the
// connection until all have sent. None is lost to the making of room.
TEST_F(OpenRequestLoad, TwoHundredConcurrentRequestsAreAllServed)
{
    constexpr int kThreads = 4, kEach = 50;
    const QByteArray name = QFile::encodeName(server.FullServerName());
    std::atomic<int> sent{0}, failed{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<int> fds;
            for (int i = 0; i < kEach; ++i) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un addr{};
                addr.sun_family = AF_UNIX;
                memcpy(addr.sun_path, name.constData(), static_cast<size_t>(name.size()));
                const QByteArray request = "[open(\"/tmp/" + QByteArray::number(t * kEach + i) + ".orv\")]";
                if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
                    ::write(fd, request.constData(), static_cast<size_t>(request.size())) != request.size()) {
                    ++failed;
                } else {
                    ++sent;
                }
                if (fd >= 0) fds.push_back(fd);
            }
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            for (int fd : fds) ::close(fd);
        });
    }
    const bool bAll = QTest::qWaitFor([&] { return served.size() == kThreads * kEach; }, 20000);
    release = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(sent, kThreads * kEach);
    EXPECT_TRUE(bAll) << served.size() << " served";
    QStringList expected;
    for (int i = 0; i < kThreads * kEach; ++i) expected << QStringLiteral("/tmp/%1.orv").arg(i);
    QStringList got = served;
    got.sort();
    expected.sort();
    EXPECT_TRUE(got == expected) << served.size() << " served";
}

}  // namespace
}  // namespace orv::test
