// SPDX-License-Identifier: GPL-3.0-or-later
// What is no regular file (a FIFO, a socket, a device, a folder, a link to
// a FIFO) is refused on every way a file is opened, at once and with the
// path named; the document and the panel stay as they were and the program
// goes on serving.

#include "CMainFrame.h"
#include "COpenRequestServer.h"
#include "CRecentFileList.h"
#include "DocumentState.h"
#include "HostilePaths.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ShellFixture.h"

#include "RegularFile.h"

#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>

#include <climits>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {
namespace {

QString NotRegular(const QString& path)
{
    return QStringLiteral("%1 is not a regular file.").arg(QDir::toNativeSeparators(path));
}

class HostileFileTest : public CAppTest {
protected:
    DocState Take() const
    {
        return StateOf(*m_app->Document(), m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH));
    }
    void Trigger(int id) { m_app->MainFrame()->OnCmdMsg(id); }
    void Request(const QString& path)
    {
        QLocalSocket socket;
        socket.connectToServer(m_app->OpenRequestServer()->FullServerName());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write("[open(\"" + path.toUtf8() + "\")]");
        socket.flush();
        socket.disconnectFromServer();
    }
    // The program still opens a good file (and so still serves).
    void ExpectStillServing()
    {
        const QString good = OrvFile(QStringLiteral("good.orv"), 3);
        m_prompts.boxAnswers = {IDNO};
        ASSERT_TRUE(m_app->OpenDocumentFile(good));
        EXPECT_EQ(m_app->Document()->m_nTestPatch, 3);
        QFile::remove(good);
    }
};

// Start-up routes: the message, then the program ends as for any file that
// fails to open.
TEST_F(HostileFileTest, CommandLineRefusesAtOnce)
{
    CHostilePaths hostile(m_home.Root());
    ASSERT_GE(hostile.paths.size(), 5u);
    for (const HostilePath& h : hostile.paths) {
        for (const QStringList& head : {QStringList{}, QStringList{QStringLiteral("/p")},
                                        QStringList{QStringLiteral("-pt")}}) {
            SCOPED_TRACE(std::string(h.kind) + " " + head.join(' ').toStdString());
            QStringList args = head;
            args << h.path;
            if (head.contains(QStringLiteral("-pt"))) args << "printer" << "driver" << "port";
            m_prompts.boxes.clear();
            EXPECT_EQ(NewApp(args).Run(), 1);
            EXPECT_EQ(m_prompts.Texts(), QStringList{NotRegular(h.path)});
        }
    }
}

// A file the program is started on (as a file manager starts it) that
// cannot be loaded: the box names the file, whatever the load's own text,
// and the program ends.
TEST_F(HostileFileTest, StartOnADamagedFileNamesIt)
{
    const QString shortFile = m_home.File(QStringLiteral("short.orv"));
    WriteFile(shortFile, NewDocumentFile(3).left(599));
    const QString missing = m_home.File(QStringLiteral("missing.orv"));
    for (const auto& [path, text] : {std::pair{shortFile, QStringLiteral("%1: Unexpected file format.")},
                                     std::pair{missing, QStringLiteral("%1 was not found.")}}) {
        SCOPED_TRACE(path.toStdString());
        m_prompts.boxes.clear();
        EXPECT_EQ(NewApp({path}).Run(), 1);
        EXPECT_EQ(m_prompts.Texts(), QStringList{text.arg(QDir::toNativeSeparators(path))});
    }
}

