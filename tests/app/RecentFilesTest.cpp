// SPDX-License-Identifier: GPL-3.0-or-later
#include "CConsoleCommands.h"
#include "CMainFrame.h"
#include "CRecentFileList.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "ShellFixture.h"
#include "../device/CapturedStderr.h"

#include <QAction>
#include <QMenu>
#include <QProcess>

#include <csignal>

namespace orv::test {
namespace {

// Drives the recent file list through the running application and compares two views of it:
// RecentMenu reads the live File menu, RecentEntries the entries stored in the profile. Start and
// Stop bracket one program run, and several tests do this more than once on the same m_home, so
// what one run stored is there for the next. Commands go in through Trigger, while message boxes
// and file dialogs are answered from m_prompts, which has to be filled beforehand. The
// RecentFileDisplay tests need no application and check the shortening and menu text directly.
class RecentFilesTest : public CAppTest {
protected:
    void SetUp() override
    {
        CAppTest::SetUp();
        // Files in the current folder show by name alone.
        QDir::setCurrent(m_home.Root());
    }
    // The File menu's items between the two separators around the list.
    QStringList RecentMenu() const
    {
        // The menu is looked up by the first entry's command id, which the placeholder carries
        // too, so this works for an empty list.
        QMenu* menu = m_app->MainFrame()->MenuOf(ID_FILE_MRU_FILE1);
        QStringList texts;
        // Turns true at the first separator, and the second one ends the loop. A separator added
        // higher up in the File menu would make this return the wrong items.
        bool inList = false;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                if (inList) break;
                inList = true;
                continue;
            }
            // The suffix puts the enabled state into the text, so one comparison of strings checks
            // both.
            if (inList) texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        }
        return texts;
    }
    // Entry n, counted from 0, has the id ID_FILE_MRU_FILE1 + n. The command goes to the frame
    // itself, not through the QAction.
    void Trigger(int id) { m_app->MainFrame()->OnCmdMsg(id); }
};

TEST_F(RecentFilesTest, EmptyListShowsTheDisabledPlaceholder)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(RecentMenu(), QStringList{QStringLiteral("Recent File (disabled)")});
    // Nothing to open: the placeholder's command does nothing.
    Trigger(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(m_prompts.boxes.empty());
    Stop();
    // One string for each of the four slots, empty where a slot is unused.
    EXPECT_EQ(RecentEntries(), QStringList(4, QString()));
}

// Where earlier versions kept the settings, they are moved from once, every
// value kept, and the old folder goes when nothing else is in it; a store
// already in the new place is never overwritten.
TEST_F(RecentFilesTest, SettingsMoveOnceFromTheFormerFolder)
{
    const QString former = m_home.m_strConfig + QStringLiteral("/Local AppWizard-Generated Applications");
    const QString a = OrvFile(QStringLiteral("a.orv"));
    {
        // QSettings writes its pending values when destroyed, so the inner block makes sure the
        // file is on disk before the program starts.
        QSettings old(former + QStringLiteral("/OrvaneProg.conf"), QSettings::IniFormat);
        old.setValue(QStringLiteral("Recent File List/File1"), a);
        old.setValue(QStringLiteral("Settings/Port"), QStringLiteral("Port A"));
    }
    // Has to exist before Start, because the message about the move is written while starting.
    CCapturedStderr err;
    ASSERT_TRUE(Start());
    EXPECT_EQ(RecentMenu(), QStringList{QStringLiteral("&1 a.orv")});
    EXPECT_NE(err.Text().find("orvaneprog: the settings moved from " + former.toStdString() + "/OrvaneProg.conf to " +
                              m_home.ProfilePath().toStdString() + "."),
              std::string::npos)
        << err.Text();
    Stop();
    EXPECT_FALSE(QFileInfo::exists(former)) << "the former folder went";
    EXPECT_EQ(QSettings(m_home.ProfilePath(), QSettings::IniFormat).value(QStringLiteral("Settings/Port")).toString(),
              QStringLiteral("Port A"));

    // A former store beside a new one stays where it is.
    QSettings(former + QStringLiteral("/OrvaneProg.conf"), QSettings::IniFormat).setValue(QStringLiteral("Settings/Port"), QStringLiteral("old"));
    // Both stores now exist with different values, "old" and "Port A", so the value read
    // afterwards tells which one won.
    ASSERT_TRUE(Start());
    Stop();
    EXPECT_EQ(QSettings(m_home.ProfilePath(), QSettings::IniFormat).value(QStringLiteral("Settings/Port")).toString(),
              QStringLiteral("Port A"));
    EXPECT_TRUE(QFileInfo::exists(former + QStringLiteral("/OrvaneProg.conf")));
}

