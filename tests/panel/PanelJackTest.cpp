// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: the panel driven as a user drives it, the real output on
// RtMidi, and a private JACK server with a receiver that keeps every byte
// with its time.

#include "CapturedStderr.h"
#include "FullResend.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OpenJackClients.h"
#include "PanelHarness.h"
#include "JackOutput.h"

#include <QComboBox>
#include <QProcess>
#include <QStandardPaths>

#include <jack/jack.h>

#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

class CPanelJackTest : public CProcessStateTest {};

Strings Texts(const std::vector<CJackReceiver::Event>& events)
{
    Strings out;
    for (const auto& e : events) out.push_back(HexBytes(e.bytes));
    return out;
}

// Waits for n events, then some cycles more, for anything that follows to show.
std::vector<CJackReceiver::Event> Received(const CJackReceiver& receiver, std::size_t n)
{
    receiver.WaitForEventsThenCycles(n, 3s);
    return receiver.Events();
}

TEST_F(CPanelJackTest, WhatTheUserDoesReachesTheDeviceOnTheChosenPort)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    CJackReceiver receiver;
    ASSERT_TRUE(receiver.IsRunning()) << receiver.Error();

    const auto rtmidi = test::CreateJackOutput();
    ASSERT_TRUE(rtmidi);
    CPanel p;
    p.link.SetOutput(rtmidi.get());  // the real output instead of the recording one
    p.Start();

    // The user picks the receiver's port from the list.
    auto* list = p.W<QComboBox>(IDC_PORT);
    const int entry = list->findText(QString::fromStdString(receiver.PortName()));
    ASSERT_GE(entry, 0) << receiver.PortName() << " is not listed";
    // The start's program change, to the only port, has to have arrived
    // before the record is cleared, or it would pass for a stray message.
    EXPECT_EQ(Texts(Received(receiver, 1)), Strings{"C0 00"});
    p.Choose(IDC_PORT, entry);
    ASSERT_EQ(p.doc.m_nPort, list->itemData(entry).toInt());
    receiver.Clear();

    // A slider step, a type choice, and a drum played from a slot.
    p.Key(IDC_SLD_REVERB_LEVEL, Qt::Key_PageUp);
    p.Choose(IDC_REVERB_TYPE, 3);
    p.Click(SlotButtonId(0));
    p.Type(IDC_EDIT_DRUM_NOTE, "36");
    p.Click(IDC_TEST_DRUM);
    EXPECT_TRUE(p.Boxes().isEmpty());

    const auto events = Received(receiver, 7);
    EXPECT_EQ(Texts(events), (Strings{"F0 41 10 42 12 40 01 33 0A 02 F7", "B0 50 03",
                                      "F0 41 10 42 12 40 01 33 0A 02 F7", "F0 41 10 42 12 40 01 34 00 0B F7",
                                      "F0 41 10 42 12 40 01 35 00 0A F7", "99 24 7F", "89 24 7F"}));
    if (events.size() == 7) {
        const int64_t gapMs = (events[6].timeUs - events[5].timeUs) / 1000;
        EXPECT_GE(gapMs, 60);
        EXPECT_LE(gapMs, 400);
    }
}

const Strings kTestNote = {"90 30 7F", "80 30 7F"};

// The entry of list 1000 that shows this text, or -1.
int EntryShowing(CPanel& p, const std::string& text)
{
    return p.W<QComboBox>(IDC_PORT)->findText(QString::fromStdString(text));
}

// Until the list shows this text (the panel hears of changes on its own).
bool ListShows(CPanel& p, const std::string& text, int timeoutMs = 3000)
{
    return QTest::qWaitFor([&] { return EntryShowing(p, text) >= 0; }, timeoutMs);
}

std::string Unavailable(const std::string& name) { return name + CPortList::kNotAvailable; }

