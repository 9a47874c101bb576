// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiOutputBase.h"

#include "MidiLog.h"

#include <chrono>
#include <thread>

namespace orv {

// Guards the way from a caller's message to a system's Send: the open and prepared flags are
// checked first, then LoggedSend sends, counts and logs. Short messages are unpacked and sent at
// once, while long ones go through PrepareHeader, LongMsg and UnprepareHeader in that order on an
// open port. Closing clears the prepared flag, so a buffer never carries over to the next port.
void CMidiOutputBase::SetOpen(bool open)
{
    m_bOpen = open;
    if (!open) m_bPrepared = false;
}

int CMidiOutputBase::Fail(int result, const std::string& text)
{
    if (result == kMidiError) m_strLastError = text;
    return result;
}

int CMidiOutputBase::ShortMsg(uint32_t packed)
{
    if (!m_bOpen) return kMidiInvalHandle;
    const ShortMessageBytes message = UnpackShortMessage(packed);
    // Length 0 means the value unpacked to no message, so it is refused before Send could get an
    // empty one.
    if (message.length == 0) return Fail(kMidiError, kNoShortMessageText);
    return LoggedSend(message.data, message.length);
}

int CMidiOutputBase::PrepareHeader(const uint8_t* data, std::size_t length)
{
    if (!m_bOpen) return kMidiInvalHandle;
    if (!data || length == 0) return Fail(kMidiError, kEmptyBufferText);
    m_header.assign(data, data + length);
    m_bPrepared = true;
    return kMidiOk;
}

int CMidiOutputBase::LongMsg()
{
    // Sending leaves the flag set, so the same buffer can go out again until UnprepareHeader or
    // closing clears it.
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    return LoggedSend(m_header.data(), m_header.size());
}

int CMidiOutputBase::LoggedSend(const uint8_t* bytes, std::size_t length)
{
    const int result = Send(bytes, length);
    if (result == kMidiOk) ++m_nSent;
    if (result == kMidiOk)
        qCDebug(MidiLog, "send %s", LogBytes(bytes, length).c_str());
    else
        qCInfo(MidiLog, "send %s failed: %s", LogBytes(bytes, length).c_str(), GetErrorText(result).c_str());
    return result;
}

MidiDelivery CMidiOutputBase::Delivery()
{
    MidiDelivery d;
    d.sent = d.settled = m_nSent;
    return d;
}

int CMidiOutputBase::UnprepareHeader()
{
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    m_bPrepared = false;
    return kMidiOk;
}

std::string CMidiOutputBase::GetErrorText(int result) { return MidiResultText(result, m_strLastError); }

void CMidiOutputBase::Sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace orv
