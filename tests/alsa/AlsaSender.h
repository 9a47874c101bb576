// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

// A sequencer client of its own with one readable port, as a module's
// driver or a program that sends MIDI has: what it sends goes to every port
// subscribed to it, at once.
class CAlsaSender {
public:
    explicit CAlsaSender(const std::string& clientName);
    ~CAlsaSender();
    CAlsaSender(const CAlsaSender&) = delete;
    CAlsaSender& operator=(const CAlsaSender&) = delete;

    bool IsRunning() const { return m_pSeq != nullptr; }
    const std::string& Error() const { return m_strError; }
    int Client() const { return m_nClient; }
    // The port's name as the program lists it (the tests give each sender
    // a name of its own).
    std::string PortName() const;

    // One event to the subscribers; false with the reason in Error().
    bool Send(snd_seq_event_t event);
    // One piece of system exclusive, as the sender chose to cut it.
    bool SendSysex(const std::vector<uint8_t>& piece);
    // An event without data: clock, active sensing, start...
    bool SendSimple(snd_seq_event_type_t type);
    bool SendNoteOn(int channel, int key, int velocity);

private:
    snd_seq_t* m_pSeq = nullptr;
    int m_nClient = -1;
    int m_nPort = -1;
    std::string m_strError;
};

// Writes bytes to the raw MIDI side of the first snd-virmidi card, as a
// device on its cable would send them: the card's sequencer port hands
// them on as events.
class CVirmidiWriter {
public:
    CVirmidiWriter();
    ~CVirmidiWriter();
    CVirmidiWriter(const CVirmidiWriter&) = delete;
    CVirmidiWriter& operator=(const CVirmidiWriter&) = delete;

    bool IsRunning() const { return m_pOut != nullptr; }
    const std::string& Error() const { return m_strError; }
    const std::string& PortName() const { return m_strPortName; }
    bool Write(const std::vector<uint8_t>& bytes);

private:
    snd_rawmidi_t* m_pOut = nullptr;
    std::string m_strPortName;
    std::string m_strError;
};

}  // namespace orv::test
