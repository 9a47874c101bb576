// SPDX-License-Identifier: GPL-3.0-or-later
// The program's input on a real ALSA sequencer, in process: pieces of
// system exclusive from a sender put back together, real-time messages on
// their own, two senders told apart, a sender that quits and comes back
// listened to again, an input that overflows, and a device's bytes through
// a snd-virmidi card. Without a sequencer in the kernel every case is
// skipped with the reason; scripts/test-alsa.sh runs them in a guest.

#include "AlsaReceiver.h"
#include "AlsaSender.h"
#include "MidiInput.h"
#include "MidiOutputFactory.h"
#include "RecordingMidiOutput.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace orv::test {
namespace {

constexpr int64_t kArrivalUs = 20000000;

using Bytes = std::vector<uint8_t>;

// A GS data set (reverb macro), a module's identity reply.
const Bytes kDataSet{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x04, 0x0B, 0xF7};
const Bytes kIdentityReply{0xF0, 0x7E, 0x10, 0x06, 0x02, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0xF7};

std::vector<Bytes> Cut(const Bytes& bytes, std::vector<std::size_t> at)
{
    std::vector<Bytes> pieces;
    std::size_t from = 0;
    at.push_back(bytes.size());
    for (std::size_t to : at) {
        pieces.emplace_back(bytes.begin() + long(from), bytes.begin() + long(to));
        from = to;
    }
    return pieces;
}

class AlsaInputTest : public ::testing::Test {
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
        m_pIn = m_pOut->Input();
        ASSERT_NE(m_pIn, nullptr);
        ASSERT_GE(m_pIn->ReadyDescriptor(), 0);
    }

    // Reads, waiting on the input's descriptor, until at least n messages
    // have come (or the bound has passed).
    std::vector<MidiInMessage> ReadUntil(std::size_t n)
    {
        std::vector<MidiInMessage> got;
        const int64_t end = MonotonicUs() + kArrivalUs;
        for (;;) {
            for (MidiInMessage& m : m_pIn->Read()) got.push_back(std::move(m));
            const int64_t left = end - MonotonicUs();
            if (got.size() >= n || left <= 0) return got;
            pollfd fd{m_pIn->ReadyDescriptor(), POLLIN, 0};
            poll(&fd, 1, int(left / 1000) + 1);
        }
    }
    // Hands the output's announcements on, as the window does, until the
    // input listens to this port again (or the bound has passed).
    bool WaitUntilListening(const std::string& port)
    {
        std::vector<pollfd> fds;
        for (int fd : m_pOut->ChangeDescriptors()) fds.push_back({fd, POLLIN, 0});
        const int64_t end = MonotonicUs() + kArrivalUs;
        while (MonotonicUs() < end) {
            m_pOut->Poll();
            if (m_pIn->IsListening(port)) return true;
            poll(fds.data(), fds.size(), 500);
        }
        return false;
    }
    std::vector<std::string> Sources()
    {
        std::vector<std::string> names;
        const unsigned n = m_pIn->GetNumSources();
        for (unsigned s = 0; s < n; ++s) {
            std::string name;
            if (m_pIn->GetSourceName(s, name) == kMidiOk) names.push_back(name);
        }
        return names;
    }
    static std::string Told(const std::vector<MidiInMessage>& messages)
    {
        std::string text;
        for (const MidiInMessage& m : messages) text += "\n  " + m.port + ": " + HexBytes(m.bytes);
        return text;
    }

    std::unique_ptr<CMidiOutput> m_pOut;
    CMidiInput* m_pIn = nullptr;
};

