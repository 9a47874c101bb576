// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaEventAssembly.h"

#include <alsa/asoundlib.h>

namespace orv {

CAlsaEventAssembly::CAlsaEventAssembly(NameOf nameOf) : m_nameOf(std::move(nameOf))
{
    if (snd_midi_event_new(0, &m_pDecoder) < 0) m_pDecoder = nullptr;
    // Each message with its status byte: every event may come from another
    // port, and the assembler puts running status back itself.
    if (m_pDecoder) snd_midi_event_no_status(m_pDecoder, 1);
}

CAlsaEventAssembly::~CAlsaEventAssembly()
{
    if (m_pDecoder) snd_midi_event_free(m_pDecoder);
}

std::vector<uint8_t> CAlsaEventAssembly::Decode(const snd_seq_event& event)
{
    if (event.type == SND_SEQ_EVENT_SYSEX) {
        // A piece of the sender's choosing: F0 only on the first, F7 only
        // on the last, real-time bytes anywhere.
        const auto* data = static_cast<const uint8_t*>(event.data.ext.ptr);
        if (!data) return {};
        return std::vector<uint8_t>(data, data + event.data.ext.len);
    }
    if (!m_pDecoder) return {};
    // Controller pairs (14-bit, NRPN, RPN) are the longest: four messages.
    uint8_t bytes[16];
    snd_midi_event_reset_decode(m_pDecoder);
    const long n = snd_midi_event_decode(m_pDecoder, bytes, sizeof bytes, &event);
    if (n <= 0) return {};
    return std::vector<uint8_t>(bytes, bytes + n);
}

void CAlsaEventAssembly::Add(const snd_seq_event& event, std::vector<MidiInMessage>& out)
{
    const std::vector<uint8_t> bytes = Decode(event);
    if (bytes.empty()) return;
    const int source = event.source.client << 8 | event.source.port;
    std::unique_ptr<CMidiMessageAssembler>& assembler = m_assemblers[source];
    if (!assembler) {
        assembler = std::make_unique<CMidiMessageAssembler>([this](const uint8_t* message, std::size_t size) {
            m_pOut->push_back({std::vector<uint8_t>(message, message + size), m_nameOf(m_nSource >> 8, m_nSource & 0xFF)});
        });
    }
    m_pOut = &out;
    m_nSource = source;
    assembler->Feed(bytes.data(), bytes.size());
    m_pOut = nullptr;
}

void CAlsaEventAssembly::Lost()
{
    ++m_nLost;
    // The overflow took pieces from the middle: what was begun must not be
    // finished by a later piece.
    for (auto& entry : m_assemblers) entry.second->Reset();
}

void CAlsaEventAssembly::Clear()
{
    for (const auto& entry : m_assemblers) m_nLost += entry.second->Incomplete() + entry.second->TooLong();
    m_assemblers.clear();
}

uint64_t CAlsaEventAssembly::Dropped() const
{
    uint64_t dropped = m_nLost;
    for (const auto& entry : m_assemblers) dropped += entry.second->Incomplete() + entry.second->TooLong();
    return dropped;
}

}  // namespace orv
