// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: a private JACK server, the real output on RtMidi, and a JACK
// receiver that keeps every byte with its time. One server serves the whole
// run; without jackd every test is skipped with the reason.

#include "FullResend.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OrvaneProgDoc.h"
#include "ProcessState.h"
#include "RecordingMidiOutput.h"
#include "JackOutput.h"
#include "MidiInput.h"
#include "SetupMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <unistd.h>
#include <string>
#include <vector>

namespace orv {
namespace {

using namespace std::chrono_literals;
using test::CJackReceiver;
using test::CJackServer;

constexpr auto kArrival = 2s;  // generous: the messages come within a period or two

class CJackEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        server = std::make_unique<CJackServer>();
        if (server->IsRunning()) receiver = std::make_unique<CJackReceiver>();
    }
    void TearDown() override
    {
        receiver.reset();
        server.reset();
    }
    std::unique_ptr<CJackServer> server;
    std::unique_ptr<CJackReceiver> receiver;
};

CJackEnvironment* g_jack = nullptr;

std::vector<std::string> Texts(const std::vector<CJackReceiver::Event>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(HexBytes(e.bytes));
    return out;
}

// Finds the device that RtMidi lists under name; the count when there is none.
unsigned DeviceNamed(CMidiOutput& out, const std::string& name)
{
    const unsigned count = out.GetNumDevs();
    for (unsigned d = 0; d < count; ++d) {
        std::string listed;
        if (out.GetDevName(d, listed) == kMidiOk && listed == name) return d;
    }
    return count;
}

class CRtMidiJackTest : public test::CProcessStateTest {
protected:
    void SetUp() override
    {
        if (!g_jack->server->IsRunning()) GTEST_SKIP() << g_jack->server->Error();
        ASSERT_TRUE(g_jack->receiver->IsRunning()) << g_jack->receiver->Error();
        m_pOut = test::CreateJackOutput();
        ASSERT_TRUE(m_pOut);
        m_nDevice = DeviceNamed(*m_pOut, Receiver().PortName());
        ASSERT_LT(m_nDevice, m_pOut->GetNumDevs()) << Receiver().PortName() << " is not listed";
        Receiver().Clear();
    }

    CJackReceiver& Receiver() { return *g_jack->receiver; }

    // Waits for n events, then a little longer to see that nothing follows.
    std::vector<std::string> Received(std::size_t n, CJackReceiver& receiver)
    {
        receiver.WaitForEvents(n, kArrival);
        receiver.WaitForEvents(n + 1, 30ms);
        return Texts(receiver.Events());
    }
    std::vector<std::string> Received(std::size_t n) { return Received(n, Receiver()); }

    int SendSysEx(const std::vector<uint8_t>& bytes)
    {
        int result = m_pOut->PrepareHeader(bytes.data(), bytes.size());
        if (result == kMidiOk) result = m_pOut->LongMsg();
        m_pOut->UnprepareHeader();
        return result;
    }

    std::unique_ptr<CJackMidiOutput> m_pOut;
    unsigned m_nDevice = 0;
};

TEST_F(CRtMidiJackTest, DeliversShortAndLongMessagesExactlyAndInOrder)
{
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    EXPECT_EQ(m_pOut->ShortMsg(0x007F3090), kMidiOk);
    EXPECT_EQ(m_pOut->ShortMsg(0x000005CF), kMidiOk);  // program change: two bytes
    EXPECT_EQ(SendSysEx({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x33, 0x64, 0x28, 0xF7}),
              kMidiOk);
    EXPECT_EQ(m_pOut->ShortMsg(0x007F3080), kMidiOk);
    m_pOut->Close();

    EXPECT_EQ(Received(4), (std::vector<std::string>{"90 30 7F", "CF 05",
                                                     "F0 41 10 42 12 40 01 33 64 28 F7",
                                                     "80 30 7F"}));
}

