// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiMessageAssembler.h"

namespace orv {
// Turns a byte stream into whole MIDI messages, keeping its state between calls of Feed so that a
// message may span pieces. A status byte starts the message and fixes how many data bytes are due;
// the last of them sends it to the sink through Emit. What is broken off goes through Drop, which
// counts it instead.
std::size_t MidiDataBytes(uint8_t status)
{
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 1;
    case 0xF0: break;
    default: return 2;
    }
    switch (status) {
    case 0xF1:
    case 0xF3: return 1;
    case 0xF2: return 2;
    default: return 0;  // F6, and the undefined F4 and F5
    }
}

CMidiMessageAssembler::CMidiMessageAssembler(MessageSink sink) : m_sink(std::move(sink)) {}

void CMidiMessageAssembler::Emit()
{
    // The pointer leads into m_message, which is cleared next, so a sink must copy what it keeps.
    m_sink(m_message.data(), m_message.size());
    m_message.clear();
}

void CMidiMessageAssembler::Drop()
{
    if (m_bTooLong)
        ++m_nTooLong;
    else
        ++m_nIncomplete;
    m_message.clear();
    m_bSysex = m_bTooLong = false;
}

void CMidiMessageAssembler::Reset()
{
    // An overlong system exclusive has an empty m_message, so the flag is tested too.
    if (m_bSysex || !m_message.empty()) Drop();
    m_bSysex = m_bTooLong = m_bStray = false;
    m_running = 0;
    m_nNeed = 0;
}

void CMidiMessageAssembler::Feed(const uint8_t* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const uint8_t b = bytes[i];
        // Touches no state: 90 3C F8 40 gives F8, then 90 3C 40.
        if (b >= 0xF8) {
            m_sink(&b, 1);
            continue;
        }
        if (b >= 0x80) {
            m_bStray = false;
            if (m_bSysex && b == 0xF7) {
                if (m_bTooLong) {
                    Drop();
                } else {
                    m_message.push_back(b);
                    Emit();
                    m_bSysex = false;
                }
                continue;
            }
            // Any other status ends what was being gathered unfinished.
            if (m_bSysex || !m_message.empty()) Drop();
            m_bSysex = false;
            if (b == 0xF7) {
                // Counted apart from a message it cuts off: 90 3C F7 adds two.
                ++m_nIncomplete;
                m_running = 0;
                continue;
            }
            m_message.assign(1, b);
            if (b == 0xF0) {
                m_bSysex = true;
                m_running = 0;
                continue;
            }
            // Running status: 90 3C 40 3E 40 gives 90 3C 40 and 90 3E 40. System common messages
            // end it.
            m_running = b < 0xF0 ? b : 0;
            m_nNeed = MidiDataBytes(b);
            if (m_nNeed == 0) Emit();
            continue;
        }
        if (m_bSysex) {
            if (m_bTooLong) continue;
            // Leaves room for the F7: at most 65535 bytes are held before it, so a whole message
            // can reach exactly kMaxMessage.
            if (m_message.size() + 1 >= kMaxMessage) {
                // Kept no further; counted when it ends.
                m_bTooLong = true;
                m_message.clear();
                m_message.shrink_to_fit();
                continue;
            }
            m_message.push_back(b);
            continue;
        }
        if (m_message.empty()) {
            if (m_running == 0) {
                // A run of stray bytes counts once, until the next status byte or Reset.
                if (!m_bStray) ++m_nIncomplete;
                m_bStray = true;
                continue;
            }
            m_message.assign(1, m_running);
            m_nNeed = MidiDataBytes(m_running);
        }
        m_message.push_back(b);
        if (--m_nNeed == 0) Emit();
    }
}

}  // namespace orv