// Routes of the running program: File Open, a recent-file entry, a drop and
// an open request.
TEST_F(HostileFileTest, RunningProgramRefusesOnEveryRoute)
{
    CHostilePaths hostile(m_home.Root());
    ASSERT_GE(hostile.paths.size(), 5u);
    const QString current = OrvFile(QStringLiteral("current.orv"), 5);
    ASSERT_TRUE(Start({current}));
    ASSERT_TRUE(m_app->OpenDocumentFile(current));
    m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("6"));
    ASSERT_TRUE(m_app->Document()->IsModified());
    const DocState before = Take();

    for (const HostilePath& h : hostile.paths) {
        SCOPED_TRACE(h.kind);
        // Each route asks to save the modified document first; No goes on.
        auto expectRefused = [&](const char* route) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return m_prompts.boxes.size() >= 2; })) << route;
            EXPECT_EQ(m_prompts.Texts(), (QStringList{QStringLiteral("Save changes to current.orv?"), NotRegular(h.path)}))
                << route;
            EXPECT_EQ(Take(), before) << route;
            m_prompts.boxes.clear();
        };
        m_prompts.boxAnswers = {IDNO};
        m_prompts.fileAnswers = {h.path};
        Trigger(ID_FILE_OPEN);
        expectRefused("File Open");

        m_app->AddToRecentFileList(h.path);
        ASSERT_EQ((*m_app->RecentFileList())[0], QFileInfo(h.path).absoluteFilePath());
        m_prompts.boxAnswers = {IDNO};
        Trigger(ID_FILE_MRU_FILE1);
        expectRefused("recent file");
        EXPECT_EQ((*m_app->RecentFileList())[0], current) << "the entry left the list";

        m_prompts.boxAnswers = {IDNO};
        ASSERT_TRUE(DropFiles(m_app->MainFrame(), {h.path}));
        expectRefused("drop");

        m_prompts.boxAnswers = {IDNO};
        Request(h.path);
        expectRefused("open request");
    }
    ExpectStillServing();
}



