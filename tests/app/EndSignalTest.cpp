// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "../device/CapturedStderr.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "JackOutput.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <map>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>

namespace orv::test {
namespace {

const QString kRestorePrompt =
    QStringLiteral("The last session ended with unsaved changes, which were kept. Restore them?");

class RecoveryTest : public CAppTest {
protected:
    // A copy as the program keeps it: a whole settings file.
    void PutRecoveryCopy(int patch)
    {
        WriteFile(m_home.RecoveryCopy(), NewDocumentFile(patch));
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

// A copy that is no whole document (empty, short, long) is not offered: it
// is removed with a line on stderr, and the next good one is offered.
TEST_F(RecoveryTest, CopyOfTheWrongSizeIsRemovedNotOffered)
{
    const QString good = m_home.RecoveryFolder() + QStringLiteral("/recovery-100.orv");
    for (const int size : {0, 10, 599, 601}) {
        SCOPED_TRACE(size);
        WriteFile(good, NewDocumentFile(4));
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        f.close();
        WriteFile(m_home.RecoveryCopy(), QByteArray(size, '\x01'));
        m_prompts.boxes.clear();
        m_prompts.boxAnswers = {IDYES};
        CCapturedStderr err;
        ASSERT_TRUE(Start());
        const std::string text = err.Text();
        EXPECT_NE(text.find(QStringLiteral("orvaneprog: %1: the recovery copy holds %2 bytes, not 600; it was removed.")
                                .arg(m_home.RecoveryCopy())
                                .arg(size)
                                .toStdString()),
                  std::string::npos)
            << text;
        EXPECT_EQ(m_prompts.Texts(), QStringList{kRestorePrompt}) << "the good one";
        EXPECT_EQ(m_app->Document()->m_nTestPatch, 4);
        EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
        Stop();
    }
}

// A copy another running program has claimed (it holds the claim's lock
// while it asks) is not offered again; one whose lock is free is, even while
// a process of the claim's number lives.
TEST_F(RecoveryTest, ClaimedCopyIsOfferedByOneProgramOnly)
{
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    const QString taken = m_home.RecoveryFolder() + QStringLiteral("/claimed-%1.orv").arg(other.processId());
    WriteFile(taken, NewDocumentFile(4));
    {
        const int held = ::open(QFile::encodeName(taken).constData(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        ASSERT_TRUE(Start());
        EXPECT_TRUE(m_prompts.boxes.empty());
        EXPECT_EQ(m_home.RecoveryCopies(), QStringList{taken});
        Stop();
        ::close(held);
    }
    m_prompts.boxAnswers = {IDYES};
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_prompts.Texts(), QStringList{kRestorePrompt});
    EXPECT_EQ(m_app->Document()->m_nTestPatch, 4);
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
    other.kill();
    other.waitForFinished();
}

// Copies are read as they are written: only from this user's own folder that
// no one else may write, and only this user's own regular files, links not
// followed. Whatever else is planted there is neither offered nor touched.
TEST_F(RecoveryTest, CopiesAreTakenOnlyFromThisUsersOwnPlaces)
{
    const QString folder = m_home.RecoveryFolder();
    const QString elsewhere = m_home.File(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    WriteFile(elsewhere + QStringLiteral("/recovery-1.orv"), NewDocumentFile(4));
    const QByteArray folderName = QFile::encodeName(folder);
    const struct {
        const char* what;
        std::function<void()> plant;
        const char* said;  // on stderr, for a folder that is refused
    } cases[] = {
        {"folder of another user",
         [&] {
             WriteFile(folder + QStringLiteral("/recovery-1.orv"), NewDocumentFile(4));
             EXPECT_EQ(::chown(folderName.constData(), 65534, 65534), 0);
             ::chmod(folderName.constData(), 0777);
         },
         "the folder is not this user's own"},
        {"group-writable folder",
         [&] {
             WriteFile(folder + QStringLiteral("/recovery-1.orv"), NewDocumentFile(4));
             ::chmod(folderName.constData(), 0770);
         },
         "others may write in the folder"},
        {"folder that is a link",
         [&] {
             QDir(folder).removeRecursively();
             QFile::link(elsewhere, folder);
         },
         "it is a symbolic link"},
        {"copy that is a link", [&] { QFile::link(elsewhere + QStringLiteral("/recovery-1.orv"), folder + QStringLiteral("/recovery-1.orv")); }, nullptr},
        {"copy of another user",
         [&] {
             WriteFile(folder + QStringLiteral("/recovery-1.orv"), NewDocumentFile(4));
             EXPECT_EQ(::chown(QFile::encodeName(folder + QStringLiteral("/recovery-1.orv")).constData(), 65534, 65534), 0);
         },
         nullptr},
        {"copy with a second name",
         [&] {
             WriteFile(folder + QStringLiteral("/recovery-1.orv"), NewDocumentFile(4));
             EXPECT_EQ(::link(QFile::encodeName(folder + QStringLiteral("/recovery-1.orv")).constData(),
                              QFile::encodeName(elsewhere + QStringLiteral("/second")).constData()),
                       0);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(folder);
        ::chmod(folderName.constData(), 0700);
        c.plant();
        const QStringList before = m_home.RecoveryCopies();
        CCapturedStderr err;
        ASSERT_TRUE(Start());
        const std::string text = err.Text();
        EXPECT_TRUE(m_prompts.boxes.empty()) << m_prompts.Texts().join('|').toStdString();
        EXPECT_EQ(m_app->Document()->m_nTestPatch, 0);
        if (c.said) {
            EXPECT_NE(text.find(QStringLiteral("orvaneprog: %1: %2; no recovery copy is taken from it.")
                                    .arg(folder, QLatin1String(c.said))
                                    .toStdString()),
                      std::string::npos)
                << text;
        }
        Stop();
        EXPECT_EQ(m_home.RecoveryCopies(), before) << "nothing planted is touched";
        QFileInfo info(folder);
        if (info.isSymLink())
            QFile::remove(folder);
        else
            QDir(folder).removeRecursively();
        QFile::remove(elsewhere + QStringLiteral("/second"));
    }
    EXPECT_EQ(ReadFile(elsewhere + QStringLiteral("/recovery-1.orv")), NewDocumentFile(4));
}

// Programs ended together keep a copy each; every start offers the newest.
TEST_F(RecoveryTest, SeveralCopiesAreOfferedOneAtEachStart)
{
    const QString older = m_home.RecoveryFolder() + QStringLiteral("/recovery-100.orv");
    const QString newer = m_home.RecoveryFolder() + QStringLiteral("/recovery-200.orv");
    WriteFile(older, NewDocumentFile(4));
    WriteFile(newer, NewDocumentFile(8));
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return program->canReadLine() || program->state() != QProcess::Running; },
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
        EXPECT_EQ(ReadFile(copy), NewDocumentFile(7));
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
    EXPECT_EQ(ReadFile(m_home.RecoveryCopies()[0]), NewDocumentFile(7));
    EXPECT_EQ(ReadFile(m_home.File(QStringLiteral("a.orv"))), NewDocumentFile(2)) << "nothing saved unasked";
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return Answers(socket); }, 15000));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_EQ(RecentEntries()[0], file);
}


// Two end signals close together, as at a logout: the first one's close
// writes the copy; one that comes before that changes nothing, one that
// comes after it ends the program at once. Never a lost document, never an
// abort. The table is printed for the record.
TEST_F(EndSignalTest, TwoSignalsCloseTogetherNeverLoseTheDocument)
{
    struct Pair {
        const char* name;
        int first, second;
    };
    const Pair pairs[] = {{"TERM+TERM", SIGTERM, SIGTERM}, {"HUP+TERM", SIGHUP, SIGTERM}};
    const int gapsUs[] = {0, 500, 1000, 1500, 2000, 2500, 3000};
    constexpr int kRuns = 10;
    const QString file = OrvFile(QStringLiteral("two.orv"), 2);
    std::cout << "pair       gap(ms)  kept  exit0  killed-by-2nd  lost  abort\n";
    for (const Pair& pair : pairs) {
        for (const int gap : gapsUs) {
            std::map<std::string, int> outcome;
            for (int run = 0; run < kRuns; ++run) {
                SCOPED_TRACE(QStringLiteral("%1 %2us run %3").arg(pair.name).arg(gap).arg(run).toStdString());
                auto program = StartModified(file);
                ASSERT_EQ(program->state(), QProcess::Running);
                const pid_t pid = static_cast<pid_t>(program->processId());
                ::kill(pid, pair.first);
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(gap);
                while (std::chrono::steady_clock::now() < until) {
                }
                ::kill(pid, pair.second);
                ASSERT_TRUE(program->waitForFinished(20000));
                const bool bCrashed = program->exitStatus() == QProcess::CrashExit;
                EXPECT_NE(bCrashed ? program->exitCode() : 0, SIGABRT) << "never an abort";
                if (bCrashed && program->exitCode() == SIGABRT) ++outcome["abort"];
                else if (bCrashed) ++outcome["killed"];
                else if (program->exitCode() == 0) ++outcome["exit0"];
                const QString copy = m_home.RecoveryFolder() + QStringLiteral("/recovery-%1.orv").arg(pid);
                const bool bKept = ReadFile(copy) == NewDocumentFile(7);
                EXPECT_TRUE(bKept) << "the document is kept whole";
                ++outcome[bKept ? "kept" : "lost"];
                EXPECT_FALSE(bCrashed && program->exitCode() != pair.second) << "ended by " << program->exitCode();
                for (const QString& c : m_home.RecoveryCopies()) QFile::remove(c);
            }
            std::printf("%-10s %5.1f    %4d  %5d  %13d  %4d  %5d\n", pair.name, gap / 1000.0, outcome["kept"],
                        outcome["exit0"], outcome["killed"], outcome["lost"], outcome["abort"]);
        }
    }
    std::fflush(stdout);
}

// The same pairs against the built program itself (its real MIDI output,
// an unmodified file): it ends each time, never by an abort.
TEST_F(EndSignalTest, TwoSignalsEndTheBuiltProgramWithoutAnAbort)
{
    const QString file = OrvFile(QStringLiteral("plain.orv"));
    const QString socket = COpenRequestServer::ServerName(QStringLiteral("orvaneprog"));
    for (const auto& [first, second] : {std::pair{SIGTERM, SIGTERM}, std::pair{SIGHUP, SIGTERM}}) {
        for (const int gap : {0, 1000, 2000, 3000}) {
            for (int run = 0; run < 3; ++run) {
                SCOPED_TRACE(QStringLiteral("%1+%2 %3us run %4").arg(first).arg(second).arg(gap).arg(run).toStdString());
                QProcess program;
                program.setProcessEnvironment(m_home.Environment());
                program.start(QStringLiteral(ORVANEPROG_PATH), {file});
                ASSERT_TRUE(program.waitForStarted(10000));
                ASSERT_TRUE(QTest::qWaitFor([&] { return Answers(socket); }, 15000));
                const pid_t pid = static_cast<pid_t>(program.processId());
                ::kill(pid, first);
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(gap);
                while (std::chrono::steady_clock::now() < until) {
                }
                ::kill(pid, second);
                ASSERT_TRUE(program.waitForFinished(20000));
                if (program.exitStatus() == QProcess::CrashExit)
                    EXPECT_EQ(program.exitCode(), second) << "only the second signal may end it";
                else
                    EXPECT_EQ(program.exitCode(), 0);
                EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
                ASSERT_TRUE(QTest::qWaitFor([&] { return !Answers(socket); }, 5000));
            }
        }
    }
}

// The JACK server freezes (SIGSTOP) under the running program: a signal
// still ends it, while the server is frozen, its client left to the
// operating system once its closing has waited its bound.
TEST_F(EndSignalTest, AFrozenServerDoesNotHoldTheProgramAtItsEnd)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    auto receiver = std::make_unique<CJackReceiver>();
    ASSERT_TRUE(receiver->IsRunning()) << receiver->Error();
    const QString socket = COpenRequestServer::ServerName(QStringLiteral("orvaneprog"));
    QProcess program;
    program.setProcessEnvironment(m_home.Environment());
    program.start(QStringLiteral(ORVANEPROG_PATH), QStringList{});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Answers(socket); }, 15000));
    // The start's program change: the program's client stands.
    ASSERT_TRUE(receiver->WaitForEvents(1, std::chrono::seconds(10)));
    server.Pause(true);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool endedFrozen = program.waitForFinished(20000);
    server.Pause(false);
    const bool finished = endedFrozen || program.waitForFinished(30000);
    receiver.reset();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(endedFrozen) << "the program waited for the frozen server";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // clients before their server
}

