#include "CMainFrame.h"
#include "COpenRequestServer.h"
#include "OrvaneProgDoc.h"
#include "ShellFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    ASSERT_TRUE(WaitFor([&] { return sender.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(sender.exitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return m_app->Document()->GetPathName() == file; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), file);
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 11);
    EXPECT_EQ(m_prompts.Texts(), QStringList{QStringLiteral("Save changes to Untitled?")});
    EXPECT_EQ(SettingsFile(5), ReadFile(saved));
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
    EXPECT_TRUE(WaitFor([&] { return m_app->Document()->GetPathName() == file; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), file);
}

TEST_F(OpenRequestTest, RequestForAMissingFileShowsTheMessage)
{
    const QString missing = m_home.File(QStringLiteral("missing.orv"));
    Send("[open(\"" + missing.toUtf8() + "\")]\n");
    EXPECT_TRUE(WaitFor([&] { return m_prompts.boxes.size() == size_t{1}; }));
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
    EXPECT_TRUE(WaitFor([&] { return m_app->Document()->GetPathName() == file; }));
    EXPECT_EQ(m_app->Document()->GetPathName(), file);
    EXPECT_TRUE(WaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, COpenRequestServer::kTimeoutMs + 2000));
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

}  // namespace
}  // namespace orv::test
