// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <alsa/asoundlib.h>

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::test {

// What a receiver of the tests got: each message whole (a system-exclusive
// message that came in pieces joined), with the time it was read.
struct CAlsaEvent {
    std::vector<uint8_t> bytes;
    int64_t timeUs;  // CLOCK_MONOTONIC
};

// The events a receiver keeps, safe to read from any thread while its own
// thread adds to them.
class CAlsaEventLog {
public:
    // One message as the sequencer handed it over (a piece of system
    // exclusive joins the one before until F7).
    void Add(const uint8_t* bytes, std::size_t length);
    // Bytes as a cable carries them (running status included).
    void AddStream(const uint8_t* bytes, std::size_t length);
    std::vector<CAlsaEvent> Events() const;
    std::vector<uint8_t> Bytes() const;
    std::size_t Count() const;
    void Clear();
    // True once at least n messages have arrived; false after the timeout.
    bool WaitForEvents(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<CAlsaEvent> m_events;
    std::vector<uint8_t> m_partial;  // a message still coming
    uint8_t m_nRunning = 0;          // the cable's running status
};

int64_t MonotonicUs();

// True when this kernel has an ALSA sequencer; otherwise why not.
bool HaveSequencer(std::string& why);

// How finely the kernel hands on queued events: its queues' timer tick
// (1/HZ of the system timer when no high-resolution timer is loaded), at
// least the 1 ms the sequencer asks of a finer timer. A scheduled event
// leaves at a tick, so a train of them may bunch up by one tick.
int64_t QueueTickUs();

// The first snd-virmidi card: its number and its sequencer port's name as
// the program lists it; false when there is none.
bool FindVirmidi(int& card, std::string& portName);

// A sequencer client of its own with one writable port that records every
// event sent to it, as a program listening on the sequencer does. portType
// is the sequencer's port type (a program's port by default). A positive
// readDelay makes it a slow reader: it waits that long after each event, so
// that its input pool fills when a sender does not wait for it; inputPool,
// when not 0, sets that pool's size in events.
class CAlsaReceiver {
public:
    explicit CAlsaReceiver(const std::string& clientName,
                           unsigned portType = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION,
                           std::chrono::microseconds readDelay = std::chrono::microseconds(0),
                           unsigned inputPool = 0);
    ~CAlsaReceiver();
    CAlsaReceiver(const CAlsaReceiver&) = delete;
    CAlsaReceiver& operator=(const CAlsaReceiver&) = delete;

    bool IsRunning() const { return m_pSeq != nullptr; }
    const std::string& Error() const { return m_strError; }
    int Client() const { return m_nClient; }
    // The port's name as the program lists it (client:port, no numbers:
    // the tests give each receiver a name of its own).
    std::string PortName() const;
    // Times the sequencer told this client that its input had overflowed.
    unsigned Overflows() const { return m_nOverflows; }
    CAlsaEventLog& Log() { return m_log; }
    // Connects the port at client:port to this one, as aseqdump -p does.
    bool ListenTo(int client, int port);
    // A receiver that stops reading lets its input pool fill; reading again
    // takes what waited there.
    void SetReading(bool reading);

private:
    void Run();
    void WaitUntilReading();

    std::mutex m_readMutex;
    std::condition_variable m_readChanged;
    bool m_bReading = true;
    bool m_bStopping = false;
    snd_seq_t* m_pSeq = nullptr;
    int m_nClient = -1;
    int m_nPort = -1;
    std::string m_strName;
    std::string m_strError;
    std::chrono::microseconds m_readDelay;
    int m_stopPipe[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<unsigned> m_nOverflows{0};
    CAlsaEventLog m_log;
};

// The raw MIDI side of a snd-virmidi card: what a device on its cable would
// get. The sequencer lists the card's port as a hardware-like port.
class CVirmidiCable {
public:
    CVirmidiCable();
    ~CVirmidiCable();
    CVirmidiCable(const CVirmidiCable&) = delete;
    CVirmidiCable& operator=(const CVirmidiCable&) = delete;

    bool IsRunning() const { return m_pIn != nullptr; }
    const std::string& Error() const { return m_strError; }
    // The card's sequencer port, as the program lists it.
    const std::string& PortName() const { return m_strPortName; }
    CAlsaEventLog& Log() { return m_log; }

private:
    void Run();

    snd_rawmidi_t* m_pIn = nullptr;
    std::string m_strPortName;
    std::string m_strError;
    int m_stopPipe[2] = {-1, -1};
    std::thread m_thread;
    CAlsaEventLog m_log;
};

}  // namespace orv::test