TEST_F(CRtMidiJackTest, OpenPastTheDeviceCountFailsAndSendsNothing)
{
    const unsigned count = m_pOut->GetNumDevs();
    for (unsigned device : {count, count + 1, 1000u}) {
        EXPECT_EQ(m_pOut->Open(device), kMidiBadDeviceId) << device;
        EXPECT_EQ(m_pOut->ShortMsg(0x007F3090), kMidiInvalHandle);
        m_pOut->Close();
    }
    EXPECT_FALSE(Receiver().WaitForEvents(1, 50ms));
}

TEST_F(CRtMidiJackTest, LongMessageNeedsAPreparedBufferOnAnOpenPort)
{
    const uint8_t sysex[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x34, 0x40, 0x4B, 0xF7};
    EXPECT_EQ(m_pOut->PrepareHeader(sysex, sizeof sysex), kMidiInvalHandle);
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    EXPECT_EQ(m_pOut->Open(m_nDevice), kMidiAllocated);
    EXPECT_EQ(m_pOut->LongMsg(), kMidiInvalHandle);
    EXPECT_EQ(m_pOut->PrepareHeader(sysex, sizeof sysex), kMidiOk);
    EXPECT_EQ(m_pOut->UnprepareHeader(), kMidiOk);
    EXPECT_EQ(m_pOut->UnprepareHeader(), kMidiInvalHandle);
    EXPECT_EQ(m_pOut->LongMsg(), kMidiInvalHandle);
    m_pOut->Close();
    EXPECT_FALSE(Receiver().WaitForEvents(1, 50ms));
}

// The longest message is what the port's buffer takes in a cycle; one
// byte more can never leave and fails at the send, with a text that says so.
TEST_F(CRtMidiJackTest, MessageLongerThanThePortTakesFailsAtSendAndTheLongestArrivesWhole)
{
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    ASSERT_EQ(m_pOut->ShortMsg(0x00000BCC), kMidiOk);
    ASSERT_TRUE(m_pOut->Flush());  // a cycle has run: the port's buffer is known
    const std::size_t most = m_pOut->MaxMessageSize();
    ASSERT_GT(most, 1000u);
    for (const std::size_t length : {most + 1, std::size_t(100000)}) {
        std::vector<uint8_t> huge(length, 0x10);
        huge.front() = 0xF0;
        huge.back() = 0xF7;
        const int result = SendSysEx(huge);
        EXPECT_EQ(result, kMidiError) << length;
        EXPECT_NE(m_pOut->GetErrorText(result).find("too long"), std::string::npos) << m_pOut->GetErrorText(result);
    }
    std::vector<uint8_t> longest(most, 0x11);
    longest.front() = 0xF0;
    longest.back() = 0xF7;
    EXPECT_EQ(SendSysEx(longest), kMidiOk);
    EXPECT_EQ(m_pOut->ShortMsg(0x00000ACC), kMidiOk);  // the port still works
    std::size_t notLeft = 99;
    EXPECT_TRUE(m_pOut->Flush(&notLeft));
    EXPECT_EQ(notLeft, 0u);
    m_pOut->Close();
    ASSERT_TRUE(Receiver().WaitForEvents(3, kArrival));
    const std::vector<CJackReceiver::Event> events = Receiver().Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(HexBytes(events[0].bytes), "CC 0B");
    EXPECT_TRUE(events[1].bytes == longest) << events[1].bytes.size() << " bytes arrived of " << most;
    EXPECT_EQ(HexBytes(events[2].bytes), "CC 0A");
    EXPECT_EQ(m_pOut->DroppedMessages(), 0u);
}

// Flush returns once the messages have left: the receiver has them all by then.
TEST_F(CRtMidiJackTest, FlushReturnsWhenEveryMessageHasReachedTheReceiver)
{
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    for (unsigned round = 0; round < 5; ++round) {
        Receiver().Clear();
        for (uint32_t i = 0; i < 50; ++i) ASSERT_EQ(m_pOut->ShortMsg(0x00400090u | (i << 8)), kMidiOk);
        ASSERT_TRUE(m_pOut->Flush());
        EXPECT_EQ(Receiver().ByteCount(), 150u) << "round " << round;
    }
    m_pOut->Close();
    EXPECT_TRUE(m_pOut->Flush());  // nothing queued: at once
}

