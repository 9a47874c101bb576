// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input's part of one JACK client (CJackMidiOutput::Session holds one):
// its MIDI input ports, the ring from the process callback to the owner,
// which source each port hears, and the connector thread that registers
// ports and makes and removes the input's connections. Private to the
// device library.
//
// Real-time rules: Process runs on JACK's real-time thread and touches only
// the ring, the atomics, the cycle semaphore and the wake descriptor. The
// link callbacks run on JACK's notification thread and take linkMutex. The
// connector calls libjack holding no lock that a callback takes.

#include "SpscRing.h"

#include <jack/jack.h>

#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orv {

// Input ports of one client at most: "in", "in-2" ... "in-16".
constexpr unsigned kInputPorts = 16;
// Incoming events on their way to the owner (a GS bulk dump at a cable's
// pace is far less than this in a period).
constexpr std::size_t kInputRingBytes = 131072;

// Each incoming event in the ring: the input port it came in on, and which
// of that port's connection states it came under (epoch), then its bytes.
struct InputRecordHeader {
    uint32_t slot;
    uint32_t epoch;
};

// An eventfd that the process callback writes once in a cycle that took
// events and the owner watches (poll, a socket notifier). Shared by the
// input and its sessions: a session closing on a thread of its own may
// still run a cycle after the input has gone.
class CWakeDescriptor {
public:
    CWakeDescriptor();
    ~CWakeDescriptor();
    CWakeDescriptor(const CWakeDescriptor&) = delete;
    CWakeDescriptor& operator=(const CWakeDescriptor&) = delete;

    int Fd() const { return m_fd; }
    // Real-time safe: one non-blocking write.
    void Wake() noexcept;
    // Makes it unreadable again.
    void Drain() noexcept;

private:
    int m_fd = -1;
};

// A semaphore the process callback posts at the end of each cycle while
// the connector waits for cycles.
class CInputCycleSignal {
public:
    CInputCycleSignal() { m_bValid = ::sem_init(&m_sem, 0, 0) == 0; }
    ~CInputCycleSignal()
    {
        if (m_bValid) ::sem_destroy(&m_sem);
    }
    CInputCycleSignal(const CInputCycleSignal&) = delete;
    CInputCycleSignal& operator=(const CInputCycleSignal&) = delete;
    void Post() noexcept
    {
        if (m_bValid) ::sem_post(&m_sem);
    }
    void Wait(std::chrono::microseconds timeout);

private:
    sem_t m_sem;
    bool m_bValid = false;
};

struct CJackInputSession {
    // Set by the opener before the client is activated.
    jack_client_t* client = nullptr;
    std::string clientPrefix;  // "client:", the start of our own ports' names
    std::shared_ptr<CWakeDescriptor> wake;
    const std::atomic<bool>* dead = nullptr;          // the session's: the server stopped
    const std::atomic<uint32_t>* bufferFrames = nullptr;
    const std::atomic<uint32_t>* sampleRate = nullptr;
    // The session's: requests to the server go one at a time.
    std::mutex* requests = nullptr;

    // The process callback's: the registered ports (slot 0 is "in", kept
    // for the session's life), the epoch of each one's connections, the
    // ring and what it could not take.
    std::atomic<jack_port_t*> ports[kInputPorts] = {};
    std::atomic<uint32_t> epochs[kInputPorts] = {};
    CSpscRing ring{kInputRingBytes};
    std::atomic<uint64_t> ringFull{0};
    std::atomic<uint64_t> tooLarge{0};
    std::atomic<uint64_t> cycles{0};
    std::atomic<bool> waiting{false};
    CInputCycleSignal cycleSignal;

    // Process callback: copies every event of every port into the ring.
    void Process(jack_nframes_t frames) noexcept;

    // Notification thread: a connection to one of our ports came or went;
    // false when ours is none of the input's ports.
    bool OnConnect(jack_port_t* ours, const std::string& source, bool connected);
    // Notification thread: a port came or went; the connector looks again.
    void OnPortRegistration(const std::string& name, bool registered);
    // Any thread: the connector looks at the choice and the graph again.
    void Kick();

    // The owner's: the name messages of this port and epoch are told with
    // (the sole source connected then, else empty).
    std::string NameOf(uint32_t slot, uint32_t epoch);
    // Whether source is connected to one of our ports and two of our cycles
    // have run since: the graph of the cycles from now on carries it.
    bool IsListening(const std::string& source);
    // Hands the connector the ports to listen to, slot by slot, under a
    // serial number; starts it the first time.
    void SetChoice(const std::vector<std::string>& choice, uint64_t serial);
    // Waits until the connector has made what the choice of this serial
    // asked for as far as it could, at most timeout; false when it has not.
    bool WaitApplied(uint64_t serial, std::chrono::milliseconds timeout);
    // Stops the connector (before the client closes).
    void StopConnector();

    ~CJackInputSession() { StopConnector(); }

    std::chrono::microseconds Period() const;

private:
    struct Link {
        std::string source;
        uint64_t cycle;  // our cycle count when it was announced
    };
    // With linkMutex held: slot's connections changed; a new epoch and its name.
    void NewEpochLocked(unsigned slot);
    void Run();
    // One pass of the connector over every slot; true when every port of
    // the choice is connected.
    bool Reconcile(const std::vector<std::string>& choice);
    bool LinkedTo(unsigned slot, const std::string& source);
    // Runs a request to the server, one at a time with the session's others.
    template <typename Call>
    auto Request(Call call)
    {
        std::unique_lock<std::mutex> lock;
        if (requests) lock = std::unique_lock<std::mutex>(*requests);
        return call();
    }
    // Waits until done() or n more cycles, giving up when the server stalls
    // or stops.
    template <typename Done>
    bool WaitCycles(uint64_t n, Done done);

    std::mutex linkMutex;
    std::vector<Link> links[kInputPorts];
    std::deque<std::pair<uint32_t, std::string>> names[kInputPorts];  // recent epochs' names

    std::mutex jobMutex;
    std::condition_variable jobChanged;
    std::condition_variable jobApplied;
    std::vector<std::string> choice;
    uint64_t choiceSerial = 0;
    uint64_t appliedSerial = 0;
    bool bKicked = false;
    bool bStop = false;
    std::atomic<bool> stopping{false};  // bStop, for the connector's waits
    std::thread connector;

    // The connector's own: the connection it made to each slot's port.
    std::string own[kInputPorts];
};

}  // namespace orv