// A Latin-1 name ("lat\xe9.orv", no UTF-8) on every route but the open
// request: opened and saved under its own bytes, shown with U+FFFD.
TEST_F(HostileFileTest, NameThatIsNoUtf8WorksOnEveryRoute)
{
    const QByteArray root = QFile::encodeName(m_home.Root());
    const QByteArray latinBytes = root + "/lat\xe9.orv";
    const QString latin = DecodeFileName(latinBytes);
    ASSERT_EQ(EncodeFileName(latin), latinBytes);
    WriteBytesNamed(latinBytes, NewDocumentFile(5));

    // The command line.
    ASSERT_TRUE(Start({latin}));
    EXPECT_TRUE(m_prompts.boxes.empty()) << m_prompts.Texts().join('|').toStdString();
    EXPECT_EQ(m_app->Document()->GetPathName(), latin);
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 5);
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Orvane Programmer - lat\uFFFD.orv"));
    const std::vector<std::string> log = m_out.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "C0 05"), log.end()) << "sent";
    Stop();

    // The recent list keeps the bytes over a restart, shows U+FFFD, opens it.
    ASSERT_TRUE(Start());
    EXPECT_EQ((*m_app->RecentFileList())[0], latin);
    EXPECT_EQ(m_app->RecentFileList()->GetDisplayName(0, QString()).right(8), QStringLiteral("lat\uFFFD.orv"));
    m_app->OnOpenRecentFile(0);
    EXPECT_EQ(m_app->Document()->GetPathName(), latin);
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 5);

    // Save As under another such name, then Save, then the Open dialog's answer.
    const QByteArray savedBytes = root + "/sav\xe9.orv";
    m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("6"));
    m_prompts.fileAnswers = {DecodeFileName(savedBytes)};
    Trigger(ID_FILE_SAVE_AS);
    EXPECT_EQ(ReadBytesNamed(savedBytes), NewDocumentFile(6));
    EXPECT_EQ(m_app->Document()->GetPathName(), DecodeFileName(savedBytes));
    EXPECT_FALSE(m_app->Document()->IsModified());
    m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("8"));
    m_prompts.fileDialogs.clear();
    Trigger(ID_FILE_SAVE);
    EXPECT_TRUE(m_prompts.fileDialogs.empty()) << "saved to its own name, not asked";
    EXPECT_EQ(ReadBytesNamed(savedBytes), NewDocumentFile(8));
    m_prompts.fileAnswers = {latin};
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(m_app->Document()->GetPathName(), latin);
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 5);
    EXPECT_TRUE(m_prompts.boxes.empty()) << m_prompts.Texts().join('|').toStdString();
    // A drop, as a file manager sends the name: its bytes percent-encoded.
    ASSERT_TRUE(DropUrls(m_app->MainFrame(), {QUrl::fromEncoded("file://" + savedBytes.toPercentEncoding("/"))}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_app->Document()->GetPathName() == DecodeFileName(savedBytes); }));
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 8);
    EXPECT_TRUE(m_prompts.boxes.empty()) << m_prompts.Texts().join('|').toStdString();
    Stop();

    // --export and --send of the built program, names given as bytes.
    QProcess program;
    program.setProcessEnvironment(m_home.Environment());
    program.start(QStringLiteral("bash"),
                  {QStringLiteral("-c"),
                   QStringLiteral("\"$0\" --export \"$1/$(printf 'lat\\351.orv')\" \"$1/$(printf 'out\\351.syx')\" && "
                                  "exec \"$0\" --send \"$1/$(printf 'lat\\351.orv')\""),
                   QStringLiteral(ORVANEPROG_PATH), m_home.Root()});
    ASSERT_TRUE(program.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(out.contains(QStringLiteral("messages to %1/out\uFFFD.syx.").arg(m_home.Root()))) << out.toStdString();
    EXPECT_FALSE(ReadBytesNamed(root + "/out\xe9.syx").isEmpty());
    // No port to send to here: the file itself was read.
    EXPECT_TRUE(err.contains(QStringLiteral("no MIDI output port"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("lat"))) << err.toStdString();
    // Qt's own removal of the home skips names it cannot decode.
    for (const QByteArray& name : {latinBytes, savedBytes, root + "/out\xe9.syx"}) ::unlink(name.constData());
}

// Failures the system explains say the path and the reason: a name beyond
// PATH_MAX on the window's routes and the commands, a full disk on Save.
TEST_F(HostileFileTest, FailuresNameThePathAndTheReason)
{
    const QString longPath = m_home.Root() + QLatin1Char('/') + QString(PATH_MAX, QLatin1Char('a')) + ".orv";
    const QString reason = QStringLiteral("Failed to open document.\n%1: File name too long").arg(longPath);
    ASSERT_TRUE(Start());
    m_prompts.fileAnswers = {longPath};
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(m_prompts.Texts(), QStringList{reason});
    Stop();

    QProcess program;
    program.setProcessEnvironment(m_home.Environment());
    program.start(QStringLiteral(ORVANEPROG_PATH), {QStringLiteral("--export"), longPath, m_home.File("x.syx")});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()),
              QStringLiteral("orvaneprog: Failed to open document. %1: File name too long\n").arg(longPath));

    // A full disk, where a small file system can be mounted.
    const QString disk = m_home.File(QStringLiteral("disk"));
    QDir().mkpath(disk);
    const QByteArray diskName = QFile::encodeName(disk);
    if (::mount("tmpfs", diskName.constData(), "tmpfs", 0, "size=16k") != 0) return;
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount(path.constData()); }
    } unmount{diskName};
    QFile filler(disk + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
    }
    filler.close();
    ASSERT_TRUE(Start());
    m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("6"));
    m_prompts.boxes.clear();
    m_prompts.fileAnswers = {disk + QStringLiteral("/full.orv")};
    Trigger(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_prompts.Texts(),
              QStringList{QStringLiteral("Failed to save document.\n%1/full.orv: No space left on device").arg(disk)});
    EXPECT_TRUE(m_app->Document()->IsModified());
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")})
        << "no temporary file is left";
}

}  // namespace
}  // namespace orv::test