// Steps that each leave in a cycle of their own, as a slider drag sends
// them, with nobody waiting; then a flush, as a change of port makes one:
// the cycles of the drag must not pass for a server that stopped.
TEST_F(CRtMidiJackTest, FlushAfterManyCyclesWithoutAWaiterSucceeds)
{
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    for (uint32_t i = 0; i < 40; ++i) {
        ASSERT_EQ(m_pOut->ShortMsg(0x00000AB0u | (i << 16)), kMidiOk);
        ASSERT_TRUE(Receiver().WaitForEvents(i + 1, kArrival));
    }
    for (unsigned round = 0; round < 3; ++round) {
        ASSERT_EQ(m_pOut->ShortMsg(0x000001C0), kMidiOk);
        EXPECT_TRUE(m_pOut->Flush()) << m_pOut->GetErrorText(kMidiError);
    }
    m_pOut->Close();
}

// Each message is sent and the port closed at once, which must not drop it.
enum class CloseKind { Kept, Real };

class CRtMidiJackCloseTest : public CRtMidiJackTest,
                             public ::testing::WithParamInterface<CloseKind> {};

TEST_P(CRtMidiJackCloseTest, CloseRightAfterSendingLosesNothing)
{
    m_pOut->SetKeepConnection(GetParam() == CloseKind::Kept);
    std::vector<std::string> expected;
    for (unsigned i = 0; i < 60; ++i) {
        ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
        const uint32_t message = 0x00400090u | (i << 8);
        m_pOut->ShortMsg(message);
        m_pOut->Close();
        expected.push_back(HexBytes({0x90, static_cast<uint8_t>(i), 0x40}));
    }
    // The calls return at once; each real close and open costs the linker
    // a few cycles (up to 21 ms each at 1024 frames) after them.
    Receiver().WaitForEvents(expected.size(), 30s);
    EXPECT_EQ(Received(expected.size()), expected);
}

TEST_P(CRtMidiJackCloseTest, DestroyingRightAfterSendingLosesNothing)
{
    m_pOut->SetKeepConnection(GetParam() == CloseKind::Kept);
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    m_pOut->ShortMsg(0x00403090);
    SendSysEx({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x3E, 0x00, 0x01, 0xF7});
    m_pOut->Close();
    m_pOut.reset();
    EXPECT_EQ(Received(2),
              (std::vector<std::string>{"90 30 40", "F0 41 10 42 12 40 01 3E 00 01 F7"}));
}

INSTANTIATE_TEST_SUITE_P(Closes, CRtMidiJackCloseTest,
                         ::testing::Values(CloseKind::Kept, CloseKind::Real),
                         [](const ::testing::TestParamInfo<CloseKind>& param) {
                             return std::string(param.param == CloseKind::Kept ? "Kept" : "Real");
                         });

TEST_F(CRtMidiJackTest, EachDeviceGetsOnlyWhatWasSentToIt)
{
    CJackReceiver other("orvtest-other");
    ASSERT_TRUE(other.IsRunning()) << other.Error();
    const unsigned otherDevice = DeviceNamed(*m_pOut, other.PortName());
    const unsigned device = DeviceNamed(*m_pOut, Receiver().PortName());
    ASSERT_LT(otherDevice, m_pOut->GetNumDevs());

    const std::pair<unsigned, uint32_t> sends[] = {
        {device, 0x000001C0}, {otherDevice, 0x000002C0}, {otherDevice, 0x000003C0},
        {device, 0x000004C0}};
    for (const auto& [target, message] : sends) {
        ASSERT_EQ(m_pOut->Open(target), kMidiOk);
        m_pOut->ShortMsg(message);
        m_pOut->Close();
    }
    EXPECT_EQ(Received(2), (std::vector<std::string>{"C0 01", "C0 04"}));
    EXPECT_EQ(Received(2, other), (std::vector<std::string>{"C0 02", "C0 03"}));
}

