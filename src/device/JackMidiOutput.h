#pragma once

#include "MidiOutput.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orv {

// The MIDI output on JACK, on libjack directly: one client with one MIDI
// output port ("out") for as long as the server runs.
//
// Devices are the server's MIDI input ports, in the server's order, named
// "client:port". GetNumDevs takes a fresh listing; GetDevName reads the
// listing of the last GetNumDevs, so that a count and the names read after
// it agree. Open resolves a number in a fresh listing; OpenByName looks the
// name up in the server's graph at the moment of the call.
//
// Opening a device connects our port to it, once the connection stands in
// the server's process cycle; messages are queued and written into the port
// at the start of the next cycle. The port stays registered, so connections
// that others make from it with a patchbay stay and receive every message
// too. Only the connection the output made itself is ever removed: when
// another device is opened, when Close is told not to keep it, and at
// destruction; before that everything queued has left the port.
//
// The server may stop at any time: the output hears it (shutdown callback),
// closes its dead client for good at the next call, and has no devices until
// a server answers again. It tries again at most every kRetryInterval, on
// any call or on Poll. Nothing is printed.
class CJackMidiOutput final : public CMidiOutput {
public:
    static constexpr std::chrono::milliseconds kRetryInterval{500};
    // Longest message: the queue holds 64 kB; one event must also fit the
    // port's buffer of a cycle.
    static constexpr std::size_t kMaxMessage = 16383 - sizeof(uint32_t);

    explicit CJackMidiOutput(std::string clientName);
    ~CJackMidiOutput() override;
    CJackMidiOutput(const CJackMidiOutput&) = delete;
    CJackMidiOutput& operator=(const CJackMidiOutput&) = delete;

    // Whether Close keeps the connection for the next Open of the same
    // device (on by default): a new connection costs a process cycle.
    void SetKeepConnection(bool keep);
    bool GetKeepConnection() const { return m_bKeepConnection; }
    // Our port's full name; empty while no server answers.
    std::string OwnPortName();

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
    void Sleep(unsigned milliseconds) override;
    void SetChangeHandler(std::function<void()> handler) override;
    bool Poll() override;

private:
    struct Session;

    static int OnProcess(uint32_t frames, void* arg);
    static void OnPortRegistration(uint32_t port, int registered, void* arg);
    static void OnPortRename(uint32_t port, const char* oldName, const char* newName, void* arg);
    static void OnShutdown(int code, const char* reason, void* arg);
    void Announce();

    // A live session, opening one when none is there (not more often than
    // every kRetryInterval); false when no server answers.
    bool EnsureSession();
    void EndSession(bool drain);
    std::vector<std::string> ListPorts();
    // Waits until everything queued has been read by every receiver.
    void Drain();
    // Removes our own connection, after Drain.
    void ReleaseConnection();
    int Send(const uint8_t* bytes, std::size_t length);
    int Fail(int result, const std::string& text);

    std::string m_strClientName;
    std::unique_ptr<Session> m_pSession;
    std::chrono::steady_clock::time_point m_tRetry;
    bool m_bChanged = false;  // a session began or ended since the last Poll

    std::vector<std::string> m_listing;
    bool m_bKeepConnection = true;
    bool m_bOpen = false;
    std::string m_strConnected;   // the device our port is connected to, or empty
    bool m_bOwnConnection = false;  // we made that connection
    bool m_bUnsent = false;       // queued since the last Drain

    bool m_bPrepared = false;
    std::vector<uint8_t> m_header;
    std::string m_strLastError;

    std::mutex m_handlerMutex;
    std::function<void()> m_handler;
};

}  // namespace orv
