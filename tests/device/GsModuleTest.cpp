// SPDX-License-Identifier: GPL-3.0-or-later
// The GS module of the tests answers as the GS documentation describes: its
// memory after data sets, macros and resets, its answers to data and
// identity requests, and each of the ways it can be told to misbehave; and
// the same through a private JACK server, a long answer in pieces with real
// time between them.

#include "GsModule.h"
#include "JackServer.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <condition_variable>
#include <mutex>

#include <unistd.h>

namespace orv::test {
namespace {

using Model = CGsModuleModel;

TEST(GsModuleModel, KeepsWhatADeviceKeeps)
{
    // One module goes through the whole test, so what an earlier message left in memory is what a
    // later check starts from.
    Model module(Model::Options{});
    EXPECT_EQ(module.Parameter(0x40, 0x01, 0x30), 4) << "Hall 2 after a reset";
    EXPECT_EQ(module.Parameter(0x40, 0x01, 0x3E), 19) << "Chorus 3's depth";
    // Block 10 belongs to part 10, so parts 1 to 9 are blocks 11 to 19 and the channel, counted
    // from 0, is one less than the part: block 11 holds 0 and block 1F holds 15.
    EXPECT_EQ(module.Parameter(0x40, 0x10, 0x02), 9) << "part 10 on channel 10";
    EXPECT_EQ(module.Parameter(0x40, 0x11, 0x02), 0);
    EXPECT_EQ(module.Parameter(0x40, 0x1F, 0x02), 15);

    // The order of the rows matters. The one for another device still expects the 22 that the row
    // before it wrote, macro Delay must replace the 13 left at 35 by the three-byte set, and the
    // GS reset must bring block 15 back from 10, off, to its channel 4.
    const struct {
        const char* what;
        MidiBytes message;
        uint8_t a, b, c;
        int expected;
    } cases[] = {
        {"reverb level", Model::DataSet(0x10, 0x40, 0x01, 0x33, {0x60}), 0x40, 0x01, 0x33, 0x60},
        {"for all", Model::DataSet(0x7F, 0x40, 0x01, 0x3A, {0x22}), 0x40, 0x01, 0x3A, 0x22},
        {"another device", Model::DataSet(0x11, 0x40, 0x01, 0x3A, {0x01}), 0x40, 0x01, 0x3A, 0x22},
        {"three in one", Model::DataSet(0x10, 0x40, 0x01, 0x33, {0x11, 0x12, 0x13}), 0x40, 0x01, 0x35, 0x13},
        {"a part off", Model::DataSet(0x10, 0x40, 0x15, 0x02, {0x10}), 0x40, 0x15, 0x02, 0x10},
        {"macro Delay", Model::DataSet(0x10, 0x40, 0x01, 0x30, {0x06}), 0x40, 0x01, 0x35, 40},
        {"macro Flanger", Model::DataSet(0x10, 0x40, 0x01, 0x38, {0x05}), 0x40, 0x01, 0x3B, 112},
        {"GS reset", Model::DataSet(0x10, 0x40, 0x00, 0x7F, {0x00}), 0x40, 0x15, 0x02, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A data set is taken without an answer, also when it is for another device.
        EXPECT_TRUE(module.Take(c.message).empty());
        EXPECT_EQ(module.Parameter(c.a, c.b, c.c), c.expected);
    }
    MidiBytes wrong = Model::DataSet(0x10, 0x40, 0x01, 0x33, {0x01});
    // With one data byte the checksum is at index 9. Flipping its lowest bit turns 0B into 0A,
    // still a data byte, so the message stays well formed. The 64 expected below is the value from
    // the GS reset; had the set been taken, it would be 1.
    wrong[9] ^= 1;
    module.Take(wrong);
    EXPECT_EQ(module.Parameter(0x40, 0x01, 0x33), 64) << "a wrong checksum is not taken";
}

TEST(GsModuleModel, AnswersRequestsAndCanMisbehave)
{
    const MidiBytes identity{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    // Three bytes from 33 on, which hold 64, 64 and 0 in a fresh module; the answers below are
    // compared with a data set of these values.
    const MidiBytes request = Model::DataRequest(0x10, 0x40, 0x01, 0x33, 3);
    Model::Options plain;
    Model module(plain);
    // The request goes to 7F, all devices, but the answer carries the module's own device byte,
    // 10.
    EXPECT_EQ(module.Take(identity),
              std::vector<MidiBytes>{MidiBytes({0xF0, 0x7E, 0x10, 0x06, 0x02, 0x41, 0x42, 0x00, 0x0E, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7})});
    EXPECT_EQ(module.Take(request), std::vector<MidiBytes>{Model::DataSet(0x10, 0x40, 0x01, 0x33, {64, 64, 0})});
    EXPECT_TRUE(module.Take(Model::DataRequest(0x10, 0x48, 0x00, 0x00, 1)).empty()) << "nothing kept there";
    EXPECT_TRUE(module.Take(Model::DataRequest(0x11, 0x40, 0x01, 0x33, 1)).empty()) << "another device's";

    // Each variant starts from a copy of the plain options and a fresh module, so one misbehaviour
    // is seen at a time.
    Model::Options silent = plain;
    silent.bSilent = true;
    EXPECT_TRUE(Model(silent).Take(identity).empty());
    Model::Options other = plain;
    other.nAnswerDeviceByte = 0x1F;
    // Index 2 is the device byte. The module still takes a request for 10 and only answers under
    // another number.
    EXPECT_EQ(Model(other).Take(request).front()[2], 0x1F);
    Model::Options wrong = plain;
    wrong.bWrongChecksum = true;
    EXPECT_NE(Model(wrong).Take(request).front(), Model::DataSet(0x10, 0x40, 0x01, 0x33, {64, 64, 0}));
    Model::Options noise = plain;
    noise.bNoise = true;
    const std::vector<MidiBytes> noisy = Model(noise).Take(request);
    // The true answer is the fourth of six messages, so a reader has to pass over three before it
    // and expect two after it.
    ASSERT_EQ(noisy.size(), 6u);
    EXPECT_EQ(noisy[3], Model::DataSet(0x10, 0x40, 0x01, 0x33, {64, 64, 0}));
    Model::Options id1 = plain;
    // The byte on the wire is one less than the ID shown to a user: 00 for ID 1, 10 for ID 17.
    id1.deviceByte = 0x00;
    EXPECT_EQ(Model(id1).Take(identity).front()[2], 0x00) << "ID 1";
}

// Writes messages to a port and keeps what comes back, one JACK client.
class CRawClient {
public:
    CRawClient()
    {
        // The process number keeps test runs side by side from asking for the same client name.
        // JackNoStartServer makes the call fail when no server runs instead of starting one; the
        // ports then stay null and Connect returns false.
        m_pClient = jack_client_open(("orvtest-raw-" + std::to_string(::getpid())).c_str(), JackNoStartServer, nullptr);
        if (!m_pClient) return;
        // The callback is set and both ports are registered before activation, because from then
        // on JACK may call OnProcess, which uses the ports without checking them.
        jack_set_process_callback(m_pClient, &CRawClient::OnProcess, this);
        m_pOut = jack_port_register(m_pClient, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        m_pIn = jack_port_register(m_pClient, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_activate(m_pClient);
    }
    ~CRawClient()
    {
        // Closing here ends the callbacks while the mutex and the vectors still exist; members are
        // destroyed only after this body.
        if (m_pClient) jack_client_close(m_pClient);
    }
    bool Connect(const std::string& moduleIn, const std::string& moduleOut)
    {
        // jack_connect takes the source first: this client's output feeds the module's input, then
        // the module's output feeds this input. The null test comes first, so no port name is
        // asked for without a client.
        return m_pClient && jack_connect(m_pClient, jack_port_name(m_pOut), moduleIn.c_str()) == 0 &&
               jack_connect(m_pClient, moduleOut.c_str(), jack_port_name(m_pIn)) == 0;
    }
    void Send(const MidiBytes& m)
    {
        // This only queues the message; the next process cycle writes it, so a caller must wait
        // before checking its effect.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_toSend.push_back(m);
    }
    // What came back once at least n events have; what there is after the timeout.
    std::vector<MidiBytes> WaitForGot(std::size_t n, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The count covers everything since the client was opened, as m_got is never emptied. The
        // result is copied while the lock is still held.
        m_changed.wait_for(lock, timeout, [&] { return m_got.size() >= n; });
        return m_got;
    }

private:
    static int OnProcess(jack_nframes_t frames, void* self)
    {
        // JACK takes a plain function pointer, so the object comes back through the argument given
        // at registration.
        auto* c = static_cast<CRawClient*>(self);
        void* out = jack_port_get_buffer(c->m_pOut, frames);
        void* in = jack_port_get_buffer(c->m_pIn, frames);
        // A MIDI output buffer has to be cleared in every cycle before anything is written, also
        // when there is nothing to send.
        jack_midi_clear_buffer(out);
        std::lock_guard<std::mutex> lock(c->m_mutex);
        // All events get frame 0; JACK wants times that do not go backwards, and equal ones keep
        // the order of the queue.
        for (const MidiBytes& m : c->m_toSend) jack_midi_event_write(out, 0, m.data(), m.size());
        c->m_toSend.clear();
        for (jack_nframes_t i = 0; i < jack_midi_get_event_count(in); ++i) {
            jack_midi_event_t e;
            // The event's buffer belongs to the port and is valid only in this cycle, so its bytes
            // are copied out.
            if (jack_midi_event_get(&e, in, i) == 0) c->m_got.emplace_back(e.buffer, e.buffer + e.size);
        }
        c->m_changed.notify_all();
        return 0;
    }
    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_pOut = nullptr;
    jack_port_t* m_pIn = nullptr;
    // Guards m_toSend and m_got, which the test's thread and JACK's process thread share.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<MidiBytes> m_toSend, m_got;
};

TEST(JackGsModule, AnswersThroughJackInPieces)
{
    // Declared first so that it outlives both clients: raw closes, then the module, then the
    // server stops. Without a server the test is skipped, not failed.
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << server.Error();
    CJackGsModule::Options options;
    options.nSplitBytes = 4;
    {
        CJackGsModule module(options);
        ASSERT_TRUE(module.IsRunning()) << module.Error();
        CRawClient raw;
        ASSERT_TRUE(raw.Connect(module.InPortName(), module.OutPortName()));
        // A data set in two events, a clock between them: taken whole.
        const MidiBytes set = Model::DataSet(0x10, 0x40, 0x01, 0x33, {0x55});
        // Five bytes, then the clock, then the other six.
        raw.Send(MidiBytes(set.begin(), set.begin() + 5));
        raw.Send({0xF8});
        raw.Send(MidiBytes(set.begin() + 5, set.end()));
        raw.Send(Model::DataRequest(0x10, 0x40, 0x01, 0x33, 1));
        // Four events were sent but three messages are awaited, since the two parts of the data
        // set count as one. The wait must come before reading the memory.
        ASSERT_TRUE(module.WaitForReceived(3, std::chrono::seconds(5)));
        EXPECT_EQ(module.Parameter(0x40, 0x01, 0x33), 0x55);
        const MidiBytes answer = Model::DataSet(0x10, 0x40, 0x01, 0x33, {0x55});
        const std::vector<MidiBytes> got = raw.WaitForGot(5, std::chrono::seconds(5));
        // 11 bytes in pieces of 4, real time between them.
        ASSERT_EQ(got.size(), 5u);
        // The pieces are bytes 0 to 3, 4 to 7 and 8 to 10, with F8 after the first and FE after
        // the second, which makes the five events.
        EXPECT_EQ(got[0], MidiBytes(answer.begin(), answer.begin() + 4));
        EXPECT_EQ(got[1], MidiBytes{0xF8});
        EXPECT_EQ(got[3], MidiBytes{0xFE});
        EXPECT_EQ(got[4], MidiBytes(answer.begin() + 8, answer.end()));
    }
}

}  // namespace
}  // namespace orv::test