TEST_F(CRtMidiJackTest, DeviceThatCameBackUnderItsNameIsConnectedAgain)
{
    auto other = std::make_unique<CJackReceiver>("orvtest-other");
    ASSERT_TRUE(other->IsRunning()) << other->Error();
    const std::string name = other->PortName();
    unsigned device = DeviceNamed(*m_pOut, name);
    ASSERT_EQ(m_pOut->Open(device), kMidiOk);
    m_pOut->ShortMsg(0x000001C0);
    m_pOut->Close();
    EXPECT_EQ(Received(1, *other), std::vector<std::string>{"C0 01"});

    other.reset();
    other = std::make_unique<CJackReceiver>("orvtest-other");
    ASSERT_EQ(other->PortName(), name);
    device = DeviceNamed(*m_pOut, name);
    ASSERT_EQ(m_pOut->Open(device), kMidiOk);
    m_pOut->ShortMsg(0x000002C0);
    m_pOut->Close();
    EXPECT_EQ(Received(1, *other), std::vector<std::string>{"C0 02"});
}

TEST_F(CRtMidiJackTest, DeviceThatWentAwayCannotBeOpened)
{
    auto other = std::make_unique<CJackReceiver>("orvtest-other");
    ASSERT_TRUE(other->IsRunning()) << other->Error();
    const unsigned before = m_pOut->GetNumDevs();
    const unsigned device = DeviceNamed(*m_pOut, other->PortName());
    ASSERT_EQ(m_pOut->Open(device), kMidiOk);
    m_pOut->Close();

    const std::string name = other->PortName();
    other.reset();
    EXPECT_EQ(m_pOut->GetNumDevs(), before - 1);
    EXPECT_EQ(DeviceNamed(*m_pOut, name), before - 1);
    EXPECT_EQ(m_pOut->Open(before - 1), kMidiBadDeviceId);
    // The other device is still reached.
    ASSERT_EQ(m_pOut->Open(DeviceNamed(*m_pOut, Receiver().PortName())), kMidiOk);
    m_pOut->ShortMsg(0x000007C0);
    m_pOut->Close();
    EXPECT_EQ(Received(1), std::vector<std::string>{"C0 07"});
}

TEST_F(CRtMidiJackTest, OpenByNameOpensThatPortOrNone)
{
    CJackReceiver other("orvtest-other");
    ASSERT_TRUE(other.IsRunning()) << other.Error();
    const std::string name = Receiver().PortName();
    const std::string client = name.substr(0, name.find(':'));
    // Not listed under exactly these names: a prefix, the client alone, a
    // name with more, another case, nothing, and an output port (ours).
    for (const std::string& wrong :
         {name.substr(0, name.size() - 1), client, name + "x", std::string("ORVTEST") + name.substr(7),
          std::string(), std::string("OrvaneProg-") + std::to_string(::getpid()) + ":out"}) {
        EXPECT_EQ(m_pOut->OpenByName(wrong), kMidiBadDeviceId) << wrong;
        EXPECT_EQ(m_pOut->ShortMsg(0x000009C0), kMidiInvalHandle);
        m_pOut->Close();
    }
    ASSERT_EQ(m_pOut->OpenByName(name), kMidiOk);
    EXPECT_EQ(m_pOut->OpenByName(name), kMidiAllocated);
    m_pOut->ShortMsg(0x000005C0);
    m_pOut->Close();
    EXPECT_EQ(Received(1), std::vector<std::string>{"C0 05"});
    EXPECT_EQ(Received(0, other), std::vector<std::string>{});
}

// The document's send operations through the real output.
class CDocumentOverJackTest : public CRtMidiJackTest {
protected:
    void SetUp() override
    {
        CRtMidiJackTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_link.SetOutput(m_pOut.get());
        m_doc.m_nPort = static_cast<int32_t>(m_nDevice);
    }

    CDeviceLink m_link;
    COrvaneProgDoc m_doc{m_link};
};

TEST_F(CDocumentOverJackTest, ReverbTimeArrivesAsOneDataSet)
{
    m_doc.m_nReverbTime = 64;
    m_doc.SendReverbTime();
    EXPECT_EQ(Received(1), std::vector<std::string>{"F0 41 10 42 12 40 01 34 40 4B F7"});
}