// The state folder takes no copy: the next place does, and stderr says where;
// when no place does, stderr says so and why.
TEST_F(EndSignalTest, CopyGoesElsewhereWhenTheStateFolderCannotBeWritten)
{
    QDir().mkpath(m_home.m_strState);
    // A read-only file system where the machine lets us mount one, a full
    // one, else a folder without write permission (which root would pass);
    // and everywhere a state folder below a file.
    struct Place {
        const char* kind;
        const char* reason;
    };
    std::vector<Place> places;
    const QByteArray state = m_home.m_strState.toLocal8Bit();
    if (::mount("tmpfs", state.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0) {
        ::umount(state.constData());
        places.push_back({"read-only", "Read-only file system"});
        places.push_back({"full", "No space left on device"});
    } else if (::geteuid() != 0) {
        places.push_back({"no write permission", "Permission denied"});
    }
    places.push_back({"below a file", "Not a directory"});
    const QString file = m_home.File(QStringLiteral("file"));
    WriteFile(file, "no folder");
    const QString tmp = m_home.File(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    for (const Place& place : places) {
        SCOPED_TRACE(place.kind);
        const std::string kind = place.kind;
        if (kind == "read-only") {
            ASSERT_EQ(::mount("tmpfs", state.constData(), "tmpfs", MS_RDONLY, "size=64k"), 0);
        } else if (kind == "full") {
            ASSERT_EQ(::mount("tmpfs", state.constData(), "tmpfs", 0, "size=16k,nr_inodes=64"), 0);
            QDir().mkpath(m_home.RecoveryFolder());
            QFile filler(m_home.m_strState + QStringLiteral("/filler"));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
            }
        } else if (kind == "no write permission") {
            QFile::setPermissions(m_home.m_strState, QFile::ReadOwner | QFile::ExeOwner);
        }
        struct Unmount {
            QByteArray path;
            bool bMounted;
            ~Unmount()
            {
                if (bMounted) ::umount(path.constData());
            }
        } unmount{state, kind == "read-only" || kind == "full"};

        QProcessEnvironment env = m_home.Environment();
        env.insert(QStringLiteral("TMPDIR"), tmp);
        QString stateFolder = m_home.RecoveryFolder();
        if (kind == "below a file") {
            env.insert(QStringLiteral("XDG_STATE_HOME"), file + QStringLiteral("/state"));
            stateFolder = file + QStringLiteral("/state/OrvaneProg");
        }
        // First the runtime folder takes it, then (without one) the private
        // folder in the temporary folder, then (that one refused) a fresh
        // private folder beside it; then, with no temporary folder, nothing.
        const QString runtimeCopyFolder = m_home.m_strRuntime + QStringLiteral("/OrvaneProg");
        const QString tmpCopyFolder = tmp + QStringLiteral("/OrvaneProg-%1").arg(::geteuid());
        for (const int step : {0, 1, 2, 3}) {
            SCOPED_TRACE(step);
            QProcessEnvironment e = env;
            if (step >= 1) e.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            if (step == 2) {
                QDir(tmpCopyFolder).removeRecursively();
                WriteFile(tmpCopyFolder, "not a folder");
            }
            if (step == 3) e.insert(QStringLiteral("TMPDIR"), file + QStringLiteral("/tmp"));
            QProcess program;
            program.setProcessEnvironment(e);
            program.start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--modified-program"), OrvFile(QStringLiteral("a.orv"), 2)});
            ASSERT_TRUE(program.waitForStarted(10000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return program.canReadLine() || program.state() != QProcess::Running; }, 20000));
            ASSERT_EQ(program.readLine().trimmed(), QByteArray("ready"));
            const QString copyName = QStringLiteral("/recovery-%1.orv").arg(program.processId());
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
            ASSERT_TRUE(program.waitForFinished(20000));
            const QString err = QString::fromLocal8Bit(program.readAllStandardError());
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), step < 3 ? 0 : 1) << "a failure, when nothing could be kept";
            const QString stateReason = QStringLiteral("%1: %2").arg(stateFolder, QString::fromLatin1(place.reason));
            QString freshFolder;
            if (step == 2) {
                const QStringList fresh = QDir(tmp).entryList({QStringLiteral("OrvaneProg-%1-??????").arg(::geteuid())}, QDir::Dirs);
                ASSERT_EQ(fresh.size(), 1) << err.toStdString();
                freshFolder = tmp + QLatin1Char('/') + fresh.constFirst();
            }
            if (step < 3) {
                const QString copy = (step == 0 ? runtimeCopyFolder : step == 1 ? tmpCopyFolder : freshFolder) + copyName;
                EXPECT_TRUE(err.contains(QStringLiteral("orvaneprog: the unsaved changes were kept in %1.").arg(copy)))
                    << err.toStdString();
                EXPECT_EQ(ReadFile(copy), NewDocumentFile(7));
                struct stat st {};
                if (step >= 1) {
                    EXPECT_TRUE(::stat((step == 1 ? tmpCopyFolder : freshFolder).toLocal8Bit().constData(), &st) == 0 &&
                                (st.st_mode & 0777) == 0700)
                        << "a private folder";
                }
                // The next start finds it there and offers it.
                m_prompts.boxes.clear();
                qputenv("TMPDIR", tmp.toLocal8Bit());
                if (step >= 1) qunsetenv("XDG_RUNTIME_DIR");
                m_prompts.boxAnswers = {IDNO};
                ASSERT_TRUE(Start());
                EXPECT_EQ(m_prompts.Texts(), QStringList{kRestorePrompt});
                EXPECT_FALSE(QFileInfo::exists(copy));
                if (step == 2) {
                    EXPECT_FALSE(QFileInfo::exists(freshFolder)) << "the fresh folder goes with its copy";
                }
                Stop();
                qputenv("XDG_RUNTIME_DIR", m_home.m_strRuntime.toLocal8Bit());
                qunsetenv("TMPDIR");
            } else {
                const QString noTmp = file + QStringLiteral("/tmp/OrvaneProg-%1").arg(::geteuid());
                EXPECT_TRUE(err.contains(QStringLiteral("orvaneprog: the unsaved changes could not be kept: ") +
                                         stateReason + QStringLiteral("; ") + noTmp + QStringLiteral(": Not a directory; ") +
                                         noTmp + QStringLiteral("-XXXXXX: Not a directory.")))
                    << err.toStdString();
                QFile::remove(tmpCopyFolder);
            }
        }
        if (kind == "no write permission")
            QFile::setPermissions(m_home.m_strState, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// An end signal while a prompt is up cancels what the prompt was asked for:
// with a.orv modified, opening b.orv asks to save a.orv; the signal keeps
// a's copy, and nothing of b is opened, sent to the device or listed. For
// File Open, a recent-file entry and an open request, against a JACK
// receiver.
TEST_F(EndSignalTest, SignalAtASavePromptCancelsTheOpen)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    const auto rtmidi = test::CreateJackOutput();
    ASSERT_TRUE(rtmidi);
    // Also when a check fails part way: the program goes before its output
    // and the server.
    struct StopFirst {
        std::unique_ptr<COrvaneProgApp>& app;
        ~StopFirst() { app.reset(); }
    } stopFirst{m_app};
    const QString a = OrvFile(QStringLiteral("a.orv"), 2);
    const QString b = OrvFile(QStringLiteral("b.orv"), 9);
    for (const char* route : {"File Open", "recent file", "open request"}) {
        SCOPED_TRACE(route);
        CJackReceiver receiver;
        ASSERT_TRUE(receiver.IsRunning()) << receiver.Error();
        WriteFile(m_home.ProfilePath(), "[Recent%20File%20List]\nFile1=" + b.toUtf8() + "\n");
        NewApp({a}).DeviceLink().SetOutput(rtmidi.get());
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_EQ(m_app->Document()->GetPathName(), a);
        ASSERT_TRUE(receiver.WaitForEvents(1, std::chrono::seconds(3))) << "a reaches the receiver";
        m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->setText(QStringLiteral("7"));
        ASSERT_TRUE(m_app->Document()->IsModified());
        ASSERT_TRUE(receiver.WaitForBytes(2, std::chrono::seconds(3)));
        receiver.WaitForCycles(3, std::chrono::seconds(2));
        receiver.Clear();

        // The user is at the save prompt when the signal comes; then "No".
        QStringList asked;
        SetMessageBoxHandler([&](const QString& text, unsigned) {
            asked << text;
            ::kill(::getpid(), SIGTERM);
            EXPECT_TRUE(QTest::qWaitFor([&] { return m_app->IsEnding(); }));
            return IDNO;
        });
        SetFileDialogHandler([&](const FileDialogRequest&) { return b; });
        const std::string r = route;
        if (r == "File Open") {
            m_app->MainFrame()->OnCmdMsg(ID_FILE_OPEN);
        } else if (r == "recent file") {
            ASSERT_EQ((*m_app->RecentFileList())[1], b);
            m_app->OnOpenRecentFile(1);
        } else {
            QLocalSocket socket;
            socket.connectToServer(m_app->OpenRequestServer()->FullServerName());
            ASSERT_TRUE(socket.waitForConnected(2000));
            socket.write("[open(\"" + b.toUtf8() + "\")]");
            socket.flush();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
        }
        EXPECT_EQ(asked, QStringList{QStringLiteral("Save changes to a.orv?")});
        EXPECT_TRUE(m_app->IsEnding());
        EXPECT_EQ(m_app->Document()->GetPathName(), a) << "b is not opened";
        EXPECT_EQ(m_app->Document()->m_nTestPatch, 7);
        EXPECT_FALSE(receiver.WaitForEvents(1, std::chrono::milliseconds(300))) << "nothing of b is sent";
        const QString copy = m_home.RecoveryFolder() + QStringLiteral("/recovery-%1.orv").arg(QCoreApplication::applicationPid());
        EXPECT_EQ(ReadFile(copy), NewDocumentFile(7)) << "a's changes are kept";
        Stop();
        EXPECT_EQ(RecentEntries(), (QStringList{a, b, QString(), QString()})) << "b is not listed first";
        EXPECT_EQ(ReadFile(b), NewDocumentFile(9));
        QFile::remove(copy);
    }
}