// A module's identity reply whole, then a data set in three pieces with
// clock and active sensing between them: the real-time ones come as their
// own, the data set as one message, each told with the sender's name.
TEST_F(AlsaInputTest, PiecesFromASenderComeBackWhole)
{
    CAlsaSender module("orvtest-module");
    ASSERT_TRUE(module.IsRunning()) << module.Error();
    const std::string name = module.PortName();
    const std::vector<std::string> sources = Sources();
    EXPECT_NE(std::find(sources.begin(), sources.end(), name), sources.end()) << name;
    // The program's own ports are neither sources nor devices.
    for (const std::string& s : sources) EXPECT_NE(s.rfind("OrvaneProg", 0), 0u) << s;
    for (unsigned d = 0; d < m_pOut->GetNumDevs(); ++d) {
        std::string device;
        ASSERT_EQ(m_pOut->GetDevName(d, device), kMidiOk);
        EXPECT_NE(device.rfind("OrvaneProg", 0), 0u) << device;
    }

    ASSERT_EQ(m_pIn->Listen({name}), kMidiOk);
    EXPECT_TRUE(m_pIn->IsListening(name));
    ASSERT_TRUE(module.SendSysex(kIdentityReply)) << module.Error();
    const std::vector<Bytes> pieces = Cut(kDataSet, {3, 7});
    ASSERT_TRUE(module.SendSysex(pieces[0]));
    ASSERT_TRUE(module.SendSimple(SND_SEQ_EVENT_CLOCK));
    ASSERT_TRUE(module.SendSysex(pieces[1]));
    ASSERT_TRUE(module.SendSimple(SND_SEQ_EVENT_SENSING));
    ASSERT_TRUE(module.SendSysex(pieces[2]));

    const std::vector<MidiInMessage> got = ReadUntil(4);
    ASSERT_EQ(got.size(), 4u) << Told(got);
    EXPECT_EQ(got[0].bytes, kIdentityReply);
    EXPECT_EQ(HexBytes(got[1].bytes), "F8");
    EXPECT_EQ(HexBytes(got[2].bytes), "FE");
    EXPECT_EQ(got[3].bytes, kDataSet);
    for (const MidiInMessage& m : got) EXPECT_EQ(m.port, name);
    EXPECT_EQ(m_pIn->DroppedMessages(), 0u);
    EXPECT_TRUE(m_pIn->Read().empty());
}

// Two senders listened to at once, their pieces in turns: each message is
// whole and told with its own sender. Listening to one alone afterwards
// stops the other's.
TEST_F(AlsaInputTest, TwoSendersAreToldApart)
{
    CAlsaSender first("orvtest-first");
    CAlsaSender second("orvtest-second");
    ASSERT_TRUE(first.IsRunning() && second.IsRunning()) << first.Error() << second.Error();
    ASSERT_EQ(m_pIn->Listen({first.PortName(), second.PortName()}), kMidiOk);
    const std::vector<Bytes> a = Cut(kDataSet, {4, 8});
    const std::vector<Bytes> b = Cut(kIdentityReply, {2, 9});
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(first.SendSysex(a[i]));
        ASSERT_TRUE(second.SendSysex(b[i]));
    }
    std::vector<MidiInMessage> got = ReadUntil(2);
    ASSERT_EQ(got.size(), 2u) << Told(got);
    EXPECT_EQ(got[0].bytes, kDataSet);
    EXPECT_EQ(got[0].port, first.PortName());
    EXPECT_EQ(got[1].bytes, kIdentityReply);
    EXPECT_EQ(got[1].port, second.PortName());

    ASSERT_EQ(m_pIn->Listen({second.PortName()}), kMidiOk);
    EXPECT_FALSE(m_pIn->IsListening(first.PortName()));
    EXPECT_TRUE(m_pIn->IsListening(second.PortName()));
    ASSERT_TRUE(first.SendNoteOn(0, 60, 1));
    ASSERT_TRUE(second.SendNoteOn(1, 61, 2));
    got = ReadUntil(1);
    ASSERT_EQ(got.size(), 1u) << Told(got);
    EXPECT_EQ(HexBytes(got[0].bytes), "91 3D 02");
    EXPECT_EQ(got[0].port, second.PortName());
    EXPECT_EQ(m_pIn->DroppedMessages(), 0u);
}