TEST_F(CDocumentOverJackTest, AllEffectsOffArrivesInOrder)
{
    std::vector<std::string> expected;
    for (int channel = 0; channel < 16; ++channel) {
        expected.push_back(HexBytes({static_cast<uint8_t>(0xB0 + channel), 0x5B, 0x00}));
        expected.push_back(HexBytes({static_cast<uint8_t>(0xB0 + channel), 0x5D, 0x00}));
    }
    m_doc.SetAllEffectsOff();
    EXPECT_EQ(Received(32), expected);
}

TEST_F(CDocumentOverJackTest, TestNoteSoundsForAboutTwoHundredMilliseconds)
{
    m_doc.m_nTestChannel = 10;
    m_doc.m_nTestNote = 36;
    m_doc.PlayTestNote();
    ASSERT_EQ(Received(2), (std::vector<std::string>{"99 24 7F", "89 24 7F"}));
    const std::vector<CJackReceiver::Event> events = Receiver().Events();
    const int64_t heldUs = events[1].timeUs - events[0].timeUs;
    EXPECT_GE(heldUs, 150000);
    EXPECT_LE(heldUs, 400000);
}

TEST_F(CDocumentOverJackTest, ChorusTypeSendsTheTypeThenItsFourParameters)
{
    m_doc.m_nChorusType = 4;
    m_doc.m_nChorusLevel = 90;
    m_doc.SendChorusType();
    EXPECT_EQ(Received(5), (std::vector<std::string>{"B0 51 04",
                                                     "F0 41 10 42 12 40 01 3A 5A 2B F7",
                                                     "F0 41 10 42 12 40 01 3E 00 01 F7",
                                                     "F0 41 10 42 12 40 01 3D 00 02 F7",
                                                     "F0 41 10 42 12 40 01 3C 00 03 F7"}));
}

// A full resend opens and closes the port for each of its 335 messages in
// quick succession; the receiver must get exactly what the document sent,
// in its order.
TEST_F(CDocumentOverJackTest, FullResendArrivesCompleteAndInOrder)
{
    CRecordingMidiOutput recording({"Test Port"});
    CDeviceLink recordingLink(&recording);
    COrvaneProgDoc recorded(recordingLink);
    test::SetEveryValue(recorded);
    test::ResendEverything(recorded);
    std::vector<std::string> expected;
    for (const auto& message : recording.Messages()) expected.push_back(HexBytes(message));

    test::SetEveryValue(m_doc);
    test::ResendEverything(m_doc);
    EXPECT_EQ(Received(expected.size()), expected);
}

// A full restore to a hardware port (one whose flags say physical, as a
// bridge to a MIDI interface registers it) leaves no faster than a cable
// carries it; to a program's port it leaves at once, within two periods.
// SetPacing forces either.
struct PacingCase {
    const char* name;
    bool physical;
    MidiPacing pacing;
    bool paced;
};

class CRtMidiJackPacingTest : public CRtMidiJackTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(CRtMidiJackPacingTest, RestoreIsSpacedAsTheCableNeedsOnlyForHardware)
{
    const PacingCase& c = GetParam();
    std::unique_ptr<CJackReceiver> hardware;
    CJackReceiver* receiver = &Receiver();
    if (c.physical) {
        hardware = std::make_unique<CJackReceiver>("orvtest-hw", "in", JackPortIsPhysical);
        ASSERT_TRUE(hardware->IsRunning()) << hardware->Error();
        receiver = hardware.get();
    }
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    test::SetEveryValue(doc);
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    m_pOut->SetPacing(c.pacing);
    const SendResult sent = SendSetupMessages(*m_pOut, receiver->PortName(), messages, true);
    ASSERT_EQ(sent.nFailed, 0u);
    ASSERT_TRUE(m_pOut->Flush()) << m_pOut->GetErrorText(kMidiError);