// TERM, then KILL a few milliseconds later, as a session manager that does
// not wait does: whatever the kill leaves of the copy is found and offered
// at the next start (a copy under its own name, or complete under its
// temporary one); nothing is left behind unfound. ORVANEPROG_KILL_RUNS sets
// the number of runs for each gap.
TEST_F(EndSignalTest, KillAfterTermLeavesNoCopyUnfound)
{
    const QString file = OrvFile(QStringLiteral("a.orv"), 2);
    const int runs = qEnvironmentVariableIsSet("ORVANEPROG_KILL_RUNS") ? qEnvironmentVariableIntValue("ORVANEPROG_KILL_RUNS") : 5;
    std::map<std::string, int> outcomes;
    for (int gap = 0; gap <= 20; gap += 4) {
        for (int run = 0; run < runs; ++run) {
            SCOPED_TRACE(QStringLiteral("%1 ms run %2").arg(gap).arg(run).toStdString());
            auto program = StartModified(file);
            const pid_t pid = static_cast<pid_t>(program->processId());
            ::kill(pid, SIGTERM);
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(gap);
            while (std::chrono::steady_clock::now() < until) {
            }
            ::kill(pid, SIGKILL);
            ASSERT_TRUE(program->waitForFinished(20000));
            const QStringList left = m_home.RecoveryCopies();
            std::string outcome = left.isEmpty() ? "nothing written" : "";
            const bool bWhole = std::any_of(left.begin(), left.end(), [](const QString& f) { return QFileInfo(f).size() == 600; });
            for (const QString& f : left)
                outcome += (f.contains(QStringLiteral(".orvsave-")) ? "temporary " : "named ") +
                           std::to_string(QFileInfo(f).size()) + " ";
            ++outcomes[outcome];
            m_prompts.boxes.clear();
            m_prompts.boxAnswers = {IDYES};
            CCapturedStderr err;
            ASSERT_TRUE(Start());
            // A copy of 600 bytes is offered and holds the change; a piece
            // is removed with a word on stderr.
            EXPECT_EQ(m_prompts.Texts(), bWhole ? QStringList{kRestorePrompt} : QStringList{}) << outcome;
            if (bWhole) {
                EXPECT_EQ(m_app->Document()->m_nTestPatch, 7);
            }
            Stop();
            EXPECT_TRUE(m_home.RecoveryCopies().isEmpty()) << outcome << err.Text();
        }
    }
    for (const auto& [outcome, n] : outcomes) std::cout << "[ kill after term ] " << n << " x " << outcome << "\n";
}

