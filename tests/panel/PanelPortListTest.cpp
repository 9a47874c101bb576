// SPDX-License-Identifier: GPL-3.0-or-later
// The port list as the user meets it: ports chosen by name, a list that
// follows the MIDI system, and the port of the last run.

#include "PanelHarness.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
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
        int32_t device;
    } const cases[] = {
        {"Port C", "Port C", 2},
        {"Port B", "Port B", 1},
        {"Port Gone", "Port A", 0},  // entry 0, as without one
        {"", "Port A", 0},
        {"Port", "Port A", 0},       // a name is matched whole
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
        // The document holds the chosen port's number: a save writes it,
        // and the restore of File New stays on the port shown.
        EXPECT_EQ(p.doc.m_nPort, c.device);
        p.view->OnInitialUpdate();
        EXPECT_EQ(Shown(p), QString::fromUtf8(c.shown));
    }
}

TEST(CPanelPortListTest, ThePickedPortIsRememberedAtOnceAndItsNumberGoesToTheDocument)
{
    CPanel p({"Port A", "Port B", "Port C", "Port D"});
    p.Start();
    p.Choose(IDC_PORT, 2);
    EXPECT_EQ(RememberedPort(), "Port C");
    EXPECT_EQ(p.doc.m_nPort, 2);
    EXPECT_EQ(p.doc.m_port->name, "Port C");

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
        // The document's chosen port: its number in this listing, or none.
        const auto listed = std::find(s.devices.begin(), s.devices.end(), "Port B");
        ASSERT_TRUE(p.doc.m_port);
        EXPECT_EQ(p.doc.m_port->device,
                  listed == s.devices.end() ? -1 : static_cast<int>(listed - s.devices.begin()));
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

TEST(CPanelPortListTest, RestoreWithNoPortEverChosenSelectsByDeviceNumberAmongTheListedPorts)
{
    CPanel p;
    RememberPort(QString());
    p.Start();
    AnnounceFromAnotherThread(p, {"Port A", "Port B"});
    ASSERT_EQ(Shown(p), "Port A");

    // A file's port number picks the listed entry that carries it; a number
    // that none carries gives the first.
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

// Once the user has chosen a port, a file opens to it by its name, whatever
// number the file keeps (the position in a listing of another moment), and
// the document takes the number the chosen port has now, for a save.
TEST(CPanelPortListTest, RestoreKeepsThePortChosenByNameWhateverNumberTheFileKeeps)
{
    CPanel p;
    p.Start();
    p.Choose(IDC_PORT, 2);  // Port C
    ASSERT_EQ(RememberedPort(), "Port C");
    AnnounceFromAnotherThread(p, {"Port A", "Port B"});
    ASSERT_EQ(Shown(p), "Port C (not available)");

    p.doc.m_nPort = 0;
    p.Restore();
    EXPECT_EQ(Shown(p), "Port C (not available)");
    EXPECT_EQ(TestNoteLog(p), (Strings{"0 messages"}));

    AnnounceFromAnotherThread(p, {"Port B", "Port C", "Port A"});
    p.doc.m_nPort = 0;
    p.Restore();
    EXPECT_EQ(Shown(p), "Port C");
    EXPECT_EQ(p.doc.m_nPort, 1);
    EXPECT_EQ(TestNoteLog(p), (Strings{"open Port C", "2 messages"}));
    EXPECT_EQ(RememberedPort(), "Port C");
}

// The list stays as it was shown while it is open: the click takes the
// port that was under the pointer, whatever came or went meanwhile, and
// the news is listed once the list has closed.
TEST(CPanelPortListTest, AChangeWhileTheListIsOpenDoesNotMoveTheRowUnderThePointer)
{
    struct Case {
        const char* what;
        std::vector<std::string> devices;  // after the change
        QStringList entries;               // once the list has closed
        QString shown;
        int32_t port;                      // m_nPort: the number in today's listing
        Strings noteLog;
    } const cases[] = {
        {"a port arrives ahead", {"Port 0", "Port A", "Port B", "Port C"},
         {"Port 0", "Port A", "Port B", "Port C"}, "Port B", 2, {"open Port B", "2 messages"}},
        {"a port ahead leaves", {"Port B", "Port C"}, {"Port B", "Port C"}, "Port B", 0,
         {"open Port B", "2 messages"}},
        {"the port under the pointer leaves", {"Port A", "Port C"}, {"Port A", "Port C", "Port B (not available)"},
         "Port B (not available)", 0, {"0 messages"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPanel p;
        p.Start();
        auto* list = p.W<QComboBox>(IDC_PORT);
        list->showPopup();
        QAbstractItemView* popup = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        const QRect row = popup->visualRect(popup->model()->index(1, 0));
        QTest::mouseMove(popup->viewport(), row.center());

        AnnounceFromAnotherThread(p, c.devices);
        EXPECT_EQ(Entries(p), (QStringList{"Port A", "Port B", "Port C"})) << "rebuilt under the pointer";
        EXPECT_EQ(popup->visualRect(popup->model()->index(1, 0)), row);

        QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Entries(p) == c.entries; }, 2000)) << Entries(p).join(", ").toStdString();
        EXPECT_EQ(Shown(p), c.shown);
        EXPECT_EQ(RememberedPort(), "Port B");
        EXPECT_EQ(p.doc.m_port->name, "Port B");
        EXPECT_EQ(p.doc.m_nPort, c.port);
        EXPECT_EQ(TestNoteLog(p), c.noteLog);
    }
}

// News heard while the list was open and closed without a pick is listed
// when it closes.
TEST(CPanelPortListTest, AListClosedWithoutAPickShowsWhatCameMeanwhile)
{
    CPanel p;
    p.Start();
    auto* list = p.W<QComboBox>(IDC_PORT);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
    AnnounceFromAnotherThread(p, {"Port A", "Port B", "Port C", "Port D"});
    EXPECT_EQ(Entries(p).size(), 3);
    QTest::keyClick(list->view(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Entries(p).size() == 4; }, 2000));
    EXPECT_EQ(Shown(p), "Port A");
    EXPECT_FALSE(p.doc.IsModified());
}