    const std::vector<CJackReceiver::Event> events = receiver->Events();
    ASSERT_EQ(events.size(), messages.size());
    for (std::size_t i = 0; i < events.size(); ++i) ASSERT_EQ(events[i].bytes, messages[i]) << i;
    const uint64_t rate = receiver->SampleRate();
    if (c.paced) {
        // Frames between starts against the cable time of the message before.
        for (std::size_t i = 1; i < events.size(); ++i) {
            const uint64_t frames = uint32_t(events[i].frame - events[i - 1].frame);
            EXPECT_GE(frames * 1000000, events[i - 1].bytes.size() * 320 * rate)
                << "message " << i << " came " << frames << " frames after the one before";
        }
    } else {
        EXPECT_LE(uint32_t(events.back().frame - events.front().frame), 2 * receiver->PeriodFrames());
    }
    hardware.reset();
    m_pOut->SetPacing(MidiPacing::Auto);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, CRtMidiJackPacingTest,
    ::testing::Values(PacingCase{"Software", false, MidiPacing::Auto, false},
                      PacingCase{"Hardware", true, MidiPacing::Auto, true},
                      PacingCase{"SoftwareForcedToCable", false, MidiPacing::Cable, true},
                      PacingCase{"HardwareForcedToNone", true, MidiPacing::None, false}),
    [](const ::testing::TestParamInfo<PacingCase>& param) { return std::string(param.param.name); });

// A connection to a hardware port that a patchbay made beside the program's
// port chosen: the messages are paced as for a cable, whoever made it; once
// it is removed, they leave at once again.
TEST_F(CRtMidiJackTest, AConnectionToAHardwarePortMadeByAPatchbayIsPacedAsACable)
{
    CJackReceiver hardware("orvtest-hw", "in", JackPortIsPhysical);
    ASSERT_TRUE(hardware.IsRunning()) << hardware.Error();
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    EXPECT_FALSE(m_pOut->IsPaced());
    m_pOut->Close();
    const std::string own = m_pOut->OwnPortName();
    ASSERT_TRUE(hardware.Connect(own, hardware.PortName()));
    const auto until = std::chrono::steady_clock::now() + kArrival;
    while (!m_pOut->IsPaced() && std::chrono::steady_clock::now() < until) hardware.WaitForCycles(1, kArrival);
    ASSERT_TRUE(m_pOut->IsPaced());

    CDeviceLink link;
    COrvaneProgDoc doc(link);
    test::SetEveryValue(doc);
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    ASSERT_EQ(SendSetupMessages(*m_pOut, Receiver().PortName(), messages, true).nFailed, 0u);
    ASSERT_TRUE(m_pOut->Flush()) << m_pOut->GetErrorText(kMidiError);
    const std::vector<CJackReceiver::Event> events = hardware.Events();
    ASSERT_EQ(events.size(), messages.size());
    const uint64_t rate = hardware.SampleRate();
    for (std::size_t i = 1; i < events.size(); ++i) {
        const uint64_t frames = uint32_t(events[i].frame - events[i - 1].frame);
        EXPECT_GE(frames * 1000000, events[i - 1].bytes.size() * 320 * rate)
            << "message " << i << " came " << frames << " frames after the one before";
    }
    ASSERT_TRUE(hardware.Disconnect(own));
    const auto again = std::chrono::steady_clock::now() + kArrival;
    while (m_pOut->IsPaced() && std::chrono::steady_clock::now() < again) hardware.WaitForCycles(1, kArrival);
    EXPECT_FALSE(m_pOut->IsPaced());
}

// The server is frozen (SIGSTOP) when the output first asks for it: with
// the window's rule (no waiting for the MIDI system) every call returns at
// once while the opening waits on a thread of its own, and the output has
// the server once it answers again.
TEST_F(CRtMidiJackTest, AFrozenServerHoldsNoCallerThatMayNotWait)
{
    m_pOut.reset();
    g_jack->server->Pause(true);
    auto out = test::CreateJackOutput();
    ASSERT_TRUE(out);
    out->SetWaitForSystem(false);
    const unsigned frozen = out->GetNumDevs();
    const bool polled = out->Poll();
    const int opened = out->OpenByName(Receiver().PortName());
    g_jack->server->Pause(false);
    EXPECT_EQ(frozen, 0u);
    EXPECT_FALSE(polled);
    EXPECT_EQ(opened, kMidiBadDeviceId);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (out->GetNumDevs() == 0 && std::chrono::steady_clock::now() < until) Receiver().WaitForCycles(1, kArrival);
    EXPECT_LT(DeviceNamed(*out, Receiver().PortName()), out->GetNumDevs());
    ASSERT_EQ(out->OpenByName(Receiver().PortName()), kMidiOk);
    out->ShortMsg(0x000007C0);
    out->Close();
    EXPECT_TRUE(out->Flush()) << out->GetErrorText(kMidiError);
    EXPECT_EQ(Received(1), std::vector<std::string>{"C0 07"});
}

