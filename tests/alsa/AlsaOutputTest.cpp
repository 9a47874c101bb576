// SPDX-License-Identifier: GPL-3.0-or-later
// The program's output on a real ALSA sequencer, in process: long
// messages, the live list, a receiver that stops reading or goes and comes
// back, a connection made with aconnect, and the cable's pace to a
// hardware-like port. Without a sequencer in the kernel every case is
// skipped with the reason; scripts/test-alsa.sh runs them in a guest.

#include "AlsaReceiver.h"
#include "FullResend.h"
#include "MidiOutputFactory.h"
#include "OrvaneProgDoc.h"
#include "RecordingMidiOutput.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace orv::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kArrival = 20s;

class AlsaOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!HaveSequencer(why)) {
            if (std::getenv("ORVTEST_ALSA_REQUIRED")) FAIL() << why;
            GTEST_SKIP() << why;
        }
        setenv("ORVANEPROG_MIDI_API", "alsa", 1);
        m_pOut = CreateMidiOutput();
        ASSERT_EQ(MidiApiOf(*m_pOut), MidiApi::Alsa);
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        const unsigned n = m_pOut->GetNumDevs();
        for (unsigned d = 0; d < n; ++d) {
            std::string name;
            if (m_pOut->GetDevName(d, name) == kMidiOk) names.push_back(name);
        }
        return names;
    }
    static std::string Joined(const std::vector<std::string>& names)
    {
        std::string text;
        for (const std::string& n : names) text += "\n  " + n;
        return text;
    }
    bool Listed(const std::string& name)
    {
        const std::vector<std::string> names = Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    int SendLong(const std::vector<uint8_t>& bytes)
    {
        int result = m_pOut->PrepareHeader(bytes.data(), bytes.size());
        if (result == kMidiOk) result = m_pOut->LongMsg();
        m_pOut->UnprepareHeader();
        return result;
    }
    // Waits (bounded) for an announcement and reads it; true once Poll
    // says the list changed.
    bool WaitForChange()
    {
        const std::vector<int> fds = m_pOut->ChangeDescriptors();
        std::vector<pollfd> polled;
        for (int fd : fds) polled.push_back({fd, POLLIN, 0});
        const int64_t end = MonotonicUs() + 10000000;
        while (MonotonicUs() < end) {
            if (m_pOut->Poll()) return true;
            poll(polled.data(), polled.size(), 500);
        }
        return false;
    }
    static std::vector<uint8_t> SysEx(std::size_t length, uint8_t fill)
    {
        std::vector<uint8_t> bytes(length, fill);
        bytes.front() = 0xF0;
        bytes.back() = 0xF7;
        return bytes;
    }

    std::unique_ptr<CMidiOutput> m_pOut;
};

// The longest message of a setup, and longer ones, arrive whole at a
// program's port and on a hardware-like port's cable; one longer than the
// sequencer takes fails with a text that says so.
TEST_F(AlsaOutputTest, LongMessagesArriveWhole)
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    std::size_t longest = 0;
    for (const MidiMessage& m : doc.RestoreMessages()) longest = std::max(longest, m.size());
    CAlsaReceiver synth("orvtest-synth");
    ASSERT_TRUE(synth.IsRunning()) << synth.Error();
    CVirmidiCable cable;
    ASSERT_TRUE(cable.IsRunning()) << cable.Error();

    for (CAlsaEventLog* log : {&synth.Log(), &cable.Log()}) {
        const std::string port = log == &synth.Log() ? synth.PortName() : cable.PortName();
        ASSERT_EQ(m_pOut->OpenByName(port), kMidiOk) << port;
        const std::vector<std::vector<uint8_t>> sent{SysEx(longest, 0x11), SysEx(1000, 0x22), SysEx(4000, 0x33)};
        for (const auto& m : sent) EXPECT_EQ(SendLong(m), kMidiOk) << port << " " << m.size();
        const int tooLong = SendLong(SysEx(100000, 0x44));
        EXPECT_EQ(tooLong, kMidiError);
        EXPECT_NE(m_pOut->GetErrorText(tooLong).find("too long"), std::string::npos) << m_pOut->GetErrorText(tooLong);
        EXPECT_EQ(m_pOut->ShortMsg(0x00000ACC), kMidiOk);  // the port still works
        std::size_t notLeft = 99;
        EXPECT_TRUE(m_pOut->Flush(&notLeft)) << m_pOut->GetErrorText(kMidiError);
        EXPECT_EQ(notLeft, 0u);
        m_pOut->Close();
        ASSERT_TRUE(log->WaitForEvents(4, kArrival)) << port << ": " << log->Count();
        const std::vector<CAlsaEvent> events = log->Events();
        ASSERT_EQ(events.size(), 4u) << port;
        for (std::size_t i = 0; i < sent.size(); ++i)
            EXPECT_TRUE(events[i].bytes == sent[i]) << port << ": " << events[i].bytes.size() << " of " << sent[i].size();
        EXPECT_EQ(HexBytes(events[3].bytes), "CC 0A") << port;
    }
}

