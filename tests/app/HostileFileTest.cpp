// What is no regular file (a FIFO, a socket, a device, a folder, a link to
// a FIFO) is refused on every way a file is opened, at once and with the
// path named; the document and the panel stay as they were and the program
// goes on serving.

#include "CMainFrame.h"
#include "COpenRequestServer.h"
#include "CRecentFileList.h"
#include "HostilePaths.h"
#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ShellFixture.h"

#include <QLineEdit>
#include <QLocalSocket>

namespace orv::test {
namespace {

QString NotRegular(const QString& path)
{
    return QStringLiteral("%1 is not a regular file.").arg(QDir::toNativeSeparators(path));
}

class HostileFileTest : public CAppTest {
protected:
    struct Snapshot {
        QString path;
        bool bModified;
        int32_t nPatch;
        QString strPatchText;
        bool operator==(const Snapshot& o) const
        {
            return path == o.path && bModified == o.bModified && nPatch == o.nPatch &&
                   strPatchText == o.strPatchText;
        }
    };
    Snapshot Take() const
    {
        return {m_app->Document()->GetPathName(), m_app->Document()->IsModified(), m_app->Document()->m_nTestPatch,
                m_app->View()->Item<QLineEdit>(IDC_EDIT_TEST_PATCH)->text()};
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
    const Snapshot before = Take();

    for (const HostilePath& h : hostile.paths) {
        SCOPED_TRACE(h.kind);
        // Each route asks to save the modified document first; No goes on.
        auto expectRefused = [&](const char* route) {
            EXPECT_TRUE(WaitFor([&] { return m_prompts.boxes.size() >= 2; })) << route;
            EXPECT_EQ(m_prompts.Texts(), (QStringList{QStringLiteral("Save changes to current.orv?"), NotRegular(h.path)}))
                << route;
            EXPECT_TRUE(Take() == before) << route;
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

}  // namespace
}  // namespace orv::test