// Receivers by letter, so that a table can make them come and go.
class CReceivers {
public:
    CJackReceiver& Start(char id)
    {
        auto& r = m_map[id];
        r = std::make_unique<CJackReceiver>(std::string("orvtest-rec") + id);
        EXPECT_TRUE(r->IsRunning()) << r->Error();
        return *r;
    }
    void Stop(char id) { m_map.erase(id); }
    CJackReceiver* Get(char id) { return m_map.count(id) ? m_map[id].get() : nullptr; }
    std::map<char, std::unique_ptr<CJackReceiver>>& All() { return m_map; }
    // The start's program change goes out to the first-time path's port; it
    // has to have arrived before the receivers are cleared, or it would pass
    // for a stray message later.
    void AwaitStartMessage()
    {
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& [id, r] : m_map)
                if (!r->Events().empty()) return;
            // All receivers share the server's cycle: look again after the next.
            if (m_map.empty() || !m_map.begin()->second->WaitForCycles(1, 1s)) break;
        }
        ADD_FAILURE() << "the start's program change reached no receiver";
    }
    static std::string NameOf(char id)
    {
        return std::string("orvtest-rec") + id + "-" + std::to_string(::getpid()) + ":in";
    }

private:
    std::map<char, std::unique_ptr<CJackReceiver>> m_map;
};

// What happens to the receivers between two test notes: "+X" starts X,
// "-X" stops it; then the test note is played and must reach the chosen
// receiver (or nobody while it is away) and no other.
struct IdentityCase {
    const char* name;
    std::vector<std::string> steps;
    bool chosenListed;  // whether the chosen receiver is there afterwards
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class CPanelJackIdentityTest : public CProcessStateTest, public ::testing::WithParamInterface<IdentityCase> {};

// Receivers A, B and C start in that order and the user picks B.
TEST_P(CPanelJackIdentityTest, TheChosenPortGetsEveryMessageAndNoOtherPortAny)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    CReceivers receivers;
    for (char id : {'A', 'B', 'C'}) receivers.Start(id);
    {
        const auto rtmidi = test::CreateJackOutput();
        ASSERT_TRUE(rtmidi);
        CPanel p;
        p.link.SetOutput(rtmidi.get());
        p.Start();
        receivers.AwaitStartMessage();
        const std::string chosen = CReceivers::NameOf('B');
        p.Choose(IDC_PORT, EntryShowing(p, chosen));
        ASSERT_EQ(p.view->m_portList.ChosenName().toStdString(), chosen);

        for (const std::string& step : GetParam().steps) {
            if (step[0] == '+')
                receivers.Start(step[1]);
            else
                receivers.Stop(step[1]);
        }
        for (auto& [id, r] : receivers.All()) r->Clear();
        // The list follows without the user opening it.
        ASSERT_TRUE(ListShows(p, GetParam().chosenListed ? chosen : Unavailable(chosen)));
        for (auto& [id, r] : receivers.All()) {
            if (id == 'B') continue;
            EXPECT_TRUE(ListShows(p, CReceivers::NameOf(id))) << id;
        }
        EXPECT_EQ(p.W<QComboBox>(IDC_PORT)->currentText().toStdString(),
                  GetParam().chosenListed ? chosen : Unavailable(chosen));

        p.Click(IDC_TEST_NOTE);
        for (auto& [id, r] : receivers.All())
            EXPECT_EQ(Texts(Received(*r, id == 'B' ? 2 : 0)), id == 'B' ? kTestNote : Strings{}) << id;
        EXPECT_TRUE(p.Boxes().isEmpty());

        if (!GetParam().chosenListed) {
            // It comes back under its name: the next send reaches it, with
            // nothing done by the user.
            CJackReceiver& back = receivers.Start('B');
            ASSERT_TRUE(ListShows(p, chosen));
            p.Click(IDC_TEST_NOTE);
            EXPECT_EQ(Texts(Received(back, 2)), kTestNote);
        }
        p.view.reset();
    }
    receivers.All().clear();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CPanelJackIdentityTest,
    ::testing::Values(
        IdentityCase{"NothingChanges", {}, true},
        IdentityCase{"EarlierPortLeaves", {"-A"}, true},
        IdentityCase{"EarlierLeavesAndNewComesInItsPlace", {"-A", "+D"}, true},
        IdentityCase{"NewComesThenEarlierLeaves", {"+D", "-A"}, true},
        IdentityCase{"AllOthersLeaveAndComeBack", {"-A", "-C", "+C", "+A"}, true},
        IdentityCase{"ChosenLeaves", {"-B"}, false},
        IdentityCase{"ChosenLeavesAndANewOneComes", {"-B", "+D"}, false}),
    [](const ::testing::TestParamInfo<IdentityCase>& param) { return std::string(param.param.name); });

