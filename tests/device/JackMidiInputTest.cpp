// SPDX-License-Identifier: GPL-3.0-or-later
// The JACK input end to end: a private server, the program's output and its
// input in one client, and the tests' GS module answering through its own
// ports. One server serves the whole run; without jackd every test is
// skipped with the reason.

#include "GsModule.h"
#include "JackOutput.h"
#include "JackServer.h"
#include "MidiInput.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orv {
namespace {

using namespace std::chrono_literals;
using test::CGsModuleModel;
using test::CJackGsModule;
using test::CJackServer;
using test::MidiBytes;

// Generous: answers come within a few periods.
constexpr auto kBound = 10s;

const MidiBytes kIdentityRequest{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

MidiBytes IdentityReply(uint8_t dev)
{
    return {0xF0, 0x7E, dev, 0x06, 0x02, 0x41, 0x42, 0x00, 0x0E, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7};
}

class CJackEnvironment : public ::testing::Environment {
public:
    void SetUp() override { server = std::make_unique<CJackServer>(); }
    void TearDown() override { server.reset(); }
    std::unique_ptr<CJackServer> server;
};

CJackEnvironment* g_jack = nullptr;

// A JACK client with one MIDI output port that writes the events it is
// given, a few in each cycle: a source that is not a GS module.
class CJackSender {
public:
    CJackSender()
    {
        m_pClient = jack_client_open(("orvtest-sender-" + std::to_string(::getpid())).c_str(), JackNoStartServer,
                                     nullptr);
        if (!m_pClient) return;
        jack_set_process_callback(m_pClient, &CJackSender::OnProcess, this);
        m_pOut = jack_port_register(m_pClient, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!m_pOut || jack_activate(m_pClient) != 0) m_pOut = nullptr;
    }
    ~CJackSender()
    {
        if (m_pClient) jack_client_close(m_pClient);
    }
    bool IsRunning() const { return m_pOut != nullptr; }
    std::string PortName() const { return m_pOut ? jack_port_name(m_pOut) : ""; }
    void Send(const std::vector<MidiBytes>& events)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.insert(m_pending.end(), events.begin(), events.end());
    }

private:
    static int OnProcess(jack_nframes_t frames, void* self)
    {
        auto* c = static_cast<CJackSender*>(self);
        void* out = jack_port_get_buffer(c->m_pOut, frames);
        jack_midi_clear_buffer(out);
        std::lock_guard<std::mutex> lock(c->m_mutex);
        for (int n = 0; n < 8 && !c->m_pending.empty(); ++n) {
            const MidiBytes& e = c->m_pending.front();
            if (jack_midi_event_write(out, 0, e.data(), e.size()) != 0) break;
            c->m_pending.pop_front();
        }
        return 0;
    }
    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_pOut = nullptr;
    std::mutex m_mutex;
    std::deque<MidiBytes> m_pending;
};

class CJackMidiInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!g_jack->server->IsRunning()) GTEST_SKIP() << g_jack->server->Error();
        m_pOut = test::CreateJackOutput();
        ASSERT_TRUE(m_pOut);
        ASSERT_NE(m_pOut->Input(), nullptr);
        ASSERT_GE(In().ReadyDescriptor(), 0);
    }
    void TearDown() override { m_pOut.reset(); }

    CMidiInput& In() { return *m_pOut->Input(); }

    std::unique_ptr<CJackGsModule> Module(uint8_t dev, const std::string& name = "orvtest-module",
                                          std::size_t split = 0)
    {
        CJackGsModule::Options options;
        options.model.deviceByte = dev;
        options.nSplitBytes = split;
        auto module = std::make_unique<CJackGsModule>(options, name);
        EXPECT_TRUE(module->IsRunning()) << module->Error();
        return module;
    }

    // Waits until done() holds, woken by the input's descriptor, driving the
    // output's retries; false after kBound.
    bool WaitFor(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + kBound;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            pollfd fd{In().ReadyDescriptor(), POLLIN, 0};
            ::poll(&fd, 1, 20);
            m_pOut->Poll();
        }
        return true;
    }

    // Reads until at least n messages have come; what came after kBound.
    std::vector<MidiInMessage> ReadMessages(std::size_t n)
    {
        WaitFor([&] {
            for (MidiInMessage& m : In().Read()) m_read.push_back(std::move(m));
            return m_read.size() >= n;
        });
        return std::exchange(m_read, {});
    }

    // A system exclusive message through the output to port, and the flush.
    void SendTo(const std::string& port, const MidiBytes& message)
    {
        ASSERT_EQ(m_pOut->OpenByName(port), kMidiOk);
        EXPECT_EQ(m_pOut->PrepareHeader(message.data(), message.size()), kMidiOk);
        EXPECT_EQ(m_pOut->LongMsg(), kMidiOk);
        m_pOut->UnprepareHeader();
        m_pOut->Close();
        EXPECT_TRUE(m_pOut->Flush()) << m_pOut->GetErrorText(kMidiError);
    }

    // The module's answer to an identity request, read through the input.
    void ExpectIdentity(CJackGsModule& module, uint8_t dev)
    {
        ASSERT_TRUE(WaitFor([&] { return In().IsListening(module.OutPortName()); }))
            << "not listening to " << module.OutPortName();
        SendTo(module.InPortName(), kIdentityRequest);
        const std::vector<MidiInMessage> got = ReadMessages(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].bytes, IdentityReply(dev));
        EXPECT_EQ(got[0].port, module.OutPortName());
    }

    bool Listed(const std::string& port)
    {
        const unsigned count = In().GetNumSources();
        for (unsigned i = 0; i < count; ++i) {
            std::string name;
            if (In().GetSourceName(i, name) == kMidiOk && name == port) return true;
        }
        return false;
    }

    std::unique_ptr<CJackMidiOutput> m_pOut;
    std::vector<MidiInMessage> m_read;
};

