// SPDX-License-Identifier: GPL-3.0-or-later
// The built program as a process: exit codes, what it writes at start and
// exit, and its socket. Runs offscreen with JACK and no JACK server, so it
// finds no MIDI device and shows no message.

#include "COpenRequestServer.h"
#include "ShellFixture.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {
namespace {

class ProcessTest : public ::testing::Test {
protected:
    // Runs the program to its end; the exit code, or -1 when it did not end.
    int RunProgram(const QStringList& args)
    {
        QProcess program;
        program.setProcessEnvironment(m_home.Environment());
        program.start(QStringLiteral(ORVANEPROG_PATH), args);
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }
    std::unique_ptr<QProcess> StartProgram()
    {
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(m_home.Environment());
        program->start(QStringLiteral(ORVANEPROG_PATH), {});
        EXPECT_TRUE(program->waitForStarted(10000));
        return program;
    }
    static void Kill(QProcess& program)
    {
        program.kill();
        program.waitForFinished(10000);
    }
    QString OrvFile(const QString& name)
    {
        const QString path = m_home.File(name);
        WriteFile(path, NewDocumentFile());
        return path;
    }
    QString Data(const char* rel) const { return m_home.m_strData + QLatin1Char('/') + QString::fromLatin1(rel); }
    // The built program lies in a build tree: it registers under the
    // package's id with ".devel".
    QString DesktopEntry() const { return Data("applications/org.orvaneprog.OrvaneProg.devel.desktop"); }
    QString MimePackage() const { return Data("mime/packages/org.orvaneprog.OrvaneProg.devel.xml"); }
    QString AppIcon() const { return Data("icons/hicolor/128x128/apps/org.orvaneprog.OrvaneProg.devel.png"); }
    QString DocIcon() const { return Data("icons/hicolor/128x128/mimetypes/application-x-orvaneprog-document.png"); }
    QString Socket() const
    {
        return COpenRequestServer::ServerName(QStringLiteral("orvaneprog"));
    }
    static bool Answers(const QString& name)
    {
        QLocalSocket socket;
        socket.connectToServer(name);
        return socket.waitForConnected(1000);
    }
    static ino_t Inode(const QString& path)
    {
        struct stat st{};
        return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
    }
    // Output of a desktop tool, or a null text when it is not installed.
    QString Tool(const char* name, const QStringList& args, const QStringList& extraEnv = {})
    {
        const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (tool.isEmpty()) return QString();
        QProcess p;
        QProcessEnvironment env = m_home.Environment();
        for (const QString& kv : extraEnv) env.insert(kv.section('=', 0, 0), kv.section('=', 1));
        p.setProcessEnvironment(env);
        p.start(tool, args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
    }

    QStringList RecentOf() const
    {
        QSettings profile(m_home.ProfilePath(), QSettings::IniFormat);
        QStringList entries;
        for (int i = 1; i <= 4; ++i) {
            const QString entry = profile.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
            if (!entry.isEmpty()) entries << entry;
        }
        return entries;
    }

    CTempHome m_home;
};

TEST_F(ProcessTest, PrintSwitchOpensEndsAndRegistersForTheDesktop)
{
    const QString file = OrvFile(QStringLiteral("a.orv"));
    ASSERT_EQ(RunProgram({QStringLiteral("-p"), file}), 0);
    for (const QString& path : {DesktopEntry(), MimePackage(), AppIcon(), DocIcon(), m_home.m_strConfig + "/mimeapps.list"})
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_EQ(ReadFile(AppIcon()), ReadFile(QStringLiteral(ORVANEPROG_SOURCE_DIR "/src/resources/orvaneprog.png")));
    EXPECT_EQ(ReadFile(DocIcon()),
              ReadFile(QStringLiteral(ORVANEPROG_SOURCE_DIR "/src/resources/orvaneprog-document.png")));
    EXPECT_TRUE(ReadFile(DesktopEntry()).contains("Exec=\"" ORVANEPROG_PATH "\" %f\n"));
    // The program wrote its profile at exit.
    EXPECT_EQ(RecentOf(), QStringList{file});

    const QString valid = Tool("desktop-file-validate", {DesktopEntry()});
    if (!valid.isNull()) {
        EXPECT_EQ(valid, QString());
    }
    const QString xml = Tool("xmllint", {QStringLiteral("--noout"), MimePackage()});
    if (!xml.isNull()) {
        EXPECT_EQ(xml, QString());
    }
    // What a desktop would say about the file, and who opens it.
    const QString type = Tool("gio", {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), file});
    if (!type.isNull()) {
        EXPECT_TRUE(type.endsWith(QStringLiteral("standard::content-type: application/x-orvaneprog-document"))) << type.toStdString();
    }
    const QString app = Tool("xdg-mime", {QStringLiteral("query"), QStringLiteral("default"),
                                          QStringLiteral("application/x-orvaneprog-document")});
    if (!app.isNull()) {
        EXPECT_EQ(app, QStringLiteral("org.orvaneprog.OrvaneProg.devel.desktop"));
    }
    EXPECT_FALSE(QFileInfo::exists(Data("applications/mimeinfo.cache")));
}

TEST_F(ProcessTest, SecondStartRewritesNothing)
{
    const QString file = OrvFile(QStringLiteral("a.orv"));
    ASSERT_EQ(RunProgram({QStringLiteral("-p"), file}), 0);
    const QStringList watched = {DesktopEntry(), MimePackage(), AppIcon(), DocIcon(), Data("mime/mime.cache"),
                                 m_home.m_strConfig + "/mimeapps.list"};
    QList<QDateTime> before;
    for (const QString& path : watched) before << QFileInfo(path).lastModified();
    QTest::qWait(20);
    ASSERT_EQ(RunProgram({QStringLiteral("-p"), file}), 0);
    for (int i = 0; i < watched.size(); ++i)
        EXPECT_EQ(QFileInfo(watched[i]).lastModified(), before[i]) << watched[i].toStdString();
}

TEST_F(ProcessTest, UnregisterEmbeddedRemovesAllUntilTheNextStart)
{
    const QString file = OrvFile(QStringLiteral("a.orv"));
    ASSERT_EQ(RunProgram({QStringLiteral("-p"), file}), 0);
    ASSERT_TRUE(QFileInfo::exists(m_home.ProfilePath()));
    // "Embedding" silences the message, so the program ends by itself.
    ASSERT_EQ(RunProgram({QStringLiteral("/Unregister"), QStringLiteral("/Embedding")}), 0);
    for (const QString& path : {DesktopEntry(), MimePackage(), AppIcon(), DocIcon(), m_home.ProfilePath()})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(ReadFile(m_home.m_strConfig + "/mimeapps.list").contains("orvaneprog"));
    const QString type = Tool("gio", {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), file});
    if (!type.isNull()) {
        EXPECT_FALSE(type.contains(QStringLiteral("orvaneprog"))) << type.toStdString();
    }

