// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace orv::test {

// A JACK client with one MIDI input port that keeps every event it receives:
// its bytes (a system-exclusive message whole, as one event) and its time.
// Connects to the server that JACK_DEFAULT_SERVER names (see CJackServer).
// The client is named clientName-PID, so that tests running at the same time
// do not collide (see CJackServer). Safe to read from any thread while events
// arrive.
class CJackReceiver {
public:
    struct Event {
        std::vector<uint8_t> bytes;
        int64_t timeUs;   // when the event plays, on the clock of NowUs()
        uint32_t frame;   // the frame at which it plays (wraps)
    };

    // portFlags are added to JackPortIsInput: JackPortIsPhysical makes the
    // port look like a bridge's port to MIDI hardware.
    explicit CJackReceiver(const std::string& clientName = "orvtest-receiver",
                           const std::string& portName = "in", unsigned long portFlags = 0);
    ~CJackReceiver();
    CJackReceiver(const CJackReceiver&) = delete;
    CJackReceiver& operator=(const CJackReceiver&) = delete;

    bool IsRunning() const { return m_pPort != nullptr; }
    // Closes the client, as a receiver that quits; what it received stays readable.
    void Close();
    const std::string& Error() const { return m_strError; }
    // The port's full name, "client:port", as MIDI outputs list it.
    const std::string& PortName() const { return m_strPortName; }

    std::vector<Event> Events() const;
    // Every byte received, in order.
    std::vector<uint8_t> Bytes() const;
    std::size_t ByteCount() const;
    void Clear();

    // True once at least n bytes (events) have arrived; false after the timeout.
    bool WaitForBytes(std::size_t n, std::chrono::milliseconds timeout) const;
    bool WaitForEvents(std::size_t n, std::chrono::milliseconds timeout) const;
    // True once n events have arrived and the server has run `cycles` more
    // of this client's cycles: what a sender wrote with them has had its
    // cycle to arrive (an asynchronous server hands it on one cycle late),
    // so an extra message shows in Events(). False if n did not arrive.
    bool WaitForEventsThenCycles(std::size_t n, std::chrono::milliseconds timeout, unsigned cycles = 3) const;
    // True once the server has run n more of this client's cycles.
    bool WaitForCycles(unsigned n, std::chrono::milliseconds timeout) const;

    // From now on the receiver sleeps `late` in every nth of its cycles (0:
    // never), as a receiver that misses its cycle does.
    void SetLateEvery(unsigned n, std::chrono::microseconds late);
    // Removes the connection from source to this receiver's port, as a
    // patchbay does; true when JACK removed it.
    bool Disconnect(const std::string& source);
    // Connects source to target, as a patchbay does; true when it stands.
    bool Connect(const std::string& source, const std::string& target);

    // JACK's clock in microseconds (jack_get_time), the clock of Event::timeUs.
    static int64_t NowUs();
    // The server's sample rate and period, as this client sees them.
    unsigned SampleRate() const;
    unsigned PeriodFrames() const;

private:
    static int OnProcess(jack_nframes_t frames, void* self);

    jack_client_t* m_pClient = nullptr;
    jack_port_t* m_pPort = nullptr;
    std::string m_strPortName;
    std::string m_strError;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Event> m_events;
    std::size_t m_nBytes = 0;
    uint64_t m_nCycles = 0;
    std::atomic<unsigned> m_nLateEvery{0};
    std::atomic<int64_t> m_nLateUs{0};
    uint64_t m_nCyclesLate = 0;  // the process callback's own
};

}  // namespace orv::test