TEST_F(CJackMidiInputTest, ReadsTheIdentityReplyOfEachDeviceByte)
{
    for (const uint8_t dev : {uint8_t(0x00), uint8_t(0x10), uint8_t(0x1F)}) {
        SCOPED_TRACE(int(dev));
        auto module = Module(dev);
        ASSERT_TRUE(module->IsRunning());
        EXPECT_TRUE(Listed(module->OutPortName()));
        EXPECT_FALSE(Listed(m_pOut->OwnPortName())) << "our own port is no source";
        EXPECT_EQ(In().Listen({module->OutPortName()}), kMidiOk);
        EXPECT_TRUE(In().IsListening(module->OutPortName())) << "a caller that may wait finds it connected";
        ExpectIdentity(*module, dev);
        EXPECT_EQ(In().DroppedMessages(), 0u);
    }
}

TEST_F(CJackMidiInputTest, PutsAnAnswerInPiecesBackTogetherAndPassesTheRealTimeBytesOn)
{
    auto module = Module(0x10, "orvtest-module", 4);
    ASSERT_TRUE(module->IsRunning());
    ASSERT_EQ(In().Listen({module->OutPortName()}), kMidiOk);
    ASSERT_TRUE(WaitFor([&] { return In().IsListening(module->OutPortName()); }));
    SendTo(module->InPortName(), CGsModuleModel::DataRequest(0x10, 0x40, 0x01, 0x33, 3));
    // 13 bytes in four pieces, a clock, an active sensing and a clock between them.
    const std::vector<MidiInMessage> got = ReadMessages(4);
    std::vector<MidiBytes> bytes;
    for (const MidiInMessage& m : got) {
        bytes.push_back(m.bytes);
        EXPECT_EQ(m.port, module->OutPortName());
    }
    EXPECT_EQ(bytes, (std::vector<MidiBytes>{{0xF8}, {0xFE}, {0xF8}, CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x33, {64, 64, 0})}));
    EXPECT_EQ(In().DroppedMessages(), 0u);
}

// The window's rule: Listen returns at once, IsListening tells when each
// connection stands, and each message comes with its own source; a source
// a patchbay connected stays when the input lets go of its own.
TEST_F(CJackMidiInputTest, TellsEachOfTwoSourcesApartAndLeavesAPatchbaysConnection)
{
    auto a = Module(0x10, "orvtest-module-a");
    auto b = Module(0x11, "orvtest-module-b");
    ASSERT_TRUE(a->IsRunning() && b->IsRunning());
    m_pOut->SetWaitForSystem(false);
    ASSERT_TRUE(WaitFor([&] { return !m_pOut->OwnPortName().empty(); }));
    ASSERT_EQ(In().Listen({a->OutPortName(), b->OutPortName()}), kMidiOk);
    ASSERT_TRUE(WaitFor([&] { return In().IsListening(a->OutPortName()) && In().IsListening(b->OutPortName()); }));
    SendTo(a->InPortName(), kIdentityRequest);
    SendTo(b->InPortName(), kIdentityRequest);
    std::vector<MidiInMessage> got = ReadMessages(2);
    ASSERT_EQ(got.size(), 2u);
    for (const MidiInMessage& m : got) {
        ASSERT_EQ(m.bytes.size(), IdentityReply(0).size());
        EXPECT_EQ(m.port, m.bytes[2] == 0x10 ? a->OutPortName() : b->OutPortName()) << int(m.bytes[2]);
    }
    EXPECT_NE(got[0].bytes, got[1].bytes);

    // A patchbay connects b to "in" as well; the input then listens to a
    // alone, then to none: its own connections go, the patchbay's stays,
    // and b's answers are told with b's name, its sole source.
    const std::string own = m_pOut->OwnPortName();
    const std::string in = own.substr(0, own.rfind(':')) + ":in";
    jack_client_t* patchbay = jack_client_open(("orvtest-patchbay-" + std::to_string(::getpid())).c_str(),
                                               JackNoStartServer, nullptr);
    ASSERT_NE(patchbay, nullptr);
    ASSERT_EQ(jack_connect(patchbay, b->OutPortName().c_str(), in.c_str()), 0);
    ASSERT_EQ(In().Listen({a->OutPortName()}), kMidiOk);
    ASSERT_EQ(In().Listen({}), kMidiOk);
    const std::string in2 = in + "-2";
    EXPECT_TRUE(WaitFor([&] {
        return !In().IsListening(a->OutPortName()) && !jack_port_by_name(patchbay, in2.c_str());
    })) << "in-2 is no longer needed";
    EXPECT_TRUE(In().IsListening(b->OutPortName()));
    SendTo(b->InPortName(), kIdentityRequest);
    got = ReadMessages(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, IdentityReply(0x11));
    EXPECT_EQ(got[0].port, b->OutPortName());
    jack_port_t* inPort = jack_port_by_name(patchbay, in.c_str());
    ASSERT_NE(inPort, nullptr);
    EXPECT_TRUE(jack_port_connected_to(inPort, b->OutPortName().c_str()));
    EXPECT_FALSE(jack_port_connected_to(inPort, a->OutPortName().c_str()));
    jack_client_close(patchbay);
}