// The closed list cuts a long name in the middle of its parts, so that the
// client, the port and the mark all show; the tooltip holds the whole name.
TEST(CPanelPortListTest, ALongNameShowsItsClientItsPortAndItsMark)
{
    const std::string client = "a-bridge-client-with-a-very-long-name";
    const std::string port = "playback_port_number_one_of_the_interface";
    const std::string longName = client + ":" + port;
    struct Case {
        const char* what;
        std::vector<std::string> devices;  // after the start; Port B was chosen
        QString whole;                     // the chosen entry's text
        bool marked;
    } const cases[] = {
        {"listed", {"Port A", longName}, QString::fromStdString(longName), false},
        {"not available", {"Port A"}, QString::fromStdString(longName) + CPortList::kNotAvailable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPanel p({"Port A", longName});
        RememberPort(QString::fromStdString(longName));
        p.Start();
        AnnounceFromAnotherThread(p, c.devices);
        auto* list = p.W<CDropList>(IDC_PORT);
        ASSERT_EQ(list->currentText(), c.whole);
        const QString shown = list->ShownText();
        const QFontMetrics metrics = list->fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(shown), list->TextWidth()) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("a-"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1Char(':'))) << shown.toStdString();
        const QString afterColon = shown.mid(shown.indexOf(QLatin1Char(':')) + 1);
        EXPECT_TRUE(afterColon.startsWith(QStringLiteral("pl"))) << shown.toStdString();
        EXPECT_TRUE(afterColon.contains(QStringLiteral("face"))) << shown.toStdString();
        EXPECT_EQ(shown.endsWith(QString::fromLatin1(CPortList::kNotAvailable)), c.marked) << shown.toStdString();
        EXPECT_EQ(list->toolTip(), c.whole);
    }
    // A name that fits is shown whole, with no tooltip.
    CPanel p;
    p.Start();
    auto* list = p.W<CDropList>(IDC_PORT);
    EXPECT_EQ(list->ShownText(), "Port A");
    EXPECT_EQ(list->toolTip(), QString());
}

TEST(CPanelPortListTest, ElidingKeepsEachPartWhereTheWidthAllows)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics m(font);
    const QString mark = QString::fromLatin1(CPortList::kNotAvailable);
    const QString shortClient = QStringLiteral("synth");
    const QString longClient = QStringLiteral("a-client-with-a-name-far-too-long-for-the-box");
    const QString longPort = QStringLiteral("a-port-with-a-name-far-too-long-for-the-box-too");
    const int width = m.horizontalAdvance(QStringLiteral("x")) * 40;
    struct Case {
        const char* what;
        QString text;
        QString starts, ends;  // of what is shown
    } const cases[] = {
        {"a short client stays whole", shortClient + ":" + longPort, "synth:a-port", "box-too"},
        {"a short port stays whole", longClient + ":in", "a-cli", "box:in"},
        {"both long, each cut", longClient + ":" + longPort, "a-cli", "box-too"},
        {"the mark stays whole", longClient + ":" + longPort + mark, "a-cli", "-too" + mark},
        {"no colon", longClient + longPort, "a-cli", "box-too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = CPortList::ElidePortText(c.text, m, width);
        EXPECT_LE(m.horizontalAdvance(shown), width) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(c.starts)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.ends)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        if (c.text.contains(QLatin1Char(':'))) {
            EXPECT_TRUE(shown.contains(QLatin1Char(':'))) << shown.toStdString();
        }
    }
    EXPECT_EQ(CPortList::ElidePortText(QStringLiteral("synth:in"), m, width), "synth:in");
}

TEST(CPanelPortListTest, TheWatcherLetsGoOfTheOutputWithThePanel)
{
    auto p = std::make_unique<CPanel>();
    p->Start();
    EXPECT_TRUE(p->out.HasChangeHandler());
    p->view.reset();
    EXPECT_FALSE(p->out.HasChangeHandler());
}

// An output installed after the panel started is watched from then on, and
// the one before it hears nothing more from the panel: its news no longer
// reaches the list, and it may go.
TEST(CPanelPortListTest, TheWatcherTurnsToAnOutputInstalledLater)
{
    CPanel p;
    p.Start();
    auto later = std::make_unique<CRecordingMidiOutput>(std::vector<std::string>{"Port X", "Port Y"});
    p.link.SetOutput(later.get());
    p.view->OnMidiOpen();
    EXPECT_FALSE(p.out.HasChangeHandler());
    EXPECT_TRUE(later->HasChangeHandler());
    EXPECT_EQ(Entries(p), (QStringList{"Port X", "Port Y", "Port A (not available)"}));
    EXPECT_TRUE(later->events.empty());  // nothing sent again

    later->SetDevices({"Port A", "Port Y"});
    later->Announce();
    QCoreApplication::processEvents();
    EXPECT_EQ(Entries(p), (QStringList{"Port A", "Port Y"}));

    p.link.SetOutput(&p.out);
    p.view->OnMidiOpen();
    EXPECT_FALSE(later->HasChangeHandler());
    later.reset();
    p.out.SetDevices({"Port B"});
    p.out.Announce();
    QCoreApplication::processEvents();
    EXPECT_EQ(Entries(p), (QStringList{"Port B", "Port A (not available)"}));
}

}  // namespace
}  // namespace orv::test
