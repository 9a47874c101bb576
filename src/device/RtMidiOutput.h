// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AlsaMidiInput.h"
#include "AlsaSession.h"
#include "MidiOutputBase.h"
#include "MidiOutputFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

namespace orv {

// The MIDI output on the ALSA sequencer (alsa-lib, CAlsaSession), or on
// RtMidi for the platform's own system where ALSA is not built in
// (CreateMidiOutput chooses). Devices are listed in RtMidi's order; on ALSA
// a port is named "client:port", with the sequencer's numbers after it only
// where two ports share that name, and OpenByName also takes a name with
// the numbers of another day. Without the system (it would not start) there
// are no devices. Nothing is thrown and nothing is printed (alsa-lib's texts
// go into the log, MidiLog.h): every library failure becomes a result code,
// and GetErrorText(kMidiError) gives the library's text for the last one.
//
// On ALSA the connection to the chosen port stays after Close (only the
// output's own; one made with aconnect is left alone), messages to a
// hardware-like port are paced at the cable's rate by the kernel's queue and
// to a program's port as fast as it reads them, and Flush waits (bounded)
// until the kernel has handed every one on, and fails when the receiver
// lost some. A second sequencer client, with one hidden port subscribed to
// the system's announcements, tells of ports that come and go
// (ChangeDescriptors, Poll). The input (Input) is a third client, with one
// port that the chosen sources are subscribed to; Poll subscribes again a
// chosen source that came back (CAlsaMidiInput). Elsewhere there is none.
//
// Threading: every operation on one thread, the caller's; RtMidi's error
// callback runs inside the call that fails, on that thread.
class CRtMidiOutput final : public CMidiOutputBase {
public:
    // Alsa or Native; None gives an output without devices. GetApi tells
    // what started: None when the system did not.
    CRtMidiOutput(MidiApi api, const std::string& clientName);
    ~CRtMidiOutput() override;
    CRtMidiOutput(const CRtMidiOutput&) = delete;
    CRtMidiOutput& operator=(const CRtMidiOutput&) = delete;

    // Whether RtMidi was built with this system (Alsa or Native).
    static bool IsCompiled(MidiApi api);

    MidiApi GetApi() const { return m_api; }

    unsigned GetNumDevs() override;
    int GetDevName(unsigned device, std::string& name) override;
    int Open(unsigned device) override;
    int OpenByName(const std::string& name) override;
    void Close() override;
    bool Flush(std::size_t* notLeft = nullptr) override;
    void SetPacing(MidiPacing pacing) override;
    std::vector<int> ChangeDescriptors() override;
    bool Poll() override;
    CMidiInput* Input() override { return m_pInput.get(); }

private:
    class CAlsaAnnounce;

    static void OnLibraryError(int type, const std::string& text, void* self);

    // Clears the record of a library failure before a call into RtMidi.
    void BeginCall();
    // kMidiOk when the call since BeginCall reported nothing, else its code.
    int EndCall();
    int Send(const uint8_t* bytes, std::size_t length) override;

    // Connects the ALSA output to this port of the listing of the moment.
    int OpenAlsaPort(const CAlsaSession::Port& port);

    std::unique_ptr<RtMidiOut> m_pOut;
    std::unique_ptr<CAlsaSession> m_pAlsa;
    std::unique_ptr<CAlsaAnnounce> m_pAnnounce;
    std::unique_ptr<CAlsaMidiInput> m_pInput;
    MidiApi m_api = MidiApi::None;

    bool m_bLibraryFailed = false;
    int m_nLibraryResult = kMidiOk;
    unsigned m_nLoggedCount = 0;  // for the log: the count it told last
};

}  // namespace orv
