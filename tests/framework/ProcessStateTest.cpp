// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' one fixture for what the program keeps for the whole process:
// whatever a test changes of it is back as it was when the test ends.

#include "CDocument.h"
#include "CWinApp.h"
#include "OrvaneProgView.h"
#include "ProcessState.h"
#include "Prompts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>

namespace orv::test {
namespace {

// Checks that CProcessState gives a test a fixed starting state and puts the earlier one back when
// it goes out of scope. The first test sets values of its own, changes them again inside an inner
// scope and compares after it closes; the second lets an application object live past that scope
// and expects a reported failure. Both depend on the order in which locals are destroyed.
void OnSignal(int) {}

class CIdleApp : public CWinApp {
public:
    CIdleApp() : CWinApp(QStringLiteral("OrvaneProg")) {}
    // Nothing is started; only the object's existence matters here.
    bool InitInstance() override { return false; }
};

struct sigaction HandlerOf(int signo)
{
    // The keyword struct is needed because a function has the same name. A null new action makes
    // the call below only read the handler.
    struct sigaction action {};
    ::sigaction(signo, nullptr, &action);
    return action;
}

// The test itself runs in the fixture, so its own changes go back too.
using ProcessState = CProcessStateTest;

TEST_F(ProcessState, EveryPieceStartsFreshAndIsPutBack)
{
    // What a previous test might have left.
    COrvaneProgView::s_nInitCount = 3;
    // Answers No, so that it can be told from the fresh state's Yes.
    SetMessageBoxHandler([](const QString&, unsigned) { return static_cast<int>(IDNO); });
    SetFileDialogHandler([](const FileDialogRequest&) { return QStringLiteral("before.orv"); });
    QStringList recent;
    // The sink refers to the local list, which must still exist when it is called below.
    CDocument::SetRecentFileSink([&recent](const QString& path) { recent << path; });
    CDocument::SetFileType(QStringLiteral("Before (*.b)"), QStringLiteral(".b"));
    ::setenv("ORV_STATE_KEPT", "kept", 1);
    ::unsetenv("ORV_STATE_ADDED");
    // Copied, because a later setlocale call may overwrite the returned text.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const QString folder = QDir::currentPath();
    const auto hangup = HandlerOf(SIGHUP).sa_handler;

    {
        CProcessState state;
        EXPECT_EQ(COrvaneProgView::s_nInitCount, 0);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("?"), MB_YESNO), IDYES);
        EXPECT_EQ(AfxGetFileName({}), QString());
        EXPECT_FALSE(CDocument::GetRecentFileSink());
        EXPECT_EQ(CDocument::FileExtension(), QString());

        COrvaneProgView::s_nInitCount = 1;
        SetMessageBoxHandler(nullptr);
        SetFileDialogHandler(nullptr);
        CDocument::SetRecentFileSink(nullptr);
        CDocument::SetFileType(QStringLiteral("During (*.d)"), QStringLiteral(".d"));
        ::setenv("ORV_STATE_KEPT", "changed", 1);
        ::setenv("ORV_STATE_ADDED", "added", 1);
        std::setlocale(LC_ALL, "C.UTF-8");
        QTemporaryDir dir;
        // The folder is declared after state and so is removed first, while it is still the
        // current one; state then has to return to the earlier folder.
        QDir::setCurrent(dir.path());
        struct sigaction action {};
        action.sa_handler = OnSignal;
        ::sigaction(SIGHUP, &action, nullptr);
    }

    EXPECT_EQ(COrvaneProgView::s_nInitCount, 3);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("?"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxGetFileName({}), QStringLiteral("before.orv"));
    // Function objects cannot be compared, so calling the sink and finding the path in the list
    // shows it is the earlier one.
    CDocument::GetRecentFileSink()(QStringLiteral("a.orv"));
    EXPECT_EQ(recent, QStringList{QStringLiteral("a.orv")});
    EXPECT_EQ(CDocument::FileFilterName(), QStringLiteral("Before (*.b)"));
    EXPECT_EQ(CDocument::FileExtension(), QStringLiteral(".b"));
    EXPECT_STREQ(std::getenv("ORV_STATE_KEPT"), "kept");
    // A variable that was not set before must be gone, not merely empty.
    EXPECT_EQ(std::getenv("ORV_STATE_ADDED"), nullptr);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(HandlerOf(SIGHUP).sa_handler, hangup);

}

TEST_F(ProcessState, AnApplicationObjectThatOutlivesTheTestFailsIt)
{
    EXPECT_NONFATAL_FAILURE(
        {
            std::unique_ptr<CIdleApp> app;
            {
                CProcessState state;
                app = std::make_unique<CIdleApp>();
            }
        },
        "an application object outlived the test");
    // One that goes in time is fine.
    CProcessState state;
    // Declared after state and therefore destroyed before it, so no failure is raised.
    CIdleApp app;
}

}  // namespace
}  // namespace orv::test
