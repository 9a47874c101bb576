// SPDX-License-Identifier: GPL-3.0-or-later
#include "IdentitySearch.h"

#include "MidiOutput.h"

#include <algorithm>
#include <cstdio>

namespace orv {

// Formats identity replies as text and walks a list of output ports, one timed turn each.
// RunIdentitySearch sends the request on the current port and calls Sent, which sets the turn's
// end; Take then credits replies to that port until Advance or Skip moves to the next. The port
// index and the optional turn end are the shared state: a reply is recorded only while both name a
// running turn.
std::string DeviceIdOfReply(uint8_t deviceByte)
{
    if (deviceByte <= 0x1F) return std::to_string(deviceByte + 1);
    return HexBytes(&deviceByte, 1);
}

std::string HexBytes(const uint8_t* bytes, std::size_t count)
{
    std::string text;
    // Two hex digits and the terminating null need three of these bytes.
    char digits[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(bytes[i]));
        if (i) text += ' ';
        text += digits;
    }
    return text;
}

std::string FoundDeviceLine(const FoundDevice& d)
{
    const DeviceIdentity& id = d.identity;
    std::string line = d.outputPort + '\t' + d.inputPort + '\t' + DeviceIdOfReply(id.deviceByte) + '\t' +
                       HexBytes(id.manufacturer.data(), id.manufacturer.size()) + '\t' +
                       HexBytes(id.family.data(), id.family.size()) + '\t' + HexBytes(id.model.data(), id.model.size()) +
                       '\t' + HexBytes(id.version.data(), id.version.size());
    // A byte above 1F, such as 7F, has no number from 1 to 32 to suggest, so the line ends at the
    // version.
    if (id.IsGs() && id.deviceByte <= 0x1F) line += "\tUse device ID " + DeviceIdOfReply(id.deviceByte);
    return line;
}

CIdentitySearch::CIdentitySearch(std::vector<std::string> outputs, std::chrono::milliseconds margin)
    : m_outputs(std::move(outputs)), m_margin(margin)
{
}

const std::string* CIdentitySearch::Current() const { return Done() ? nullptr : &m_outputs[m_nNext]; }

std::chrono::milliseconds CIdentitySearch::Turn() const
{
    // The cast truncates 7360 microseconds to 7 ms; the added millisecond keeps the turn from
    // falling short of the cable time. With the default margin a turn is 208 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(kCableTime) + std::chrono::milliseconds(1) + m_margin;
}

void CIdentitySearch::Sent(Clock::time_point now)
{
    if (Done()) return;
    ++m_nAsked;
    m_turnEnd = now + Turn();
}

bool CIdentitySearch::Take(const MidiInMessage& message)
{
    const std::optional<DeviceIdentity> id = ParseIdentityReply(message.bytes.data(), message.bytes.size());
    if (!id) return false;
    // A reply outside a turn answers no request of this search.
    if (Done() || !m_turnEnd) return true;
    // The turn stays open after a reply, so several devices behind one port are each recorded.
    m_found.push_back({m_outputs[m_nNext], message.port, *id});
    return true;
}

bool CIdentitySearch::Advance(Clock::time_point now)
{
    if (Done() || !m_turnEnd || now < *m_turnEnd) return false;
    Skip();
    return true;
}

void CIdentitySearch::Skip()
{
    if (Done()) return;
    ++m_nNext;
    // Without an end time, Take records nothing until Sent starts the next port's turn.
    m_turnEnd.reset();
}

void RunIdentitySearch(CMidiOutput& output, CMidiInput& input, CIdentitySearch& search,
                       const std::function<bool()>& cancelled)
{
    using Clock = CIdentitySearch::Clock;
    const std::vector<uint8_t> request = BuildIdentityRequest();
    while (const std::string* port = search.Current()) {
        if (cancelled && cancelled()) return;
        // What came before this turn answers no request of it.
        for (const MidiInMessage& m : input.Read()) search.Take(m);
        if (output.OpenByName(*port) != kMidiOk) {
            search.Skip();
            continue;
        }
        if (output.PrepareHeader(request.data(), request.size()) != kMidiOk) {
            output.Close();
            search.Skip();
            continue;
        }
        const bool sent = output.LongMsg() == kMidiOk;
        output.UnprepareHeader();
        // Each request in an open of its own, as every send of the program.
        output.Close();
        // The turn counts from the send; the margin covers a paced output.
        if (!sent) {
            search.Skip();
            continue;
        }
        search.Sent(Clock::now());
        for (;;) {
            // Reading before Advance credits replies already queued at the deadline to this port,
            // not the next.
            for (const MidiInMessage& m : input.Read()) search.Take(m);
            const Clock::time_point now = Clock::now();
            if (search.Advance(now)) break;
            if (cancelled && cancelled()) return;
            // The end time is set here: Sent stored it, and Advance clears it only when returning
            // true, which leaves the loop.
            WaitForInput(input, *search.TurnEnd());
        }
    }
}

}  // namespace orv
