// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingMidiOutput.h"

#include <cstdio>

namespace orv {

// Acts as a MIDI output that appends successful opens, messages and closes, and requested waits,
// to one event list that tests can compare in order. Sending needs a successful Open first. A long
// message goes through PrepareHeader, LongMsg and UnprepareHeader, which share the copied bytes,
// the prepared flag and the retry count. Calls that fail add no event.
bool CRecordingMidiOutput::Event::operator==(const Event& other) const
{
    return kind == other.kind && device == other.device && bytes == other.bytes &&
           milliseconds == other.milliseconds;
}

CRecordingMidiOutput::CRecordingMidiOutput(std::vector<std::string> devices)
    : m_devices(std::move(devices))
{
}

std::vector<std::vector<uint8_t>> CRecordingMidiOutput::Messages() const
{
    std::vector<std::vector<uint8_t>> out;
    for (const Event& e : events)
        if (e.kind == Kind::Short || e.kind == Kind::Long) out.push_back(e.bytes);
    return out;
}

std::vector<std::string> CRecordingMidiOutput::Log() const
{
    std::vector<std::string> out;
    for (const Event& e : events) {
        switch (e.kind) {
        case Kind::Open: out.push_back("open " + std::to_string(e.device)); break;
        case Kind::Close: out.push_back("close"); break;
        case Kind::Short:
        case Kind::Long: out.push_back(HexBytes(e.bytes)); break;
        case Kind::Wait: out.push_back("wait " + std::to_string(e.milliseconds)); break;
        }
    }
    return out;
}

unsigned CRecordingMidiOutput::GetNumDevs() { return static_cast<unsigned>(m_devices.size()); }

int CRecordingMidiOutput::GetDevName(unsigned device, std::string& name)
{
    if (device >= m_devices.size()) return kMidiBadDeviceId;
    if (failName.count(device)) return kMidiError;
    name = m_devices[device];
    return kMidiOk;
}

int CRecordingMidiOutput::Open(unsigned device)
{
    if (device >= m_devices.size()) return kMidiBadDeviceId;
    if (failOpen.count(device)) return kMidiAllocated;
    // The name is stored with the event because SetDevices may later give this index to another
    // device.
    events.push_back({Kind::Open, device, {}, 0, m_devices[device]});
    m_open = true;
    return kMidiOk;
}

int CRecordingMidiOutput::OpenByName(const std::string& name)
{
    // With duplicate names the first one wins, and going through Open lets failOpen apply here
    // too.
    for (unsigned d = 0; d < m_devices.size(); ++d)
        if (m_devices[d] == name) return Open(d);
    return kMidiBadDeviceId;
}

void CRecordingMidiOutput::SetChangeHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_handler = std::move(handler);
}

bool CRecordingMidiOutput::HasChangeHandler()
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    return static_cast<bool>(m_handler);
}

void CRecordingMidiOutput::Announce()
{
    // The lock is held while the handler runs, so SetChangeHandler on another thread waits for it
    // to finish. The handler itself must not call SetChangeHandler or HasChangeHandler, since the
    // mutex is not recursive.
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    if (m_handler) m_handler();
}

bool CRecordingMidiOutput::Poll()
{
    const bool changed = pollChanged;
    pollChanged = false;
    return changed;
}

int CRecordingMidiOutput::ShortMsg(uint32_t packed)
{
    if (!m_open) return kMidiInvalHandle;
    std::vector<uint8_t> bytes;
    // The lowest byte goes out first: 0x7F3090 with a length of 3 becomes 90 30 7F.
    for (std::size_t i = 0; i < ShortMessageLength(packed); ++i)
        bytes.push_back(static_cast<uint8_t>(packed >> (8 * i)));
    events.push_back({Kind::Short, 0, bytes, 0, {}});
    return kMidiOk;
}

int CRecordingMidiOutput::PrepareHeader(const uint8_t* data, std::size_t length)
{
    if (!m_open) return kMidiInvalHandle;
    m_header.assign(data, data + length);
    m_prepared = true;
    // Reloaded for each message, so every long message is held for the same number of tries.
    m_retriesLeft = stillPlayingRetries;
    return kMidiOk;
}

int CRecordingMidiOutput::LongMsg()
{
    if (!m_open || !m_prepared) return kMidiInvalHandle;
    // A failed send leaves the header prepared, so the caller still has to unprepare it.
    if (failLongCode != kMidiOk) return failLongCode;
    events.push_back({Kind::Long, 0, m_header, 0, {}});
    return kMidiOk;
}

int CRecordingMidiOutput::UnprepareHeader()
{
    ++m_unprepareCalls;
    if (!m_prepared) return kMidiInvalHandle;
    // With stillPlayingRetries at 2, the first two calls answer kMidiStillPlaying and the third
    // releases the header.
    if (m_retriesLeft > 0) {
        --m_retriesLeft;
        return kMidiStillPlaying;
    }
    m_prepared = false;
    return kMidiOk;
}

std::string CRecordingMidiOutput::GetErrorText(int result)
{
    auto it = errorTexts.find(result);
    return it != errorTexts.end() ? it->second : "MIDI error " + std::to_string(result);
}

void CRecordingMidiOutput::Close()
{
    // Closing twice logs one close. The prepared flag is left alone, so a header can still be
    // unprepared afterwards.
    if (!m_open) return;
    m_open = false;
    events.push_back({Kind::Close, 0, {}, 0, {}});
}

void CRecordingMidiOutput::Sleep(unsigned milliseconds)
{
    // Returns at once; the wait is only logged, so tests spend no real time on it.
    events.push_back({Kind::Wait, 0, {}, milliseconds, {}});
}

std::string HexBytes(const std::vector<uint8_t>& bytes)
{
    std::string out;
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

}  // namespace orv