TEST_F(CPanelJackTest, APortThatAppearsLaterIsListedAndReceivesOnceChosen)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    CReceivers receivers;
    receivers.Start('A');
    const auto rtmidi = test::CreateJackOutput();
    ASSERT_TRUE(rtmidi);
    {
        CPanel p;
        p.link.SetOutput(rtmidi.get());
        p.Start();
        // Entry 0 gets the start's program change, in a cycle of its own
        // that may come late on a busy machine.
        EXPECT_EQ(Texts(Received(*receivers.Get('A'), 1)), Strings{"C0 00"});
        receivers.Get('A')->Clear();
        CJackReceiver& late = receivers.Start('L');
        ASSERT_TRUE(ListShows(p, late.PortName()));
        p.Choose(IDC_PORT, EntryShowing(p, late.PortName()));
        EXPECT_EQ(RememberedPort().toStdString(), late.PortName());
        p.Click(IDC_TEST_NOTE);
        EXPECT_EQ(Texts(Received(late, 2)), kTestNote);
        EXPECT_EQ(Texts(Received(*receivers.Get('A'), 0)), Strings{});
    }
    receivers.All().clear();
}

// A client of the test's own that connects ports as a patchbay does.
class CPatchbay {
public:
    CPatchbay()
    {
        m_pClient = jack_client_open(("orvtest-patchbay-" + std::to_string(::getpid())).c_str(),
                                     JackNoStartServer, nullptr);
    }
    ~CPatchbay()
    {
        if (m_pClient) jack_client_close(m_pClient);
    }
    CPatchbay(const CPatchbay&) = delete;
    CPatchbay& operator=(const CPatchbay&) = delete;
    bool IsRunning() const { return m_pClient != nullptr; }
    bool Connect(const std::string& from, const std::string& to)
    {
        return jack_connect(m_pClient, from.c_str(), to.c_str()) == 0;
    }
    bool Connected(const std::string& from, const std::string& to)
    {
        jack_port_t* port = jack_port_by_name(m_pClient, from.c_str());
        return port && jack_port_connected_to(port, to.c_str());
    }
    // The program's output port.
    std::string OwnPort()
    {
        std::string name;
        if (const char** ports = jack_get_ports(m_pClient, "^OrvaneProg", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
            if (ports[0]) name = ports[0];
            jack_free(ports);
        }
        return name;
    }

private:
    jack_client_t* m_pClient = nullptr;
};

TEST_F(CPanelJackTest, AConnectionMadeWithAPatchbayStaysAndReceivesEverything)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    CReceivers receivers;
    for (char id : {'A', 'B', 'P'}) receivers.Start(id);
    const auto rtmidi = test::CreateJackOutput();
    ASSERT_TRUE(rtmidi);
    {
        CPatchbay patchbay;
        ASSERT_TRUE(patchbay.IsRunning());
        CPanel p;
        p.link.SetOutput(rtmidi.get());
        p.Start();
        receivers.AwaitStartMessage();
        const std::string own = patchbay.OwnPort();
        ASSERT_FALSE(own.empty()) << "the program's port is not visible";
        const std::string a = CReceivers::NameOf('A'), b = CReceivers::NameOf('B'), patched = CReceivers::NameOf('P');
        ASSERT_TRUE(patchbay.Connect(own, patched));
        for (auto& [id, r] : receivers.All()) r->Clear();

        p.Choose(IDC_PORT, EntryShowing(p, a));
        p.Click(IDC_TEST_NOTE);
        p.Choose(IDC_PORT, EntryShowing(p, b));
        p.Click(IDC_TEST_NOTE);
        EXPECT_EQ(Texts(Received(*receivers.Get('A'), 2)), kTestNote);
        EXPECT_EQ(Texts(Received(*receivers.Get('B'), 2)), kTestNote);
        EXPECT_EQ(Texts(Received(*receivers.Get('P'), 4)), (Strings{"90 30 7F", "80 30 7F", "90 30 7F", "80 30 7F"}));
        // The program took away only the connection it had made.
        EXPECT_FALSE(patchbay.Connected(own, a));
        EXPECT_TRUE(patchbay.Connected(own, b));
        EXPECT_TRUE(patchbay.Connected(own, patched));
    }
    receivers.All().clear();
}

// The names of this process's threads. A JACK client has threads of its own,
// which must end with it.
Strings ThreadNames()
{
    Strings names;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name)) names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

