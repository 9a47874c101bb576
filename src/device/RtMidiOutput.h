// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutputBase.h"
#include "MidiOutputFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

namespace orv {

// The MIDI output on RtMidi: the ALSA sequencer, or the platform's own
// system where ALSA is not built in (CreateMidiOutput chooses). Devices are
// RtMidi's output ports in its order, named as RtMidi names them; every Open
// and Close is a real one, which is cheap there. Without the system (it
// would not start) there are no devices. Nothing is thrown and nothing is
// printed (alsa-lib's texts go into the log, MidiLog.h): every library
// failure becomes a result code, and
// GetErrorText(kMidiError) gives the library's text for the last one.
//
// On ALSA a second sequencer client, with one hidden port subscribed to the
// system's announcements, tells of ports that come and go
// (ChangeDescriptors, Poll). The system paces a hardware port itself (the
// sequencer and the kernel's raw MIDI buffer): SetPacing changes nothing,
// and every message is handed to the system as it is sent, so Flush always
// answers true.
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
    std::vector<int> ChangeDescriptors() override;
    bool Poll() override;

private:
    class CAlsaAnnounce;

    static void OnLibraryError(int type, const std::string& text, void* self);

    // Clears the record of a library failure before a call into RtMidi.
    void BeginCall();
    // kMidiOk when the call since BeginCall reported nothing, else its code.
    int EndCall();
    int Send(const uint8_t* bytes, std::size_t length) override;

    std::unique_ptr<RtMidiOut> m_pOut;
    std::unique_ptr<CAlsaAnnounce> m_pAnnounce;
    MidiApi m_api = MidiApi::None;

    bool m_bLibraryFailed = false;
    int m_nLibraryResult = kMidiOk;
    unsigned m_nLoggedCount = 0;  // for the log: the count it told last
};

}  // namespace orv
