#pragma once

#include "MidiOutput.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

namespace orv {

// The real MIDI output, on RtMidi; one instance for the program's life.
//
// API: the ALSA sequencer when there is one, else JACK; the environment
// variable ORVANEPROG_MIDI_API ("alsa" or "jack") forces one. Without a MIDI
// system there are no devices. Nothing is thrown and nothing is printed:
// every library failure becomes a result code, and GetErrorText(kMidiError)
// gives the library's text for the last one.
//
// Devices are RtMidi's output ports in its order, named as RtMidi names them
// (on JACK "client:port"). The output's own client is "OrvaneProg", or what
// ORVANEPROG_JACK_CLIENT_NAME says (the tests give each process its own).
//
// Open and Close: one RtMidi output, and so one ALSA or JACK client, serves
// every operation. On JACK a real open and a real close each cost process
// cycles: a new connection stands only from the next cycle on, and a port
// may be taken away only once everything sent through it has been read, two
// cycles later. So Close keeps the port and its connection, and the next
// Open of the same device (by number, still listed under the same name)
// reuses them once a look at JACK's graph shows the connection still there;
// a device that went and came back under its name is connected anew. The
// port is really closed when another device is opened, when the device is
// no longer listed, and at destruction. On ALSA opening and closing a port
// is cheap, and every Close is a real one. A second JACK client, without
// ports, looks at the graph and the server's clock for these waits.
class CRtMidiOutput final : public CMidiOutput {
public:
    // Native: the platform's own API where neither ALSA nor JACK is built in.
    enum class Api { None, Alsa, Jack, Native };

    CRtMidiOutput();
    ~CRtMidiOutput() override;
    CRtMidiOutput(const CRtMidiOutput&) = delete;
    CRtMidiOutput& operator=(const CRtMidiOutput&) = delete;

    Api GetApi() const { return m_api; }
    // Whether Close keeps the connection for the next Open (see above). On by
    // default on JACK; off makes every Close a real one.
    void SetKeepConnection(bool keep);
    bool GetKeepConnection() const { return m_bKeepConnection; }

    unsigned GetNumDevs() override;
    int GetDevName(unsigned device, std::string& name) override;
    int Open(unsigned device) override;
    int ShortMsg(uint32_t packed) override;
    int PrepareHeader(const uint8_t* data, std::size_t length) override;
    int LongMsg() override;
    int UnprepareHeader() override;
    std::string GetErrorText(int result) override;
    void Close() override;
    void Sleep(unsigned milliseconds) override;

private:
    struct JackGraph;

    static void OnLibraryError(int type, const std::string& text, void* self);

    // Clears the record of a library failure before a call into RtMidi.
    void BeginCall();
    // kMidiOk when the call since BeginCall reported nothing, else its code.
    int EndCall();
    int Fail(int result, const std::string& text);
    bool IsSystemMissing() const;
    int ConnectPort(unsigned device, const std::string& name);
    bool IsStillConnected(unsigned device);
    int Send(const uint8_t* bytes, std::size_t length);
    // Really closes the port, after everything sent has left.
    void ReleaseConnection();

    std::unique_ptr<RtMidiOut> m_pOut;
    std::unique_ptr<JackGraph> m_pGraph;
    Api m_api = Api::None;
    bool m_bKeepConnection = false;

    bool m_bOpen = false;            // between a successful Open and Close
    bool m_bConnected = false;       // the RtMidi port is open
    std::string m_strConnected;      // name of the device it is connected to
    bool m_bUnsent = false;          // sent through the port, maybe not yet read
    std::chrono::steady_clock::time_point m_tRetryServer;

    bool m_bPrepared = false;
    std::vector<uint8_t> m_header;

    bool m_bLibraryFailed = false;
    int m_nLibraryResult = kMidiOk;
    std::string m_strLastError;
};

}  // namespace orv