TEST_F(RecentFilesTest, ListSurvivesARestartMostRecentFirst)
{
    const QString a = OrvFile(QStringLiteral("a.orv"));
    const QString b = OrvFile(QStringLiteral("b.orv"));
    ASSERT_TRUE(Start({a}));  // the command line's file enters the list too
    ASSERT_TRUE(m_app->OpenDocumentFile(b));
    EXPECT_EQ(RecentMenu(), (QStringList{QStringLiteral("&1 b.orv"), QStringLiteral("&2 a.orv")}));
    Stop();
    EXPECT_EQ(RecentEntries(), (QStringList{b, a, QString(), QString()}));
    // In a folder named after the program.
    EXPECT_EQ(m_home.ProfilePath(), m_home.m_strConfig + QStringLiteral("/OrvaneProg/OrvaneProg.conf"));
    EXPECT_TRUE(QFileInfo::exists(m_home.ProfilePath()));

    ASSERT_TRUE(Start());
    EXPECT_EQ(RecentMenu(), (QStringList{QStringLiteral("&1 b.orv"), QStringLiteral("&2 a.orv")}));
    // The second entry is a.orv. Opening it moves it to the front instead of listing it twice.
    Trigger(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(m_app->Document()->GetPathName(), a);
    EXPECT_EQ(RecentMenu(), (QStringList{QStringLiteral("&1 a.orv"), QStringLiteral("&2 b.orv")}));
}

TEST_F(RecentFilesTest, FifthFilePushesOutTheOldest)
{
    ASSERT_TRUE(Start());
    for (const char* name : {"1.orv", "2.orv", "3.orv", "4.orv", "5.orv"})
        ASSERT_TRUE(m_app->OpenDocumentFile(OrvFile(QString::fromLatin1(name))));
    // Five files went into four slots, so 1.orv, the first opened, is gone.
    EXPECT_EQ(RecentMenu(), (QStringList{"&1 5.orv", "&2 4.orv", "&3 3.orv", "&4 2.orv"}));
    // Reopening one in the middle moves it up without losing another.
    ASSERT_TRUE(m_app->OpenDocumentFile(m_home.File("3.orv")));
    // From 5, 4, 3, 2 the list becomes 3, 5, 4, 2: only the entries ahead of the reopened one move
    // down.
    EXPECT_EQ(RecentMenu(), (QStringList{"&1 3.orv", "&2 5.orv", "&3 4.orv", "&4 2.orv"}));
    Stop();
    EXPECT_EQ(RecentEntries(),
              (QStringList{m_home.File("3.orv"), m_home.File("5.orv"), m_home.File("4.orv"), m_home.File("2.orv")}));
}

TEST_F(RecentFilesTest, SavingUnderANameEntersTheList)
{
    ASSERT_TRUE(Start());
    m_prompts.fileAnswers = {m_home.File("saved.orv")};
    Trigger(ID_FILE_SAVE_AS);
    EXPECT_EQ(RecentMenu(), QStringList{QStringLiteral("&1 saved.orv")});
}

TEST_F(RecentFilesTest, EntryWhoseFileFailsIsRemoved)
{
    // Two ways for a listed file to fail on opening. nLength counts only when bDelete is false.
    struct Case {
        const char* what;
        bool bDelete;          // the file is gone
        int nLength;           // else the file is cut to this length
        const char* message;
    };
    const Case cases[] = {
        {"missing", true, 0, "%1 was not found."},
        {"short", false, 599, "Unexpected file format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first pass deletes a.orv, so it must be there again before the second Start opens
        // it.
        const QString a = OrvFile(QStringLiteral("a.orv"));
        const QString b = OrvFile(QStringLiteral("b.orv"));
        ASSERT_TRUE(Start({a}));
        ASSERT_TRUE(m_app->OpenDocumentFile(b));
        if (c.bDelete)
            QFile::remove(a);
        else
            WriteFile(a, NewDocumentFile().left(c.nLength));
        // Only the message caused by the command below is to be compared.
        m_prompts.boxes.clear();
        Trigger(ID_FILE_MRU_FILE1 + 1);
        QString message = QString::fromLatin1(c.message);
        // Only the "not found" text has a place for the path; QString::arg prints a warning when
        // there is none.
        if (message.contains(QLatin1String("%1"))) message = message.arg(QDir::toNativeSeparators(a));
        EXPECT_EQ(m_prompts.Texts(), QStringList{message});
        EXPECT_EQ(m_app->Document()->GetPathName(), b);
        EXPECT_EQ(RecentMenu(), QStringList{QStringLiteral("&1 b.orv")});
        Stop();
        EXPECT_EQ(RecentEntries(), (QStringList{b, QString(), QString(), QString()}));
        // Drops the stored list, so that the next pass does not begin with the b.orv entry just
        // checked.
        QFile::remove(m_home.ProfilePath());
    }
}

TEST_F(RecentFilesTest, LastEntryRemovedBringsBackThePlaceholder)
{
    const QString a = OrvFile(QStringLiteral("a.orv"));
    ASSERT_TRUE(Start({a}));
    // Leaves a.orv first, so that the entry names a file other than the open document when it is
    // deleted and picked.
    m_app->OnFileNew();
    QFile::remove(a);
    Trigger(ID_FILE_MRU_FILE1);
    EXPECT_EQ(RecentMenu(), QStringList{QStringLiteral("Recent File (disabled)")});
}

// The save prompt comes once; Cancel keeps both the document and the entry.
TEST_F(RecentFilesTest, SavePromptBeforeOpeningAnEntry)
{
    struct Case {
        int answer;
        bool bOpened;
    };
    // The profile stays between the passes. Cancel leaves b, a; the next pass opens a and then b,
    // which gives b, a again, so the second entry is a.orv both times.
    for (const Case c : {Case{IDCANCEL, false}, Case{IDNO, true}}) {
        SCOPED_TRACE(c.answer);
        const QString a = OrvFile(QStringLiteral("a.orv"), 9);
        ASSERT_TRUE(Start({a}));
        ASSERT_TRUE(m_app->OpenDocumentFile(OrvFile(QStringLiteral("b.orv"))));
        // Set in memory only. It differs from the 9 stored in a.orv, so the value shows later
        // which document is loaded.
        m_app->Document()->m_nTestPatch = 5;
        m_app->Document()->SetModifiedFlag(true);
        m_prompts.boxes.clear();
        m_prompts.boxAnswers = {c.answer};
        Trigger(ID_FILE_MRU_FILE1 + 1);
        EXPECT_EQ(m_prompts.Texts(), QStringList{QStringLiteral("Save changes to b.orv?")});
        EXPECT_EQ(m_app->Document()->m_nTestPatch, c.bOpened ? 9 : 5);
        EXPECT_EQ(m_app->Document()->IsModified(), !c.bOpened);
        EXPECT_EQ(RecentMenu(), c.bOpened ? (QStringList{"&1 a.orv", "&2 b.orv"}) : (QStringList{"&1 b.orv", "&2 a.orv"}));
        Stop();
    }
}

// A load that fails after "No" leaves the document modified, as it was.
TEST_F(RecentFilesTest, FailedEntryKeepsTheDocumentModified)
{
    const QString a = OrvFile(QStringLiteral("a.orv"));
    ASSERT_TRUE(Start({a}));
    ASSERT_TRUE(m_app->OpenDocumentFile(OrvFile(QStringLiteral("b.orv"))));
    m_app->Document()->SetModifiedFlag(true);
    // Deleted only now, since a.orv had to open once to enter the list.
    QFile::remove(a);
    m_prompts.boxAnswers = {IDNO};
    Trigger(ID_FILE_MRU_FILE1 + 1);
    EXPECT_TRUE(m_app->Document()->IsModified());
    EXPECT_EQ(RecentMenu(), QStringList{QStringLiteral("&1 b.orv")});
}

TEST(RecentFileDisplay, NamesAreShortenedToThirtyCharacters)
{
    struct Case {
        const char* path;
        const char* shown;
    };
    // Leading folders are dropped until the rest fits. The third path has 34 characters;
    // "/.../user/music/setups/live/a.orv" would still have 33, so "user" goes too and 28 remain.
    // When even "/.../" and the file name are too long, the name stands alone and is not cut.
    const Case cases[] = {
        {"/tmp/a.orv", "/tmp/a.orv"},
        {"/home/user/settings/a.orv", "/home/user/settings/a.orv"},               // 25: fits
        {"/home/user/music/setups/live/a.orv", "/.../music/setups/live/a.orv"},   // first folders go
        {"/home/user/music/setups/a-very-long-name-1.orv", "/.../a-very-long-name-1.orv"},
        {"/home/user/a-name-of-thirty-four-chars.orv", "a-name-of-thirty-four-chars.orv"},  // name alone
        {"/x/a-name-longer-than-thirty-characters.orv", "a-name-longer-than-thirty-characters.orv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AbbreviateName(QString::fromLatin1(c.path), 30), QString::fromLatin1(c.shown));
        // A file name longer than 30 characters raises the limit to its own length, as the last
        // two cases need.
        EXPECT_LE(AbbreviateName(QString::fromLatin1(c.path), 30).size(),
                  std::max<qsizetype>(30, QFileInfo(QString::fromLatin1(c.path)).fileName().size()));
    }
}

TEST(RecentFileDisplay, MenuTextDoublesAmpersands)
{
    // Add puts the newest entry in front, so after the two calls index 0 is b.orv and index 1 is
    // R&B.orv.
    CRecentFileList list(ID_FILE_MRU_FILE1, QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4);
    list.Add(QStringLiteral("/data/R&B.orv"));
    list.Add(QStringLiteral("/somewhere/else/entirely/and/deeper/b.orv"));
    EXPECT_EQ(list.GetDisplayName(1, QStringLiteral("/data")), QStringLiteral("R&B.orv"));
    // This shortened text has exactly 30 characters, the most that fits; keeping "/else" as well
    // would make 35.
    EXPECT_EQ(list.GetDisplayName(0, QStringLiteral("/data")), QStringLiteral("/.../entirely/and/deeper/b.orv"));
    // Index 2 lies within the four slots but past the two entries, and gives an empty text.
    EXPECT_TRUE(list.GetDisplayName(2, QStringLiteral("/data")).isEmpty());

    CMainFrame frame;
    frame.Create(QStringLiteral("T"), {{"&File", {{"Recent File", ID_FILE_MRU_FILE1, true}}}}, {}, nullptr);
    list.UpdateMenu(&frame);
    QStringList texts;
    for (QAction* a : frame.MenuOf(ID_FILE_MRU_FILE1)->actions()) texts << a->text();
    // In a Qt menu text a single & marks the shortcut key and && shows one ampersand. The doubling
    // belongs to the menu only: GetDisplayName above returned R&B.orv unchanged.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&1 /.../entirely/and/deeper/b.orv"), QStringLiteral("&2 /data/R&&B.orv")}));
}


// Two programs on one profile: each writes what it added, merged with what
// the other wrote, so whichever ends last keeps every entry either added.
TEST_F(RecentFilesTest, TwoProgramsEndingInEitherOrderKeepEveryEntry)
{
    for (const bool bInProcessEndsFirst : {true, false}) {
        SCOPED_TRACE(bInProcessEndsFirst ? "this program ends first" : "the other ends first");
        QFile::remove(m_home.ProfilePath());
        const QString a = OrvFile(QStringLiteral("a.orv"));
        const QString b = OrvFile(QStringLiteral("b.orv"));
        const QString c = OrvFile(QStringLiteral("c.orv"));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(m_app->OpenDocumentFile(a));
        // The other program starts on b once a is listed, and adds b.
        QProcess other;
        other.setProcessEnvironment(m_home.Environment());
        // The test program itself plays the other program. It gets the same environment, so both
        // work on one profile.
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--modified-program"), b});
        ASSERT_TRUE(other.waitForStarted(10000));
        // Also ends when the other program exits early, so a failed start does not use up the
        // whole wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return other.canReadLine() || other.state() != QProcess::Running; }, 20000));
        ASSERT_EQ(other.readLine().trimmed(), QByteArray("ready"));
        // Both programs are still running here, so entries are stored on opening and not just at
        // exit.
        ASSERT_EQ(RecentEntries(), (QStringList{b, a, QString(), QString()}));
        // This one then opens c.
        ASSERT_TRUE(m_app->OpenDocumentFile(c));
        // This program never opened b, so b is kept only if storing c merges with the entries on
        // disk.
        EXPECT_EQ(RecentEntries(), (QStringList{c, b, a, QString()}));
        // A failed ASSERT_TRUE returns from the lambda alone, not from the test. SIGTERM can be
        // handled by the program, unlike the SIGKILL that QProcess::kill sends on Unix.
        auto endOther = [&] {
            ::kill(static_cast<pid_t>(other.processId()), SIGTERM);
            ASSERT_TRUE(other.waitForFinished(20000));
        };
        if (bInProcessEndsFirst) {
            Stop();
            endOther();
        } else {
            endOther();
            Stop();
        }
        EXPECT_EQ(RecentEntries(), (QStringList{c, b, a, QString()}));
        // Clears recovery copies so that the next pass starts without them.
        for (const QString& copy : m_home.RecoveryCopies()) QFile::remove(copy);
    }
}


// File > Open of a file whose port is listed chooses that port; it is
// remembered as a pick is, so --send without --port goes there too. A new
// document leaves the remembered port alone.
TEST_F(RecentFilesTest, PortOfAnOpenedFileIsRemembered)
{
    CRecordingMidiOutput out{{"Port A", "Port B"}};
    QByteArray onB = NewDocumentFile(3);
    // The device number counts from 0 in the output's list, so 1 means "Port B".
    onB[0] = 1;  // device 1
    const QString b = m_home.File(QStringLiteral("b.orv"));
    WriteFile(b, onB);
    // The output is set between creating the application and InitInstance, so starting already
    // sees the two recorded ports. The link holds a pointer to a local, and Stop below ends the
    // run while that still exists.
    NewApp().DeviceLink().SetOutput(&out);
    ASSERT_TRUE(m_app->InitInstance());
    // Without this the later checks could pass on a port that was remembered from the start.
    EXPECT_NE(CPortList::RememberedPortName(), QStringLiteral("Port B"));
    ASSERT_TRUE(m_app->OpenDocumentFile(b));
    EXPECT_EQ(m_app->Document()->m_port->name, "Port B");
    EXPECT_EQ(CPortList::RememberedPortName(), QStringLiteral("Port B"));
    QString error;
    // std::nullopt stands for a missing --port, which leaves the choice to the remembered name.
    const auto choice = CConsoleCommands::ResolvePort(out, std::nullopt, error);
    ASSERT_TRUE(choice.has_value()) << error.toStdString();
    EXPECT_EQ(choice->name, "Port B");
    m_app->OnFileNew();
    EXPECT_EQ(CPortList::RememberedPortName(), QStringLiteral("Port B"));
    Stop();
    QSettings profile(m_home.ProfilePath(), QSettings::IniFormat);
    EXPECT_EQ(profile.value(QStringLiteral("Settings/Port")).toString(), QStringLiteral("Port B"));
}

}  // namespace
}  // namespace orv::test