// An output told that it only lists (the listing command's) shows the same
// ports and registers none of its own; a whole output adds its port "out"
// to what other clients see.
TEST_F(CRtMidiJackTest, AnOutputThatOnlyListsRegistersNoPort)
{
    CMidiInput* others = m_pOut->Input();
    ASSERT_TRUE(others);
    const unsigned before = others->GetNumSources();
    auto lister = test::CreateJackOutput();
    ASSERT_TRUE(lister);
    lister->SetListingOnly(true);
    EXPECT_LT(DeviceNamed(*lister, Receiver().PortName()), lister->GetNumDevs());
    EXPECT_EQ(others->GetNumSources(), before);
    EXPECT_NE(lister->OpenByName(Receiver().PortName()), kMidiOk);
    lister.reset();

    auto whole = test::CreateJackOutput();
    ASSERT_TRUE(whole);
    EXPECT_LT(DeviceNamed(*whole, Receiver().PortName()), whole->GetNumDevs());
    EXPECT_EQ(others->GetNumSources(), before + 1);
}

// A port picked while the server is frozen: the caller is not held (a
// call that waited on the server would never return, for the server is
// let go only after them), and the connection is made once it answers.
TEST_F(CRtMidiJackTest, APortPickedWhileTheServerIsFrozenIsConnectedWhenItAnswers)
{
    CJackReceiver other("orvtest-other");
    ASSERT_TRUE(other.IsRunning()) << other.Error();
    ASSERT_EQ(m_pOut->Open(m_nDevice), kMidiOk);
    m_pOut->ShortMsg(0x000001C0);
    m_pOut->Close();
    ASSERT_EQ(Received(1), std::vector<std::string>{"C0 01"});

    g_jack->server->Pause(true);
    const int opened = m_pOut->OpenByName(other.PortName());
    const int sent = m_pOut->ShortMsg(0x000002C0);
    m_pOut->Close();
    g_jack->server->Pause(false);
    EXPECT_EQ(opened, kMidiOk);
    EXPECT_EQ(sent, kMidiOk);
    EXPECT_EQ(Received(1, other), std::vector<std::string>{"C0 02"});
    EXPECT_EQ(Received(1), std::vector<std::string>{"C0 01"});
}

// A receiver that goes while a paced restore is on its way: the flush fails,
// never counts as arrived more than arrived, and the rest is not sent later
// to a port that comes under the same name.
enum class Departure { Quits, Disconnected, ComesBack };
struct DepartureCase {
    const char* name;
    Departure how;
};

class CRtMidiJackDepartureTest : public CRtMidiJackTest, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(CRtMidiJackDepartureTest, FlushCountsWhatTheReceiverMayNotHaveHad)
{
    const Departure how = GetParam().how;
    auto leaving = std::make_unique<CJackReceiver>("orvtest-leaving", "in", JackPortIsPhysical);
    ASSERT_TRUE(leaving->IsRunning()) << leaving->Error();
    const std::string name = leaving->PortName();
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    test::SetEveryValue(doc);
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    const SendResult sent = SendSetupMessages(*m_pOut, name, messages, true);
    ASSERT_EQ(sent.nFailed, 0u);
    ASSERT_TRUE(leaving->WaitForEvents(messages.size() / 3, kArrival));

