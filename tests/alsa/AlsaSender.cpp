// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaSender.h"

#include "AlsaReceiver.h"

namespace orv::test {

// Success leaves an open client with one port. After a failure m_pSeq is null, which IsRunning
// reports, and Error() has the reason.
CAlsaSender::CAlsaSender(const std::string& clientName)
{
    // Blocking: each Send waits until the kernel has taken the event.
    const int result = snd_seq_open(&m_pSeq, "hw", SND_SEQ_OPEN_OUTPUT, 0);
    if (result < 0) {
        m_pSeq = nullptr;
        m_strError = std::string("no sequencer: ") + snd_strerror(result);
        return;
    }
    snd_seq_set_client_name(m_pSeq, clientName.c_str());
    m_nClient = snd_seq_client_id(m_pSeq);
    // These capabilities let other clients read from the port and subscribe to it, as
    // CAlsaReceiver::ListenTo does.
    m_nPort = snd_seq_create_simple_port(m_pSeq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                         SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (m_nPort < 0) {
        m_strError = std::string("no port: ") + snd_strerror(m_nPort);
        snd_seq_close(m_pSeq);
        m_pSeq = nullptr;
    }
}

CAlsaSender::~CAlsaSender()
{
    if (m_pSeq) snd_seq_close(m_pSeq);
}

// Asks the sequencer for the names instead of keeping them; empty when the client is not open or
// the query fails.
std::string CAlsaSender::PortName() const
{
    if (!m_pSeq) return {};
    snd_seq_client_info_t* cinfo;
    snd_seq_port_info_t* pinfo;
    snd_seq_client_info_alloca(&cinfo);
    snd_seq_port_info_alloca(&pinfo);
    if (snd_seq_get_client_info(m_pSeq, cinfo) < 0 || snd_seq_get_port_info(m_pSeq, m_nPort, pinfo) < 0) return {};
    return std::string(snd_seq_client_info_get_name(cinfo)) + ":" + snd_seq_port_info_get_name(pinfo);
}

// The other Send methods all end here. It works on its own copy of the event and overwrites
// source, destination and queue, so callers fill in only type and data.
bool CAlsaSender::Send(snd_seq_event_t event)
{
    snd_seq_ev_set_source(&event, m_nPort);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    // Bypasses the library's output buffer, so no drain is needed afterwards.
    const int result = snd_seq_event_output_direct(m_pSeq, &event);
    if (result < 0) m_strError = std::string("not sent: ") + snd_strerror(result);
    return result >= 0;
}

bool CAlsaSender::SendSysex(const std::vector<uint8_t>& piece)
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // The event only points at the bytes of piece, which is enough because Send hands them over
    // before it returns. The cast is there because ALSA's pointer is not const.
    snd_seq_ev_set_sysex(&event, static_cast<unsigned>(piece.size()), const_cast<uint8_t*>(piece.data()));
    return Send(event);
}

bool CAlsaSender::SendSimple(snd_seq_event_type_t type)
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    event.type = type;
    snd_seq_ev_set_fixed(&event);
    return Send(event);
}

// Channels count from 0, so MIDI channel 10 is 9 here. Receivers take a velocity of 0 as a note
// off.
bool CAlsaSender::SendNoteOn(int channel, int key, int velocity)
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_seq_ev_set_noteon(&event, channel, key, velocity);
    return Send(event);
}

CVirmidiWriter::CVirmidiWriter()
{
    int card = -1;
    if (!FindVirmidi(card, m_strPortName)) {
        m_strError = "no snd-virmidi card (modprobe snd-virmidi)";
        return;
    }
    const std::string device = "hw:" + std::to_string(card) + ",0";
    // Opens the output side only, in blocking mode, so a write waits for room in the buffer.
    const int result = snd_rawmidi_open(nullptr, &m_pOut, device.c_str(), 0);
    if (result < 0) {
        m_pOut = nullptr;
        m_strError = device + " cannot be opened for writing: " + snd_strerror(result);
    }
}

CVirmidiWriter::~CVirmidiWriter()
{
    if (m_pOut) snd_rawmidi_close(m_pOut);
}

bool CVirmidiWriter::Write(const std::vector<uint8_t>& bytes)
{
    const ssize_t n = snd_rawmidi_write(m_pOut, bytes.data(), bytes.size());
    // A short write counts as a failure too. It has no error code of its own, so it is reported as
    // an I/O error: 3 of 6 bytes taken gives -EIO.
    if (n != static_cast<ssize_t>(bytes.size())) {
        m_strError = std::string("not written: ") + snd_strerror(n < 0 ? int(n) : -EIO);
        return false;
    }
    // Waits until the buffered bytes have gone out, so they have left the buffer when Write
    // returns true.
    snd_rawmidi_drain(m_pOut);
    return true;
}

}  // namespace orv::test
