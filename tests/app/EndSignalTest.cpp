// Ending the program by a signal is an ordinary close: settings and the
// recent-file list are written, a modified document is kept as the
// recovery copy, and the next start offers it back.

#include "CMainFrame.h"
#include "COpenRequestServer.h"
#include "CRecentFileList.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ShellFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>

#include <algorithm>
#include <csignal>

namespace orv::test {
namespace {

const QString kRestorePrompt =
    QStringLiteral("The last session ended with unsaved changes, which were kept. Restore them?");

class RecoveryTest : public CAppTest {
protected:
    // A copy as the program keeps it: a whole settings file.
    void PutRecoveryCopy(int patch)
    {
        WriteFile(m_home.RecoveryCopy(), SettingsFile(patch));
    }
};

TEST_F(RecoveryTest, NoCopyAsksNothing)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_prompts.boxes.empty());
    EXPECT_FALSE(m_app->Document()->IsModified());
}

TEST_F(RecoveryTest, RestoredCopyIsShownModifiedAndUntitled)
{
    PutRecoveryCopy(9);
    m_prompts.boxAnswers = {IDYES};
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].text, kRestorePrompt);
    EXPECT_EQ(m_prompts.boxes[0].type & MB_TYPEMASK, unsigned(MB_YESNO));
    COrvaneProgDoc* doc = m_app->Document();
    EXPECT_EQ(doc->m_nTestPatch, 9);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(m_app->MainFrame()->windowTitle(), QStringLiteral("Orvane Programmer - Untitled"));
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty()) << "offered once";
    EXPECT_EQ((*m_app->RecentFileList())[0], QString()) << "the copy is no recent file";
    // Shown and sent as an opened file is.
    EXPECT_EQ(m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->text(), QStringLiteral("9"));
    const std::vector<std::string> log = m_out.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "C0 09"), log.end());

    // Closing now asks to save it.
    m_prompts.boxAnswers = {IDCANCEL};
    EXPECT_FALSE(m_app->MainFrame()->close());
    EXPECT_EQ(m_prompts.boxes.back().text, QStringLiteral("Save changes to Untitled?"));
}

TEST_F(RecoveryTest, DiscardedCopyIsGone)
{
    PutRecoveryCopy(9);
    m_prompts.boxAnswers = {IDNO};
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_prompts.Texts(), QStringList{kRestorePrompt});
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 0);
    EXPECT_FALSE(m_app->Document()->IsModified());
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
    Stop();
    m_prompts.boxes.clear();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_prompts.boxes.empty());
}

// A copy that is no settings file is reported like any file, then dropped.
TEST_F(RecoveryTest, BrokenCopyShowsTheLoadMessage)
{
    WriteFile(m_home.RecoveryCopy(), QByteArray(10, '\x01'));
    m_prompts.boxAnswers = {IDYES};
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_prompts.Texts(), (QStringList{kRestorePrompt, QStringLiteral("Unexpected file format.")}));
    EXPECT_FALSE(m_app->Document()->IsModified());
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
}

// Programs ended together keep a copy each; every start offers the newest.
TEST_F(RecoveryTest, SeveralCopiesAreOfferedOneAtEachStart)
{
    const QString older = m_home.RecoveryFolder() + QStringLiteral("/recovery-100.orv");
    const QString newer = m_home.RecoveryFolder() + QStringLiteral("/recovery-200.orv");
    WriteFile(older, SettingsFile(4));
    WriteFile(newer, SettingsFile(8));
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    f.close();
    m_prompts.boxAnswers = {IDYES};
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 8);
    EXPECT_EQ(m_home.RecoveryCopies(), QStringList{older});
    Stop();
    m_prompts.boxAnswers = {IDYES};
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 4);
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
}

TEST_F(RecoveryTest, RecentListIsWrittenWhenItChanges)
{
    ASSERT_TRUE(Start());
    const QString a = OrvFile(QStringLiteral("a.orv"));
    ASSERT_TRUE(m_app->OpenDocumentFile(a));
    EXPECT_EQ(RecentEntries()[0], a) << "before any exit";
}

