// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

namespace orv {

class CJackMidiOutput;

// The real MIDI output; one instance for the program's life.
//
// API: the ALSA sequencer when there is one, else JACK; the environment
// variable ORVANEPROG_MIDI_API ("alsa" or "jack") forces one. Without a MIDI
// system there are no devices. Nothing is thrown and nothing is printed:
// every library failure becomes a result code, and GetErrorText(kMidiError)
// gives the library's text for the last one.
//
// On ALSA (and a platform's own API) the output is RtMidi's: devices are its
// output ports in its order, named as RtMidi names them; every Open and
// Close is a real one, which is cheap there. A second sequencer client, with
// one hidden port subscribed to the system's announcements, tells of ports
// that come and go (ChangeDescriptors, Poll).
//
// On JACK the output is CJackMidiOutput (libjack directly): RtMidi's JACK
// client unregisters its port on every close, which loses the connections a
// patchbay made, and it cannot hear the server stop. See CJackMidiOutput.
//
// The output's own client is "OrvaneProg", or what
// ORVANEPROG_JACK_CLIENT_NAME says (the tests give each process its own).
//
// Pacing on JACK follows the port (see CJackMidiOutput); the environment
// variable ORVANEPROG_PACE ("cable" or "none") forces either from the
// start, SetPacing later. On ALSA and the platform's own API the system
// paces a hardware port itself and SetPacing changes nothing.
class CRtMidiOutput final : public CMidiOutput {
public:
    // Native: the platform's own API where ALSA is not built in (it comes
    // before JACK there).
    enum class Api { None, Alsa, Jack, Native };

    CRtMidiOutput();
    ~CRtMidiOutput() override;
    CRtMidiOutput(const CRtMidiOutput&) = delete;
    CRtMidiOutput& operator=(const CRtMidiOutput&) = delete;

    Api GetApi() const { return m_api; }
    // On JACK, whether Close keeps the connection for the next Open of the
    // same device (on by default); elsewhere every Close is a real one.
    void SetKeepConnection(bool keep);
    bool GetKeepConnection() const;
    // On JACK: messages dropped because they never fitted the port's buffer,
    // the longest message Send takes, and whether the open device is paced.
    uint64_t DroppedMessages() const;
    std::size_t MaxMessageSize() const;
    bool IsPaced() const;

    unsigned GetNumDevs() override;
    int GetDevName(unsigned device, std::string& name) override;
    int Open(unsigned device) override;
    int OpenByName(const std::string& name) override;
    int ShortMsg(uint32_t packed) override;
    int PrepareHeader(const uint8_t* data, std::size_t length) override;
    int LongMsg() override;
    int UnprepareHeader() override;
    std::string GetErrorText(int result) override;
    void Close() override;
    bool Flush(std::size_t* notLeft = nullptr) override;
    void SetPacing(MidiPacing pacing) override;
    void Sleep(unsigned milliseconds) override;
    void SetChangeHandler(std::function<void()> handler) override;
    std::vector<int> ChangeDescriptors() override;
    bool Poll() override;

private:
    class CAlsaAnnounce;

    static void OnLibraryError(int type, const std::string& text, void* self);

    // Clears the record of a library failure before a call into RtMidi.
    void BeginCall();
    // kMidiOk when the call since BeginCall reported nothing, else its code.
    int EndCall();
    int Fail(int result, const std::string& text);
    int Send(const uint8_t* bytes, std::size_t length);

    std::unique_ptr<RtMidiOut> m_pOut;
    std::unique_ptr<CJackMidiOutput> m_pJack;
    std::unique_ptr<CAlsaAnnounce> m_pAnnounce;
    Api m_api = Api::None;

    bool m_bOpen = false;  // between a successful Open and Close
    bool m_bPrepared = false;
    std::vector<uint8_t> m_header;

    bool m_bLibraryFailed = false;
    int m_nLibraryResult = kMidiOk;
    std::string m_strLastError;
};

}  // namespace orv