// The list follows clients that come and go, through the announce port.
TEST_F(AlsaOutputTest, ListFollowsClientsThatComeAndGo)
{
    ASSERT_FALSE(m_pOut->ChangeDescriptors().empty());
    while (m_pOut->Poll()) {
    }
    auto receiver = std::make_unique<CAlsaReceiver>("orvtest-newcomer");
    ASSERT_TRUE(receiver->IsRunning()) << receiver->Error();
    const std::string name = receiver->PortName();
    ASSERT_TRUE(WaitForChange());
    EXPECT_TRUE(Listed(name));
    receiver.reset();
    ASSERT_TRUE(WaitForChange());
    EXPECT_FALSE(Listed(name));
}

// A receiver that quits cannot be opened; back under another client
// number, it is opened by the same name and gets what is sent.
TEST_F(AlsaOutputTest, ReceiverThatComesBackIsReachedByItsName)
{
    auto synth = std::make_unique<CAlsaReceiver>("orvtest-synth");
    ASSERT_TRUE(synth->IsRunning()) << synth->Error();
    const std::string name = synth->PortName();
    const int client = synth->Client();
    ASSERT_EQ(m_pOut->OpenByName(name), kMidiOk) << name << " in " << Joined(Names());
    EXPECT_EQ(m_pOut->ShortMsg(0x00000BCC), kMidiOk);
    m_pOut->Close();
    EXPECT_TRUE(m_pOut->Flush());
    ASSERT_TRUE(synth->Log().WaitForEvents(1, kArrival));

    synth.reset();
    EXPECT_EQ(m_pOut->OpenByName(name), kMidiBadDeviceId);
    CAlsaReceiver taker("orvtest-taker");
    synth = std::make_unique<CAlsaReceiver>("orvtest-synth");
    ASSERT_NE(synth->Client(), client);
    // By its name, and by a name that carries the numbers of another day.
    for (const std::string& asked : {name, name + " " + std::to_string(client) + ":0"}) {
        synth->Log().Clear();
        ASSERT_EQ(m_pOut->OpenByName(asked), kMidiOk) << asked;
        EXPECT_EQ(m_pOut->ShortMsg(0x00000CCC), kMidiOk);
        m_pOut->Close();
        EXPECT_TRUE(m_pOut->Flush()) << m_pOut->GetErrorText(kMidiError);
        ASSERT_TRUE(synth->Log().WaitForEvents(1, kArrival)) << asked;
        EXPECT_EQ(HexBytes(synth->Log().Events()[0].bytes), "CC 0C");
    }
    EXPECT_EQ(taker.Log().Count(), 0u);
}

// A program that stops reading: the output waits for room in its input, then
// says the receiver stopped; what was handed over arrives once it reads,
// and nothing was lost on the way.
TEST_F(AlsaOutputTest, ReceiverThatStopsReadingIsToldNotFlooded)
{
    CAlsaReceiver stuck("orvtest-stuck", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION, 0us, 20);
    ASSERT_TRUE(stuck.IsRunning()) << stuck.Error();
    stuck.SetReading(false);
    ASSERT_EQ(m_pOut->OpenByName(stuck.PortName()), kMidiOk);
    std::size_t accepted = 0;
    int result = kMidiOk;
    for (uint32_t i = 0; i < 100 && result == kMidiOk; ++i) {
        result = m_pOut->ShortMsg(0x00400090u | ((i & 0x7F) << 8));
        if (result == kMidiOk) ++accepted;
    }
    EXPECT_EQ(result, kMidiError);
    EXPECT_NE(m_pOut->GetErrorText(result).find("stopped reading"), std::string::npos) << m_pOut->GetErrorText(result);
    EXPECT_GT(accepted, 0u);
    EXPECT_LT(accepted, 100u);
    m_pOut->Close();
    stuck.SetReading(true);
    ASSERT_TRUE(stuck.Log().WaitForEvents(accepted, kArrival)) << stuck.Log().Count() << " of " << accepted;
    EXPECT_EQ(stuck.Overflows(), 0u);
}