// Threads that JACK may have started. Its threads keep the process's own
// name; Qt names every thread it starts itself, and its thread pool takes
// on and lets go of threads as it pleases, so those are left out.
std::size_t UnnamedThreadCount()
{
    std::ifstream comm("/proc/self/comm");
    std::string own;
    std::getline(comm, own);
    const Strings names = ThreadNames();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), own));
}

std::string Joined(const Strings& names)
{
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// The program's own JACK clients still open (the server gives the program a
// client name of its own).
Strings ProgramClients()
{
    const char* own = std::getenv("ORVANEPROG_JACK_CLIENT_NAME");
    Strings names = OpenJackClients();
    names.erase(std::remove_if(names.begin(), names.end(),
                               [own](const std::string& n) { return !own || n != own; }),
                names.end());
    return names;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct StopCase {
    const char* name;
    int signal;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class CPanelJackServerTest : public CProcessStateTest, public ::testing::WithParamInterface<StopCase> {};

// The server stops under the running program and starts again: the program
// says nothing, sends nowhere meanwhile, finds the server again by itself
// and sends the whole setup, changed meanwhile, once it is back; a full
// restore then arrives complete, once, at the chosen port.
TEST_P(CPanelJackServerTest, ServerStopsAndStartsAgainUnderTheRunningProgram)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    auto receiver = std::make_unique<CJackReceiver>("orvtest-synth");
    const std::string name = receiver->PortName();

    // What a restore of a full document sends.
    Strings expected;
    {
        CRecordingMidiOutput recording;
        CDeviceLink recordingLink(&recording);
        COrvaneProgDoc recorded(recordingLink);
        SetEveryValue(recorded);
        ResendEverything(recorded);
        for (const auto& m : recording.Messages()) expected.push_back(HexBytes(m));
    }

    std::string noise;
    std::string serverLog;
    {
        const auto rtmidi = test::CreateJackOutput();
        ASSERT_TRUE(rtmidi);
        CPanel p;
        p.link.SetOutput(rtmidi.get());
        p.Start();
        p.Choose(IDC_PORT, EntryShowing(p, name));
        const std::size_t threads = UnnamedThreadCount();
        const Strings threadsBefore = ThreadNames();
        const Strings clients = ProgramClients();
        ASSERT_FALSE(clients.empty()) << "the program has no JACK client open";

        CCapturedStderr captured;
        receiver.reset();  // the synthesizer goes with its server
        server.StopWith(GetParam().signal);
        EXPECT_TRUE(ListShows(p, Unavailable(name)));
        p.Click(IDC_TEST_NOTE);  // nowhere, and silently
        p.Key(IDC_SLD_REVERB_LEVEL, Qt::Key_PageUp);

        // The program lets go of the dead client before the server comes
        // back. Here it must: libjack disposes of every client left in a
        // process once one opens after the server went away, and the test's
        // own clients share this process with the program's.
        EXPECT_TRUE(QTest::qWaitFor([] { return ProgramClients().empty(); }, 5000))
            << "the dead client is still open: " << Joined(ProgramClients());

        ASSERT_TRUE(server.Restart()) << server.Error();
        receiver = std::make_unique<CJackReceiver>("orvtest-synth");
        ASSERT_EQ(receiver->PortName(), name);
        EXPECT_TRUE(ListShows(p, name, 4000)) << "the program did not find the server again";
        EXPECT_EQ(p.W<QComboBox>(IDC_PORT)->currentText().toStdString(), name);
        Strings resent;
        for (const auto& m : p.doc.RestoreMessages()) resent.push_back(HexBytes(m));
        // The dead client was closed for good: only the new one is open, and
        // no thread of the old one is left (one that is just ending may take
        // a moment).
        EXPECT_EQ(ProgramClients(), clients) << "a client of the program was left open";
        EXPECT_TRUE(QTest::qWaitFor([threads] { return UnnamedThreadCount() <= threads; }, 5000))
            << UnnamedThreadCount() << " unnamed threads, " << threads
            << " before the server stopped; threads before: " << Joined(threadsBefore)
            << "; now: " << Joined(ThreadNames());

        SetEveryValue(p.doc);
        p.Restore();
        Strings both = resent;
        both.insert(both.end(), expected.begin(), expected.end());
        EXPECT_EQ(Texts(Received(*receiver, both.size())), both);
        // Some cycles more, for a stray thread of the old client to show up.
        QTest::qWait(300);
        noise = captured.Text();
        serverLog = FileText(server.LogPath());
        EXPECT_TRUE(p.Boxes().isEmpty()) << p.Boxes().join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_EQ(ProgramClients(), Strings{}) << "the program left a client open at its end";
    EXPECT_EQ(noise, "");
    // A synchronous server waits for every client, so a client it reports as
    // not finished is a stray one of the old session. An asynchronous server
    // without realtime scheduling reports any client that was late.
    if (server.GetOptions().synchronous) {
        EXPECT_EQ(serverLog.find("not finished"), std::string::npos) << serverLog;
    }
    receiver.reset();
}

INSTANTIATE_TEST_SUITE_P(Stops, CPanelJackServerTest,
                         ::testing::Values(StopCase{"Term", SIGTERM}, StopCase{"Kill", SIGKILL}),
                         [](const ::testing::TestParamInfo<StopCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// A receiver that quits as a program does when it ends (jack_client_close,
// not a kill), in this process or in another (JACK's own MIDI monitor): its
// entry is marked "(not available)" within half a second, because the
// output announces again once the server has switched its graph to the
// change.
enum class QuitFrom { ThisProcess, OtherProcess };

class CPanelJackQuitTest : public CProcessStateTest, public ::testing::WithParamInterface<QuitFrom> {};

TEST_P(CPanelJackQuitTest, AReceiverThatQuitsCleanlyIsMarkedNotAvailableAtOnce)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    const std::string dump = "orvtest-dump-" + std::to_string(::getpid());
    if (GetParam() == QuitFrom::OtherProcess && QStandardPaths::findExecutable(QStringLiteral("jack_midi_dump")).isEmpty())
        GTEST_SKIP() << "jack_midi_dump is not installed (package jackd2)";
    CReceivers receivers;
    receivers.Start('A');
    QProcess monitor;
    auto startReceiver = [&] {
        if (GetParam() == QuitFrom::ThisProcess) {
            receivers.Start('B');
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        monitor.setProcessEnvironment(env);
        monitor.setStandardOutputFile(QProcess::nullDevice());
        monitor.setStandardErrorFile(QProcess::nullDevice());
        monitor.start(QStringLiteral("jack_midi_dump"), {QString::fromStdString(dump)});
        ASSERT_TRUE(monitor.waitForStarted());
    };
    auto stopReceiver = [&] {
        if (GetParam() == QuitFrom::ThisProcess) {
            receivers.Stop('B');
            return;
        }
        monitor.terminate();  // it closes its client on SIGTERM
        ASSERT_TRUE(monitor.waitForFinished(5000));
    };
    const std::string chosen = GetParam() == QuitFrom::ThisProcess ? CReceivers::NameOf('B') : dump + ":input";
    const auto rtmidi = test::CreateJackOutput();
    ASSERT_TRUE(rtmidi);
    {
        CPanel p;
        p.link.SetOutput(rtmidi.get());
        startReceiver();
        p.Start();
        receivers.AwaitStartMessage();
        ASSERT_TRUE(ListShows(p, chosen));
        p.Choose(IDC_PORT, EntryShowing(p, chosen));
        ASSERT_EQ(p.view->m_portList.ChosenName().toStdString(), chosen);
        stopReceiver();
        EXPECT_TRUE(ListShows(p, Unavailable(chosen), 500));
        // Once more for a receiver of this process; JACK's monitor would
        // come back under another name while a synchronous server still
        // holds its old client.
        if (GetParam() == QuitFrom::ThisProcess) {
            startReceiver();
            ASSERT_TRUE(ListShows(p, chosen));
            stopReceiver();
            EXPECT_TRUE(ListShows(p, Unavailable(chosen), 500));
        }
    }
    receivers.All().clear();
}

INSTANTIATE_TEST_SUITE_P(Receivers, CPanelJackQuitTest,
                         ::testing::Values(QuitFrom::ThisProcess, QuitFrom::OtherProcess),
                         [](const ::testing::TestParamInfo<QuitFrom>& param) {
                             return std::string(param.param == QuitFrom::ThisProcess ? "ThisProcess" : "OtherProcess");
                         });

// A restore to a hardware port leaves at the cable's pace (about 0.4 s),
// while the panel goes on: the restore returns before it has all arrived,
// and a slider step made meanwhile arrives after it, in order.
TEST_F(CPanelJackTest, APacedRestoreLeavesThePanelFreeAndAStepMadeMeanwhileFollowsIt)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    auto hardware = std::make_unique<CJackReceiver>("orvtest-hw", "in", JackPortIsPhysical);
    ASSERT_TRUE(hardware->IsRunning()) << hardware->Error();
    Strings expected;
    {
        CRecordingMidiOutput recording;
        CDeviceLink recordingLink(&recording);
        COrvaneProgDoc recorded(recordingLink);
        SetEveryValue(recorded);
        ResendEverything(recorded);
        for (const auto& m : recording.Messages()) expected.push_back(HexBytes(m));
    }
    const auto rtmidi = test::CreateJackOutput();
    ASSERT_TRUE(rtmidi);
    {
        CPanel p;
        p.link.SetOutput(rtmidi.get());
        p.Start();
        ASSERT_TRUE(hardware->WaitForEvents(1, 3s));  // the start's program change
        p.Choose(IDC_PORT, EntryShowing(p, hardware->PortName()));
        ASSERT_TRUE(rtmidi->Flush());
        hardware->Clear();

        SetEveryValue(p.doc);
        p.Restore();
        EXPECT_TRUE(rtmidi->IsPaced());
        EXPECT_LT(hardware->Events().size(), expected.size()) << "the restore waited for the cable";
        p.Key(IDC_SLD_REVERB_LEVEL, Qt::Key_PageUp);
        ASSERT_TRUE(rtmidi->Flush());
        const Strings got = Texts(hardware->Events());
        ASSERT_EQ(got.size(), expected.size() + 1);
        EXPECT_EQ(Strings(got.begin(), got.end() - 1), expected);
        EXPECT_EQ(got.back().substr(0, 23), "F0 41 10 42 12 40 01 33") << got.back();
        EXPECT_TRUE(p.Boxes().isEmpty());
    }
    hardware.reset();
}

// A receiver that leaves part way through the paced restore: once it is
// back under its name, the whole setup reaches it again, once, and nothing
// of the first restore's rest.
TEST_F(CPanelJackTest, ARestoreThatDidNotArriveIsSentAgainInFullOnceThePortIsBack)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    auto hardware = std::make_unique<CJackReceiver>("orvtest-hw", "in", JackPortIsPhysical);
    ASSERT_TRUE(hardware->IsRunning()) << hardware->Error();
    const std::string name = hardware->PortName();
    Strings expected;
    {
        CRecordingMidiOutput recording;
        CDeviceLink recordingLink(&recording);
        COrvaneProgDoc recorded(recordingLink);
        SetEveryValue(recorded);
        ResendEverything(recorded);
        for (const auto& m : recording.Messages()) expected.push_back(HexBytes(m));
    }
    const auto rtmidi = test::CreateJackOutput();
    ASSERT_TRUE(rtmidi);
    {
        CPanel p;
        p.link.SetOutput(rtmidi.get());
        p.Start();
        ASSERT_TRUE(hardware->WaitForEvents(1, 3s));  // the start's program change
        p.Choose(IDC_PORT, EntryShowing(p, name));
        ASSERT_TRUE(rtmidi->Flush());
        hardware->Clear();

        SetEveryValue(p.doc);
        p.Restore();
        ASSERT_TRUE(hardware->WaitForEvents(expected.size() / 3, 3s));
        hardware->Close();
        const std::size_t firstPart = hardware->Events().size();
        EXPECT_LT(firstPart, expected.size());
        ASSERT_TRUE(ListShows(p, Unavailable(name)));

        hardware = std::make_unique<CJackReceiver>("orvtest-hw", "in", JackPortIsPhysical);
        ASSERT_EQ(hardware->PortName(), name);
        ASSERT_TRUE(ListShows(p, name));
        ASSERT_TRUE(hardware->WaitForEvents(expected.size(), 3s));
        // What is told as lost is the first restore's rest, none of the second.
        std::size_t notLeft = 0;
        EXPECT_FALSE(rtmidi->Flush(&notLeft));
        EXPECT_GE(notLeft, expected.size() - firstPart);
        EXPECT_LE(notLeft, expected.size());
        // Once: a later change of the list sends nothing again.
        CJackReceiver other("orvtest-other");
        ASSERT_TRUE(ListShows(p, other.PortName()));
        ASSERT_TRUE(hardware->WaitForCycles(3, 3s));
        EXPECT_EQ(Texts(hardware->Events()), expected);
        EXPECT_TRUE(p.Boxes().isEmpty());
    }
    hardware.reset();
}

}  // namespace
}  // namespace orv::test