// A signal the program was started to ignore (nohup) stays ignored; the
// others still end it as a close.
TEST_F(EndSignalTest, IgnoredHangupStaysIgnored)
{
    const QString socket = COpenRequestServer::ServerName(QStringLiteral("app_shell_tests"));
    QProcess program;
    program.setProcessEnvironment(m_home.Environment());
    program.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("trap '' HUP; exec \"$0\" --modified-program \"$1\""),
                                           QCoreApplication::applicationFilePath(), OrvFile(QStringLiteral("a.orv"), 2)});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.canReadLine() || program.state() != QProcess::Running; }, 20000));
    ASSERT_EQ(program.readLine().trimmed(), QByteArray("ready"));
    const pid_t pid = static_cast<pid_t>(program.processId());
    ::kill(pid, SIGHUP);
    // Two round trips through its event loop: a handled signal would have
    // ended it by then.
    EXPECT_TRUE(Answers(socket));
    EXPECT_TRUE(Answers(socket));
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(m_home.RecoveryCopies().isEmpty());
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(m_home.RecoveryCopies().size(), 1);
}

// A settings store that is a FIFO is refused at start with a word on
// stderr: the program starts, works and ends, and never waits on the FIFO.
TEST_F(EndSignalTest, SettingsStoreThatIsAFifoIsRefused)
{
    const QString store = m_home.ProfilePath();
    QDir().mkpath(QFileInfo(store).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    auto program = StartModified(OrvFile(QStringLiteral("a.orv"), 2));
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(20000));
    EXPECT_EQ(program->exitCode(), 0);
    const QString err = QString::fromLocal8Bit(program->readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("orvaneprog: %1 is not a regular file: the settings are neither read nor written.").arg(store)))
        << err.toStdString();
    EXPECT_EQ(m_home.RecoveryCopies().size(), 1) << "the close still keeps the document";
    struct stat st {};
    EXPECT_TRUE(::lstat(QFile::encodeName(store).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace orv::test