// A receiver that joins the Midi Through port while paced messages wait on
// the queue, with an input too small for them: the kernel refuses them
// there, and Flush says so with their number instead of "all left".
TEST_F(AlsaOutputTest, MessagesRefusedOnTheWayMakeFlushFail)
{
    CAlsaReceiver late("orvtest-late", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION, 0us, 10);
    ASSERT_TRUE(late.IsRunning()) << late.Error();
    late.SetReading(false);
    m_pOut->SetPacing(MidiPacing::Cable);
    ASSERT_EQ(m_pOut->OpenByName("Midi Through:Midi Through Port-0"), kMidiOk);
    // Five messages of about a second each on a cable: the last four are
    // still on the queue when the receiver joins.
    for (uint8_t i = 0; i < 5; ++i) ASSERT_EQ(SendLong(SysEx(3000, i)), kMidiOk);
    ASSERT_TRUE(late.ListenTo(14, 0)) << late.Error();
    m_pOut->Close();
    std::size_t notLeft = 0;
    EXPECT_FALSE(m_pOut->Flush(&notLeft));
    EXPECT_GE(notLeft, 1u);
    EXPECT_LE(notLeft, 5u);
    EXPECT_NE(m_pOut->GetErrorText(kMidiError).find("refused"), std::string::npos) << m_pOut->GetErrorText(kMidiError);
    // Told once: the next flush has nothing new to tell.
    EXPECT_TRUE(m_pOut->Flush());
}

// A connection from the output's port made with aconnect stays: it is not
// the output's own, so changing ports leaves it alone.
TEST_F(AlsaOutputTest, ConnectionMadeWithAconnectIsKept)
{
    CAlsaReceiver synth("orvtest-synth");
    CAlsaReceiver other("orvtest-other");
    CAlsaReceiver third("orvtest-third");
    ASSERT_TRUE(synth.IsRunning() && other.IsRunning() && third.IsRunning());
    ASSERT_EQ(m_pOut->OpenByName(synth.PortName()), kMidiOk);
    m_pOut->Close();
    const std::string command = "aconnect 'OrvaneProg:0' 'orvtest-other:0'";
    if (std::system("command -v aconnect >/dev/null") != 0) {
        if (std::getenv("ORVTEST_ALSA_REQUIRED")) FAIL() << "aconnect is not installed (alsa-utils)";
        GTEST_SKIP() << "aconnect is not installed (alsa-utils)";
    }
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // To synth, to other (already connected by aconnect), to third.
    for (CAlsaReceiver* to : {&synth, &other, &third}) {
        ASSERT_EQ(m_pOut->OpenByName(to->PortName()), kMidiOk);
        EXPECT_EQ(m_pOut->ShortMsg(0x00000DCC), kMidiOk);
        m_pOut->Close();
        EXPECT_TRUE(m_pOut->Flush());
    }
    // other heard all three; synth and third only their own.
    EXPECT_TRUE(other.Log().WaitForEvents(3, kArrival)) << other.Log().Count();
    EXPECT_TRUE(synth.Log().WaitForEvents(1, kArrival));
    EXPECT_TRUE(third.Log().WaitForEvents(1, kArrival));
    EXPECT_EQ(synth.Log().Count(), 1u);
    EXPECT_EQ(third.Log().Count(), 1u);
}

// To a hardware-like port (the sequencer's type says so) the restore leaves
// no faster than the cable carries it, as it does to any port with
// cable pacing: the last message cannot arrive before the bytes ahead of
// it have had their time on the cable.
TEST_F(AlsaOutputTest, RestoreToAHardwarePortTakesTheCablesTime)
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    std::size_t ahead = 0;
    for (std::size_t i = 0; i + 1 < messages.size(); ++i) ahead += messages[i].size();
    CVirmidiCable cable;
    ASSERT_TRUE(cable.IsRunning()) << cable.Error();
    CAlsaReceiver synth("orvtest-synth");
    ASSERT_TRUE(synth.IsRunning()) << synth.Error();
    const int64_t tick = QueueTickUs();

    struct Case {
        std::string port;
        CAlsaEventLog* log;
        MidiPacing pacing;
    };
    for (const Case& c : {Case{cable.PortName(), &cable.Log(), MidiPacing::Auto},
                          Case{synth.PortName(), &synth.Log(), MidiPacing::Cable}}) {
        m_pOut->SetPacing(c.pacing);
        const int64_t start = MonotonicUs();
        for (const MidiMessage& m : messages) {
            ASSERT_EQ(m_pOut->OpenByName(c.port), kMidiOk);
            EXPECT_EQ(m[0] == 0xF0 ? SendLong(m) : m_pOut->ShortMsg(m[0] | m[1] << 8 | (m.size() > 2 ? m[2] << 16 : 0)),
                      kMidiOk);
            m_pOut->Close();
        }
        EXPECT_TRUE(m_pOut->Flush()) << m_pOut->GetErrorText(kMidiError);
        ASSERT_TRUE(c.log->WaitForEvents(messages.size(), kArrival)) << c.port << ": " << c.log->Count();
        const std::vector<CAlsaEvent> events = c.log->Events();
        // Never faster than the cable, but for the queue's tick: the
        // kernel hands on scheduled events at its timer's ticks.
        EXPECT_GE(events.back().timeUs - start, int64_t(ahead) * 320 - tick) << c.port << ", tick " << tick << " us";
        std::vector<MidiMessage> got;
        for (const CAlsaEvent& e : events) got.push_back(e.bytes);
        EXPECT_EQ(got, messages) << c.port;
    }
}

}  // namespace
}  // namespace orv::test