// The program in a process of its own (the test program in its program
// role), ended by each signal with a modified document.
class EndSignalTest : public CAppTest {
protected:
    std::unique_ptr<QProcess> StartModified(const QString& file, bool bClose = false)
    {
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(m_home.Environment());
        QStringList args{QStringLiteral("--modified-program"), file};
        if (bClose) args << QStringLiteral("--close");
        program->start(QCoreApplication::applicationFilePath(), args);
        EXPECT_TRUE(program->waitForStarted(10000));
        EXPECT_TRUE(WaitFor([&] { return program->canReadLine() || program->state() != QProcess::Running; },
                            20000));
        EXPECT_EQ(program->readLine().trimmed(), QByteArray("ready"));
        return program;
    }
    static bool Answers(const QString& name)
    {
        QLocalSocket socket;
        socket.connectToServer(name);
        return socket.waitForConnected(1000);
    }
};

TEST_F(EndSignalTest, EachSignalKeepsTheDocumentAndWritesTheSettings)
{
    const QString socket = COpenRequestServer::ServerName(QStringLiteral("app_shell_tests"));
    for (const int signo : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signo);
        const QString file = OrvFile(QStringLiteral("s%1.orv").arg(signo), 2);
        auto program = StartModified(file);
        ASSERT_EQ(program->state(), QProcess::Running);
        EXPECT_TRUE(Answers(socket));
        const qint64 pid = program->processId();
        ::kill(static_cast<pid_t>(pid), signo);
        ASSERT_TRUE(program->waitForFinished(20000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 0);
        const QString copy = m_home.RecoveryFolder() + QStringLiteral("/recovery-%1.orv").arg(pid);
        EXPECT_EQ(m_home.RecoveryCopies(), QStringList{copy});
        EXPECT_EQ(ReadFile(copy), SettingsFile(7));
        EXPECT_EQ(QFileInfo(copy).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        EXPECT_EQ(RecentEntries()[0], file);
        EXPECT_FALSE(QFileInfo::exists(socket)) << "closed as at an ordinary exit";
        QFile::remove(copy);
    }
}

TEST_F(EndSignalTest, NextStartOffersWhatTheSignalKept)
{
    auto program = StartModified(OrvFile(QStringLiteral("a.orv"), 2));
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(20000));
    m_prompts.boxAnswers = {IDYES};
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_prompts.Texts(), QStringList{kRestorePrompt});
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 7);
    EXPECT_TRUE(m_app->Document()->IsModified());
    EXPECT_TRUE(m_app->Document()->GetPathName().isEmpty());
}

// The save prompt is up and no one answers it (the user has logged out).
TEST_F(EndSignalTest, SignalDuringTheSavePromptStillKeepsTheDocument)
{
    auto program = StartModified(OrvFile(QStringLiteral("a.orv"), 2), true);
    ASSERT_EQ(program->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program->processId()), SIGHUP);
    ASSERT_TRUE(program->waitForFinished(20000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    ASSERT_EQ(m_home.RecoveryCopies().size(), 1);
    EXPECT_EQ(ReadFile(m_home.RecoveryCopies()[0]), SettingsFile(7));
    EXPECT_EQ(ReadFile(m_home.File(QStringLiteral("a.orv"))), SettingsFile(2)) << "nothing saved unasked";
}

// An unmodified document leaves no copy; the built program itself.
TEST_F(EndSignalTest, UnmodifiedProgramEndsWithoutACopy)
{
    const QString file = OrvFile(QStringLiteral("plain.orv"));
    QProcess program;
    program.setProcessEnvironment(m_home.Environment());
    program.start(QStringLiteral(ORVANEPROG_PATH), {file});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString socket = COpenRequestServer::ServerName(QStringLiteral("orvaneprog"));
    ASSERT_TRUE(WaitFor([&] { return Answers(socket); }, 15000));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_EQ(RecentEntries()[0], file);
}

}  // namespace
}  // namespace orv::test