// A sender that quits is no longer listened to; back under its name (and
// another client number), it is listened to again once the announcements
// are handed on, and what it sends is told with the same name. A port
// chosen before it exists is listened to once it comes.
TEST_F(AlsaInputTest, SenderThatComesBackIsListenedToAgain)
{
    auto module = std::make_unique<CAlsaSender>("orvtest-module");
    ASSERT_TRUE(module->IsRunning()) << module->Error();
    const std::string name = module->PortName();
    const int client = module->Client();
    const std::string later = "orvtest-later:out";
    EXPECT_EQ(m_pIn->Listen({name, later}), kMidiBadDeviceId);
    ASSERT_TRUE(m_pIn->IsListening(name));
    EXPECT_FALSE(m_pIn->IsListening(later));

    module.reset();
    EXPECT_FALSE(m_pIn->IsListening(name));
    CAlsaSender taker("orvtest-taker");
    module = std::make_unique<CAlsaSender>("orvtest-module");
    ASSERT_NE(module->Client(), client);
    CAlsaSender newcomer("orvtest-later");
    ASSERT_EQ(newcomer.PortName(), later);
    ASSERT_TRUE(WaitUntilListening(name));
    ASSERT_TRUE(WaitUntilListening(later));
    EXPECT_FALSE(m_pIn->IsListening(taker.PortName()));

    ASSERT_TRUE(taker.SendSysex(kIdentityReply));
    ASSERT_TRUE(module->SendSysex(kDataSet));
    ASSERT_TRUE(newcomer.SendSimple(SND_SEQ_EVENT_START));
    const std::vector<MidiInMessage> got = ReadUntil(2);
    ASSERT_EQ(got.size(), 2u) << Told(got);
    EXPECT_EQ(got[0].bytes, kDataSet);
    EXPECT_EQ(got[0].port, name);
    EXPECT_EQ(HexBytes(got[1].bytes), "FA");
    EXPECT_EQ(got[1].port, later);
}

// An owner that reads too late: the sequencer throws events away, the
// input counts the loss, and what comes after arrives whole.
TEST_F(AlsaInputTest, OverflowIsCountedAndTheInputGoesOn)
{
    CAlsaSender flood("orvtest-flood");
    ASSERT_TRUE(flood.IsRunning()) << flood.Error();
    ASSERT_EQ(m_pIn->Listen({flood.PortName()}), kMidiOk);
    // More events than the input's pool holds; the ones without room fail
    // at the sender.
    for (int i = 0; i < 3000; ++i) flood.SendNoteOn(0, i & 0x7F, 1);
    (void)m_pIn->Read();
    EXPECT_GE(m_pIn->DroppedMessages(), 1u);
    ASSERT_TRUE(flood.SendSysex(kDataSet)) << flood.Error();
    const std::vector<MidiInMessage> got = ReadUntil(1);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().bytes, kDataSet) << Told(got);
}

// A device's bytes on a snd-virmidi card's cable, running status and a
// clock inside a long system exclusive message included: the card's port
// hands them on as events in pieces of its own, and they come back as the
// messages that were on the cable.
TEST_F(AlsaInputTest, BytesOfACableComeBackAsTheirMessages)
{
    CVirmidiWriter cable;
    ASSERT_TRUE(cable.IsRunning()) << cable.Error();
    ASSERT_EQ(m_pIn->Listen({cable.PortName()}), kMidiOk) << cable.PortName();
    Bytes dump(1000, 0x2A);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    Bytes bytes = kIdentityReply;
    for (uint8_t b : {0x90, 0x3C, 0x40, 0x3E, 0x40}) bytes.push_back(b);
    bytes.insert(bytes.end(), dump.begin(), dump.begin() + 600);
    bytes.push_back(0xF8);
    bytes.insert(bytes.end(), dump.begin() + 600, dump.end());
    ASSERT_TRUE(cable.Write(bytes)) << cable.Error();

    const std::vector<MidiInMessage> got = ReadUntil(5);
    ASSERT_EQ(got.size(), 5u) << Told(got);
    EXPECT_EQ(got[0].bytes, kIdentityReply);
    EXPECT_EQ(HexBytes(got[1].bytes), "90 3C 40");
    EXPECT_EQ(HexBytes(got[2].bytes), "90 3E 40");
    EXPECT_EQ(HexBytes(got[3].bytes), "F8");
    EXPECT_TRUE(got[4].bytes == dump) << got[4].bytes.size();
    for (const MidiInMessage& m : got) EXPECT_EQ(m.port, cable.PortName());
    EXPECT_EQ(m_pIn->DroppedMessages(), 0u);
}

}  // namespace
}  // namespace orv::test
