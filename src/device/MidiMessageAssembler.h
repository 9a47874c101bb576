// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace orv {

// The data bytes a message of this status byte carries: 2 or 1 for channel
// messages, 1 or 2 for the system common ones that have data, 0 for the
// rest (system exclusive's are open-ended and not counted here).
std::size_t MidiDataBytes(uint8_t status);

// Puts the bytes a MIDI input delivers, in whatever pieces it delivers them
// (JACK events, ALSA sequencer events, a cable's bytes), back into whole
// messages, as a receiver on a cable would:
// - a system exclusive message from F0 to F7, however many pieces it came
//   in; a real-time byte (F8..FF) inside it is taken out and passed on at
//   once, as a message of its own;
// - channel messages with their status byte, running status put back;
// - system common messages (F1..F6).
// What is no whole message is counted, never passed on: a system exclusive
// cut short by another status byte or by Reset, an F7 without its F0, data
// bytes without a status, and a system exclusive longer than kMaxMessage.
// Not thread-safe: one thread feeds it (the window thread, after the input's
// ring), and the callback runs on that thread.
class CMidiMessageAssembler {
public:
    static constexpr std::size_t kMaxMessage = 64 * 1024;

    using MessageSink = std::function<void(const uint8_t* bytes, std::size_t size)>;
    explicit CMidiMessageAssembler(MessageSink sink);

    void Feed(const uint8_t* bytes, std::size_t size);
    // Forgets a message begun (counted as incomplete) and the running
    // status: the input was closed or changed.
    void Reset();

    std::size_t Incomplete() const { return m_nIncomplete; }
    std::size_t TooLong() const { return m_nTooLong; }

private:
    void Emit();
    void Drop();

    MessageSink m_sink;
    std::vector<uint8_t> m_message;  // what is being gathered, its status first
    bool m_bSysex = false;
    bool m_bTooLong = false;  // the system exclusive being gathered passed kMaxMessage
    uint8_t m_running = 0;
    std::size_t m_nNeed = 0;  // data bytes a channel or common message still needs
    bool m_bStray = false;    // inside a run of data bytes without a status
    std::size_t m_nIncomplete = 0;
    std::size_t m_nTooLong = 0;
};

}  // namespace orv
