// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DeviceAnswers.h"
#include "MidiInput.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// A device that answered the identity request: where the request went,
// where the answer came from, and what the device said of itself.
struct FoundDevice {
    std::string outputPort;
    std::string inputPort;
    DeviceIdentity identity;
};

// The device ID as a module shows it (1..32 for the bytes 00..1F), else the
// byte in hex ("7F").
std::string DeviceIdOfReply(uint8_t deviceByte);
// Bytes in hex, two digits each, separated by spaces: "00 20 29".
std::string HexBytes(const uint8_t* bytes, std::size_t count);
// One line a device, tab-separated: output, input, device ID, manufacturer,
// family, model, version; for a GS module's answer "Use device ID N" last.
std::string FoundDeviceLine(const FoundDevice& device);

// Finding devices by the MIDI identity request (F0 7E 7F 06 01 F7): the
// request goes to each output port in turn, and every identity reply that
// comes back on the listened inputs while that port's turn lasts is taken as
// an answer of the device behind it. A turn lasts the cable time of the
// request and of a reply plus a margin that a module's own answer time
// needs; a reply after its turn belongs to the next port's, which is why
// the ports are asked one after the other. The caller sends, listens and
// keeps time: this only says what to do next, so that a window can drive
// it from its event loop and a command from poll().
class CIdentitySearch {
public:
    using Clock = std::chrono::steady_clock;
    // A module's own time to answer, over the cable time: enough for a
    // slow module behind a bridge and a busy system's scheduling.
    static constexpr std::chrono::milliseconds kDefaultMargin{200};
    // The cable time of the request and of the longest reply (17 bytes), at
    // 320 microseconds a byte.
    static constexpr std::chrono::microseconds kCableTime{(6 + 17) * 320};

    CIdentitySearch(std::vector<std::string> outputs, std::chrono::milliseconds margin = kDefaultMargin);

    // The output port whose turn it is, or nothing once every one had its turn.
    const std::string* Current() const;
    // The request has left for Current() at `now`: its turn ends at now + turn.
    void Sent(Clock::time_point now);
    // A message from the input: an identity reply is taken while a turn lasts.
    // True when it was one.
    bool Take(const MidiInMessage& message);
    // The time the current turn ends; nothing before Sent.
    std::optional<Clock::time_point> TurnEnd() const { return m_turnEnd; }
    // Ends the current turn when `now` has reached its end; true when it did.
    bool Advance(Clock::time_point now);
    // Ends the current turn at once (its port could not be opened).
    void Skip();
    bool Done() const { return m_nNext >= m_outputs.size(); }

    const std::vector<FoundDevice>& Found() const { return m_found; }
    std::size_t PortsAsked() const { return m_nAsked; }
    std::chrono::milliseconds Turn() const;

private:
    std::vector<std::string> m_outputs;
    std::chrono::milliseconds m_margin;
    std::size_t m_nNext = 0;
    std::size_t m_nAsked = 0;
    std::optional<Clock::time_point> m_turnEnd;
    std::vector<FoundDevice> m_found;
};

}  // namespace orv

namespace orv {

class CMidiOutput;

// A whole search on the calling thread: each output of the search in turn
// is opened by name on output and sent the request; input, already
// listening where the answers come back, is read until the turn ends
// (poll() on its descriptor). A port that does not open is skipped;
// cancelled, asked between waits, ends the search early. Each request is
// sent in an open of its own.
void RunIdentitySearch(CMidiOutput& output, CMidiInput& input, CIdentitySearch& search,
                       const std::function<bool()>& cancelled = {});

}  // namespace orv