TEST_F(CJackMidiInputTest, ASourceThatQuitsAndComesBackIsListenedToAgain)
{
    m_pOut->SetWaitForSystem(false);
    auto module = Module(0x10);
    ASSERT_TRUE(module->IsRunning());
    ASSERT_TRUE(WaitFor([&] { return !m_pOut->OwnPortName().empty(); }));
    const std::string name = module->OutPortName();
    ASSERT_EQ(In().Listen({name}), kMidiOk);
    ExpectIdentity(*module, 0x10);
    module.reset();
    ASSERT_TRUE(WaitFor([&] { return !In().IsListening(name); }));
    module = Module(0x10);
    ASSERT_EQ(module->OutPortName(), name);
    ExpectIdentity(*module, 0x10);
}

TEST_F(CJackMidiInputTest, TheChoiceOutlivesAServerRestart)
{
    auto module = Module(0x10);
    ASSERT_TRUE(module->IsRunning());
    const std::string name = module->OutPortName();
    ASSERT_EQ(In().Listen({name}), kMidiOk);
    ExpectIdentity(*module, 0x10);
    // The test's clients go before the server; the output's goes with it
    // and is closed before a new one opens (libjack disposes of every
    // client in the process once one opens after its server went away).
    module.reset();
    m_pOut->SetWaitForSystem(false);
    g_jack->server->StopWith(SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return m_pOut->OwnPortName().empty(); }));
    EXPECT_FALSE(In().IsListening(name));
    ASSERT_TRUE(g_jack->server->Restart()) << g_jack->server->Error();
    ASSERT_TRUE(WaitFor([&] { return !m_pOut->OwnPortName().empty(); }));
    module = Module(0x10);
    ASSERT_TRUE(module->IsRunning());
    ExpectIdentity(*module, 0x10);
}

TEST_F(CJackMidiInputTest, AMessageLongerThan64KiBIsDroppedAndCounted)
{
    CJackSender sender;
    ASSERT_TRUE(sender.IsRunning());
    ASSERT_EQ(In().Listen({sender.PortName()}), kMidiOk);
    ASSERT_TRUE(WaitFor([&] { return In().IsListening(sender.PortName()); }));
    // F0, 65 KiB of data in pieces, F7; then a program change that shows
    // everything before it has come.
    std::vector<MidiBytes> events{{0xF0}};
    for (int i = 0; i < 65; ++i) events.emplace_back(1024, uint8_t(0x11));
    events.push_back({0xF7});
    events.push_back({0xC0, 0x05});
    sender.Send(events);
    const std::vector<MidiInMessage> got = ReadMessages(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, (MidiBytes{0xC0, 0x05}));
    EXPECT_EQ(got[0].port, sender.PortName());
    EXPECT_EQ(In().DroppedMessages(), 1u);
    // 64 KiB with its F0 and F7 is whole.
    events = {{0xF0}};
    for (int i = 0; i < 63; ++i) events.emplace_back(1024, uint8_t(0x11));
    events.emplace_back(1022, uint8_t(0x11));
    events.push_back({0xF7});
    sender.Send(events);
    const std::vector<MidiInMessage> whole = ReadMessages(1);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].bytes.size(), 64u * 1024u);
    EXPECT_EQ(In().DroppedMessages(), 1u);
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
