// The port list as the user meets it: ports chosen by name, a list that
// follows the MIDI system, and the port of the last run.

#include "PanelHarness.h"

#include <thread>

namespace orv::test {
namespace {

using Strings = std::vector<std::string>;

QStringList Entries(CPanel& p)
{
    QStringList out;
    auto* list = p.W<QComboBox>(IDC_PORT);
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}
QString Shown(CPanel& p) { return p.W<QComboBox>(IDC_PORT)->currentText(); }

// The MIDI system tells from a thread of its own, as JACK does; the panel
// takes it over on its own thread.
void AnnounceFromAnotherThread(CPanel& p, std::vector<std::string> devices)
{
    p.out.SetDevices(std::move(devices));
    std::thread([&p] { p.out.Announce(); }).join();
    QCoreApplication::processEvents();
}

// The opens and names of the devices that a test note reached.
Strings TestNoteLog(CPanel& p)
{
    p.Forget();
    p.Click(IDC_TEST_NOTE);
    Strings log;
    for (const auto& e : p.out.events)
        if (e.kind == CRecordingMidiOutput::Kind::Open) log.push_back("open " + e.name);
    log.push_back(std::to_string(p.out.Messages().size()) + " messages");
    return log;
}

TEST(CPanelPortListTest, TheRememberedPortIsChosenAtStartWhenItIsListed)
{
    struct Case {
        const char* remembered;
        const char* shown;
    } const cases[] = {
        {"Port C", "Port C"},
        {"Port B", "Port B"},
        {"Port Gone", "Port A"},  // entry 0, as without one
        {"", "Port A"},
        {"Port", "Port A"},       // a name is matched whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        CPanel p;
        RememberPort(QString::fromUtf8(c.remembered));
        p.Start();
        EXPECT_EQ(Shown(p), QString::fromUtf8(c.shown));
        EXPECT_EQ(Entries(p), (QStringList{"Port A", "Port B", "Port C"}));
        EXPECT_EQ(TestNoteLog(p), (Strings{std::string("open ") + c.shown, "2 messages"}));
        // Starting does not overwrite what the user chose last.
        EXPECT_EQ(RememberedPort(), QString::fromUtf8(c.remembered));
    }
}

TEST(CPanelPortListTest, ThePickedPortIsRememberedAtOnceAndItsNumberGoesToTheDocument)
{
    CPanel p({"Port A", "Port B", "Port C", "Port D"});
    p.Start();
    p.Choose(IDC_PORT, 2);
    EXPECT_EQ(RememberedPort(), "Port C");
    EXPECT_EQ(p.doc.m_nPort, 2);
    EXPECT_EQ(p.doc.m_strPortName, "Port C");

    // After the list changed, the number is the entry's number of today.
    AnnounceFromAnotherThread(p, {"Port B", "Port D"});
    p.Choose(IDC_PORT, 1);
    EXPECT_EQ(Shown(p), "Port D");
    EXPECT_EQ(p.doc.m_nPort, 1);
    EXPECT_EQ(RememberedPort(), "Port D");
}

TEST(CPanelPortListTest, TheChosenPortIsKeptByNameWhilePortsComeAndGo)
{
    CPanel p;
    p.Start();
    p.Choose(IDC_PORT, 1);  // Port B
    ASSERT_EQ(Shown(p), "Port B");
    p.doc.SetModifiedFlag(false);

    struct Step {
        const char* what;
        std::vector<std::string> devices;
        QStringList entries;
        QString shown;
        Strings noteLog;
    } const steps[] = {
        {"an earlier port leaves", {"Port B", "Port C"}, {"Port B", "Port C"}, "Port B", {"open Port B", "2 messages"}},
        {"a new port takes its number", {"Port N", "Port B", "Port C"}, {"Port N", "Port B", "Port C"}, "Port B",
         {"open Port B", "2 messages"}},
        {"the chosen port leaves", {"Port N", "Port C"}, {"Port N", "Port C", "Port B (not available)"},
         "Port B (not available)", {"0 messages"}},
        {"another comes meanwhile", {"Port N", "Port C", "Port X"},
         {"Port N", "Port C", "Port X", "Port B (not available)"}, "Port B (not available)", {"0 messages"}},
        {"it comes back", {"Port X", "Port B"}, {"Port X", "Port B"}, "Port B", {"open Port B", "2 messages"}},
        {"everything goes", {}, {"Port B (not available)"}, "Port B (not available)", {"0 messages"}},
        {"and comes back", {"Port B"}, {"Port B"}, "Port B", {"open Port B", "2 messages"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        AnnounceFromAnotherThread(p, s.devices);
        EXPECT_EQ(Entries(p), s.entries);
        EXPECT_EQ(Shown(p), s.shown);
        EXPECT_EQ(TestNoteLog(p), s.noteLog);
        EXPECT_TRUE(p.Boxes().isEmpty());
    }
    // None of it was the user's doing.
    EXPECT_FALSE(p.doc.IsModified());
    EXPECT_EQ(RememberedPort(), "Port B");
}

TEST(CPanelPortListTest, OpeningTheListShowsPortsThatCameUnannounced)
{
    CPanel p;
    p.Start();
    p.out.SetDevices({"Port A", "Port B", "Port C", "Port Late"});
    p.Choose(IDC_PORT, 3);
    EXPECT_EQ(Shown(p), "Port Late");
    EXPECT_EQ(TestNoteLog(p), (Strings{"open Port Late", "2 messages"}));
}

TEST(CPanelPortListTest, APortThatComesAfterAStartWithoutPortsIsChosen)
{
    CPanel p(std::vector<std::string>{});
    RememberPort(QStringLiteral("Port B"));
    p.Start();
    EXPECT_EQ(Entries(p), QStringList{});
    EXPECT_EQ(TestNoteLog(p), Strings{"0 messages"});

    // The server comes up: the list fills and the port of the last run is chosen.
    p.out.SetDevices({"Port A", "Port B"});
    p.out.pollChanged = true;
    ASSERT_TRUE(QTest::qWaitFor([&p] { return Shown(p) == "Port B"; }, 2000));
    EXPECT_EQ(TestNoteLog(p), (Strings{"open Port B", "2 messages"}));
}

TEST(CPanelPortListTest, RestoreSelectsByDeviceNumberAmongTheListedPorts)
{
    CPanel p;
    p.Start();
    p.Choose(IDC_PORT, 2);  // Port C
    AnnounceFromAnotherThread(p, {"Port A", "Port B"});
    ASSERT_EQ(Shown(p), "Port C (not available)");

    // A file's port number picks the listed entry that carries it; a number
    // that none carries (not even the unavailable entry's -1) gives the first.
    p.doc.m_nPort = 1;
    p.Restore();
    EXPECT_EQ(Shown(p), "Port B");
    EXPECT_EQ(Entries(p), (QStringList{"Port A", "Port B"}));
    p.doc.m_nPort = -1;
    p.Restore();
    EXPECT_EQ(Shown(p), "Port A");
    EXPECT_EQ(p.doc.m_nPort, 0);
    EXPECT_EQ(TestNoteLog(p), (Strings{"open Port A", "2 messages"}));
}

TEST(CPanelPortListTest, TheWatcherLetsGoOfTheOutputWithThePanel)
{
    auto p = std::make_unique<CPanel>();
    p->Start();
    EXPECT_TRUE(p->out.HasChangeHandler());
    p->view.reset();
    EXPECT_FALSE(p->out.HasChangeHandler());
}

}  // namespace
}  // namespace orv::test