    std::unique_ptr<CJackReceiver> back;
    if (how == Departure::Disconnected) {
        ASSERT_TRUE(leaving->Disconnect(m_pOut->OwnPortName()));
    } else {
        leaving->Close();
        if (how == Departure::ComesBack) {
            back = std::make_unique<CJackReceiver>("orvtest-leaving", "in", JackPortIsPhysical);
            ASSERT_EQ(back->PortName(), name);
        }
    }
    std::size_t notLeft = 0;
    EXPECT_FALSE(m_pOut->Flush(&notLeft));
    EXPECT_NE(m_pOut->GetErrorText(kMidiError).find("left or was disconnected"), std::string::npos)
        << m_pOut->GetErrorText(kMidiError);
    if (how == Departure::Disconnected) leaving->WaitForCycles(3, kArrival);
    const std::size_t received = leaving->Events().size();
    EXPECT_LT(received, messages.size());
    EXPECT_GT(notLeft, 0u);
    EXPECT_LE(messages.size() - notLeft, received) << "more counted as arrived than arrived";
    if (back) {
        ASSERT_TRUE(back->WaitForCycles(3, kArrival));
        EXPECT_TRUE(back->Events().empty()) << "the rest went to the port that came back";
        // Sent to again, it is connected again.
        ASSERT_EQ(SendSetupMessages(*m_pOut, name, {MidiMessage{0xC0, 0x05}}, true).nFailed, 0u);
        EXPECT_TRUE(m_pOut->Flush()) << m_pOut->GetErrorText(kMidiError);
        EXPECT_EQ(Received(1, *back), std::vector<std::string>{"C0 05"});
    }
}

INSTANTIATE_TEST_SUITE_P(Receivers, CRtMidiJackDepartureTest,
                         ::testing::Values(DepartureCase{"Quits", Departure::Quits},
                                           DepartureCase{"IsDisconnected", Departure::Disconnected},
                                           DepartureCase{"ComesBackUnderItsName", Departure::ComesBack}),
                         [](const ::testing::TestParamInfo<DepartureCase>& param) {
                             return std::string(param.param.name);
                         });

// A receiver that sleeps past its cycle every tenth cycle (on an
// asynchronous server of short periods, the case orv_rtmidi_jack_tests_late_async
// runs: xruns, and events of ours lost or read twice): whenever a flush says
// every message arrived, each arrived once and in order; when it does not,
// it counts at least those missing.
TEST_F(CRtMidiJackTest, FlushNeverSaysSentOfAMessageMissedOrDoubledByALateReceiver)
{
    CJackReceiver late("orvtest-late");
    ASSERT_TRUE(late.IsRunning()) << late.Error();
    m_pOut->SetPacing(MidiPacing::Cable);
    for (unsigned round = 0; round < 4; ++round) {
        late.Clear();
        late.SetLateEvery(10, std::chrono::microseconds(9000));
        std::vector<MidiMessage> messages;
        for (uint8_t i = 0; i < 100; ++i) messages.push_back({0x90, i, 0x40});
        ASSERT_EQ(SendSetupMessages(*m_pOut, late.PortName(), messages, true).nFailed, 0u);
        std::size_t notLeft = 0;
        const bool sent = m_pOut->Flush(&notLeft);
        late.SetLateEvery(0, {});
        late.WaitForCycles(5, kArrival);
        const std::vector<CJackReceiver::Event> events = late.Events();
        if (sent) {
            ASSERT_EQ(events.size(), messages.size()) << "round " << round;
            for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].bytes, messages[i]) << round;
        } else {
            std::set<MidiMessage> arrived;
            for (const auto& e : events) arrived.insert(e.bytes);
            EXPECT_GE(notLeft, messages.size() - arrived.size()) << "round " << round;
        }
    }
    m_pOut->SetPacing(MidiPacing::Auto);
}

TEST(CJackServerTest, SaysWhyWhenJackdIsMissing)
{
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    const CJackServer server;
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(server.IsRunning());
    EXPECT_NE(server.Error().find("jackd"), std::string::npos) << server.Error();
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    orv::g_jack = new orv::CJackEnvironment;
    ::testing::AddGlobalTestEnvironment(orv::g_jack);  // owned by gtest
    return RUN_ALL_TESTS();
}