    ASSERT_EQ(RunProgram({QStringLiteral("-p"), file}), 0);
    for (const QString& path : {DesktopEntry(), MimePackage(), AppIcon(), DocIcon(), m_home.ProfilePath()})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(ProcessTest, RecentListAcrossStarts)
{
    const QString a = OrvFile(QStringLiteral("a.orv"));
    const QString b = OrvFile(QStringLiteral("b.orv"));
    ASSERT_EQ(RunProgram({QStringLiteral("-p"), a}), 0);
    ASSERT_EQ(RunProgram({QStringLiteral("/pt"), b, QStringLiteral("printer"), QStringLiteral("driver"),
                          QStringLiteral("port")}),
              0);
    ASSERT_EQ(RunProgram({QStringLiteral("-p"), a}), 0);
    EXPECT_EQ(RecentOf(), (QStringList{a, b}));
}

// One running program owns the socket; a second runs beside it without
// taking it; a socket left by a killed program goes to the next start.
TEST_F(ProcessTest, RunningProgramsAndTheirSocket)
{
    ASSERT_TRUE(Socket().startsWith(m_home.m_strRuntime + QStringLiteral("/orvaneprog-")));
    auto first = StartProgram();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Answers(Socket()); }, 15000));
    const ino_t owned = Inode(Socket());
    EXPECT_EQ(QFileInfo(Socket()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup |
                                                   QFile::WriteGroup),
              QFile::Permissions());
    // Garbage and a flood leave it running and answering.
    {
        QLocalSocket s;
        s.connectToServer(Socket());
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(QByteArray(1 << 20, 'x'));
        s.waitForBytesWritten(2000);
    }
    QTest::qWait(300);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(Answers(Socket()));

    auto second = StartProgram();
    QTest::qWait(1500);
    EXPECT_EQ(second->state(), QProcess::Running);
    EXPECT_EQ(Inode(Socket()), owned);

    Kill(*first);
    Kill(*second);
    ASSERT_TRUE(QFileInfo::exists(Socket()));  // killed: nothing removed it
    // A second name keeps the old socket's inode in use, so that a new
    // socket cannot be given the same number by chance.
    const QByteArray keep = (Socket() + QStringLiteral(".old")).toLocal8Bit();
    ASSERT_EQ(::link(Socket().toLocal8Bit().constData(), keep.constData()), 0);
    EXPECT_FALSE(Answers(Socket()));
    auto third = StartProgram();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Answers(Socket()); }, 15000));
    EXPECT_NE(Inode(Socket()), owned);
    Kill(*third);
    ::unlink(keep.constData());
}

}  // namespace
}  // namespace orv::test
