// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace orv {

// An output that keeps every call, for tests. It lists the devices it is
// given and can be told to fail: an open, a device name, a long message (with
// its code), or a buffer that stays in use for a number of unprepare calls.
// It keeps its own long-message states, so that a test can make the buffer
// stay held (kMidiStillPlaying), which no real output does.
//
// Threading: every operation and every look at the events on the test's
// thread; only the change handler is locked, so that Announce may run it
// from another thread, as a MIDI system would.
class CRecordingMidiOutput final : public CMidiOutput {
public:
    enum class Kind { Open, Close, Short, Long, Wait };
    struct Event {
        Kind kind;
        unsigned device = 0;             // Open
        std::vector<uint8_t> bytes;      // Short (its 2 or 3 bytes) and Long
        unsigned milliseconds = 0;       // Wait
        std::string name;                // Open: the device's name (not compared)
        bool operator==(const Event& other) const;
    };

    explicit CRecordingMidiOutput(std::vector<std::string> devices = {"Test Port"});

    // The listing from now on, as ports that come and go change it; the
    // change handler hears of it only through Announce.
    void SetDevices(std::vector<std::string> devices) { m_devices = std::move(devices); }
    const std::vector<std::string>& Devices() const { return m_devices; }
    // Runs the change handler on the calling thread, as the MIDI system would.
    void Announce();
    bool HasChangeHandler();
    // What the next Poll answers; it then goes back to false.
    bool pollChanged = false;

    // What the next calls do.
    std::set<unsigned> failOpen;              // devices whose open fails
    std::set<unsigned> failName;              // devices whose name cannot be read
    int failLongCode = kMidiOk;               // result of every LongMsg
    std::map<int, std::string> errorTexts;    // GetErrorText answers
    unsigned stillPlayingRetries = 0;         // unprepare answers 65 this often per message

    std::vector<Event> events;
    // Every pacing it was told, in order (not an event: it sends nothing).
    std::vector<MidiPacing> pacings;

    // Only the messages (Short and Long), each as its bytes.
    std::vector<std::vector<uint8_t>> Messages() const;
    // Every event as text ("open 0", "close", "90 30 7F", "F0 41 ...", "wait 200"),
    // which makes failures in tests readable.
    std::vector<std::string> Log() const;
    void Clear() { events.clear(); }
    bool IsOpen() const { return m_open; }
    unsigned UnprepareCalls() const { return m_unprepareCalls; }

    unsigned GetNumDevs() override;
    int GetDevName(unsigned device, std::string& name) override;
    int Open(unsigned device) override;
    int OpenByName(const std::string& name) override;
    int ShortMsg(uint32_t packed) override;
    int PrepareHeader(const uint8_t* data, std::size_t length) override;
    int LongMsg() override;
    int UnprepareHeader() override;
    std::string GetErrorText(int result) override;
    void Close() override;
    void Sleep(unsigned milliseconds) override;
    void SetChangeHandler(std::function<void()> handler) override;
    bool Poll() override;
    void SetPacing(MidiPacing pacing) override { pacings.push_back(pacing); }

private:
    std::mutex m_handlerMutex;
    std::function<void()> m_handler;
    std::vector<std::string> m_devices;
    bool m_open = false;
    bool m_prepared = false;
    std::vector<uint8_t> m_header;
    unsigned m_retriesLeft = 0;
    unsigned m_unprepareCalls = 0;
};

// "F0 41 10" for {0xF0, 0x41, 0x10}.
std::string HexBytes(const std::vector<uint8_t>& bytes);

}  // namespace orv
