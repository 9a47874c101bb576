// SPDX-License-Identifier: GPL-3.0-or-later
#include "JackReceiver.h"

#include <jack/midiport.h>

#include <unistd.h>

#include <thread>

namespace orv::test {

// Collects MIDI from a JACK input port for test threads to read. The process callback runs on
// JACK's thread, copies the events out of the port's buffer, counts bytes and cycles under one
// mutex and then wakes the waiters. The readers copy under the same mutex, so their results stay
// valid while more arrives. Client, callback and port must be in place before activation; if a
// step fails, both pointers stay null, an error text is set, and the calls that need the client
// return false or 0.
CJackReceiver::CJackReceiver(const std::string& clientName, const std::string& portName, unsigned long portFlags)
{
    jack_status_t status{};
    const std::string name = clientName + "-" + std::to_string(::getpid());
    // With JackNoStartServer the open fails when no server runs; libjack could otherwise start one
    // of its own.
    m_pClient = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!m_pClient) {
        m_strError = "the receiver cannot connect to a JACK server (status " +
                     std::to_string(static_cast<int>(status)) + ")";
        return;
    }
    jack_set_process_callback(m_pClient, &CJackReceiver::OnProcess, this);
    // Set before activation, so the process callback always sees it.
    m_pPort = jack_port_register(m_pClient, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                 JackPortIsInput | portFlags, 0);
    if (!m_pPort || jack_activate(m_pClient) != 0) {
        m_strError = "the receiver cannot register and activate its MIDI port";
        // Closing the client takes its ports with it, so the port needs no unregistering of its
        // own.
        jack_client_close(m_pClient);
        m_pClient = nullptr;
        m_pPort = nullptr;
        return;
    }
    m_strPortName = jack_port_name(m_pPort);
}

CJackReceiver::~CJackReceiver() { Close(); }

// The nulled client makes a second call, such as the destructor's after a test has closed the
// receiver, do nothing.
void CJackReceiver::Close()
{
    if (m_pClient) jack_client_close(m_pClient);
    m_pClient = nullptr;
    m_pPort = nullptr;
}

int CJackReceiver::OnProcess(jack_nframes_t frames, void* self)
{
    auto* receiver = static_cast<CJackReceiver*>(self);
    // Before the buffer is read, as a receiver that is late for its cycle.
    const unsigned every = receiver->m_nLateEvery.load();
    // The counter starts at 0, so with every = 4 the remainders run 0, 1, 2, 3 and the fourth
    // cycle sleeps, then the eighth. It is not reset when the setting changes, so the first late
    // cycle can come sooner than n cycles on.
    if (every != 0 && receiver->m_nCyclesLate++ % every == every - 1)
        std::this_thread::sleep_for(std::chrono::microseconds(receiver->m_nLateUs.load()));
    void* buffer = jack_port_get_buffer(receiver->m_pPort, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    // An event's time is an offset into its cycle: a cycle that starts at frame 48000 and an
    // offset of 100 give frame 48100.
    const jack_nframes_t cycleStart = jack_last_frame_time(receiver->m_pClient);
    {
        // A lock in the process callback is fine here: the test server runs
        // without realtime scheduling.
        std::lock_guard<std::mutex> lock(receiver->m_mutex);
        ++receiver->m_nCycles;
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0) continue;
            const auto when = static_cast<int64_t>(
                jack_frames_to_time(receiver->m_pClient, cycleStart + event.time));
            // The event's buffer belongs to JACK and holds only for this cycle, hence the copy.
            receiver->m_events.push_back(
                {std::vector<uint8_t>(event.buffer, event.buffer + event.size), when, cycleStart + event.time});
            receiver->m_nBytes += event.size;
        }
    }
    // Notifies after a cycle without events too, since WaitForCycles waits for the cycle count
    // alone.
    receiver->m_changed.notify_all();
    return 0;
}

void CJackReceiver::SetLateEvery(unsigned n, std::chrono::microseconds late)
{
    // The duration goes first: the callback reads the count before it, so one that sees the new
    // count does not sleep for the old duration.
    m_nLateUs = late.count();
    m_nLateEvery = n;
}

bool CJackReceiver::Disconnect(const std::string& source)
{
    return m_pClient && jack_disconnect(m_pClient, source.c_str(), m_strPortName.c_str()) == 0;
}

bool CJackReceiver::Connect(const std::string& source, const std::string& target)
{
    return m_pClient && jack_connect(m_pClient, source.c_str(), target.c_str()) == 0;
}

std::vector<CJackReceiver::Event> CJackReceiver::Events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

std::vector<uint8_t> CJackReceiver::Bytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint8_t> out;
    out.reserve(m_nBytes);
    for (const Event& e : m_events) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

std::size_t CJackReceiver::ByteCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nBytes;
}

void CJackReceiver::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_nCycles is left alone, because a WaitForCycles under way compares it with a target taken
    // earlier.
    m_events.clear();
    m_nBytes = 0;
}

bool CJackReceiver::WaitForBytes(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count runs since the last Clear(), and the condition is tested before any sleep, so
    // bytes that are already there satisfy it at once.
    return m_changed.wait_for(lock, timeout, [&] { return m_nBytes >= n; });
}

bool CJackReceiver::WaitForEvents(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_events.size() >= n; });
}

bool CJackReceiver::WaitForCycles(unsigned n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The target is fixed under the lock: at 100 cycles and n = 3 the wait ends at 103.
    const uint64_t until = m_nCycles + n;
    return m_changed.wait_for(lock, timeout, [&] { return m_nCycles >= until; });
}

bool CJackReceiver::WaitForEventsThenCycles(std::size_t n, std::chrono::milliseconds timeout, unsigned cycles) const
{
    if (!WaitForEvents(n, timeout)) return false;
    // The result is dropped on purpose of the contract: the events did arrive, so the answer is
    // true even if the cycles take longer than these 2 s, which come on top of timeout.
    WaitForCycles(cycles, std::chrono::seconds(2));
    return true;
}

int64_t CJackReceiver::NowUs() { return static_cast<int64_t>(jack_get_time()); }

unsigned CJackReceiver::SampleRate() const { return m_pClient ? jack_get_sample_rate(m_pClient) : 0; }

unsigned CJackReceiver::PeriodFrames() const { return m_pClient ? jack_get_buffer_size(m_pClient) : 0; }

}  // namespace orv::test
