#include "RtMidiOutput.h"

#include <RtMidi.h>

#ifdef __UNIX_JACK__
#include <jack/jack.h>
#endif
#ifdef ORV_HAVE_ALSA_LIB
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

namespace orv {
namespace {

constexpr const char* kClientName = "OrvaneProg";
constexpr const char* kPortName = "out";

// RtMidi's JACK queue holds 16384 bytes less one, and a length word goes
// with each message; a longer message would be dropped without a word.
constexpr std::size_t kJackMaxMessage = 16383 - sizeof(int);

// A JACK client without a server costs milliseconds per attempt; after a
// failed one the answer "no devices" stands for this long.
constexpr auto kServerRetryDelay = std::chrono::seconds(1);

// See ReleaseConnection.
constexpr auto kSettleBeforeClose = std::chrono::milliseconds(2);

#ifdef __UNIX_JACK__
void IgnoreJackMessage(const char*) {}
#endif
#ifdef ORV_HAVE_ALSA_LIB
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// Both libraries print on stderr unless told otherwise, libjack at every
// failed connection to a server, alsa-lib when there is no sequencer.
void SilenceLibraries()
{
#ifdef __UNIX_JACK__
    jack_set_error_function(IgnoreJackMessage);
    jack_set_info_function(IgnoreJackMessage);
#endif
#ifdef ORV_HAVE_ALSA_LIB
    snd_lib_error_set_handler(IgnoreAlsaMessage);
#endif
}

// RtMidi reports to std::cerr until an error callback is installed, which
// can only happen after its constructor has run.
class CQuietCerr {
public:
    CQuietCerr() : m_pSaved(std::cerr.rdbuf(&m_sink)) {}
    ~CQuietCerr() { std::cerr.rdbuf(m_pSaved); }
    CQuietCerr(const CQuietCerr&) = delete;
    CQuietCerr& operator=(const CQuietCerr&) = delete;

private:
    std::stringbuf m_sink;
    std::streambuf* m_pSaved;
};

std::unique_ptr<RtMidiOut> TryCreate(RtMidi::Api api)
{
    CQuietCerr quiet;
    try {
        return std::make_unique<RtMidiOut>(api, kClientName);
    } catch (...) {
        return nullptr;
    }
}

bool IsCompiled(RtMidi::Api api)
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

int ResultOf(RtMidiError::Type type)
{
    switch (type) {
    case RtMidiError::NO_DEVICES_FOUND:
    case RtMidiError::INVALID_DEVICE:
    case RtMidiError::INVALID_PARAMETER: return kMidiBadDeviceId;
    case RtMidiError::MEMORY_ERROR: return kMidiNoMem;
    default: return kMidiError;
    }
}

// Bytes of a short message by its status byte: 0 when it is no status byte
// of a short message (a data byte, or the start or end of system exclusive).
std::size_t ShortLength(uint32_t packed)
{
    const unsigned status = packed & 0xFFu;
    if (status < 0x80u || status == 0xF0u || status == 0xF7u) return 0;
    if (status < 0xF0u) return ShortMessageLength(packed);
    switch (status) {
    case 0xF1u:
    case 0xF3u: return 2;
    case 0xF2u: return 3;
    default: return 1;
    }
}

}  // namespace

CRtMidiOutput::CRtMidiOutput()
{
    SilenceLibraries();
    std::string forced;
    if (const char* value = std::getenv("ORVANEPROG_MIDI_API"))
        for (const char* c = value; *c; ++c)
            forced += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));

    // Each API on its own: a default RtMidiOut gives up when there is no ALSA
    // sequencer and never tries JACK.
    if (forced != "jack" && IsCompiled(RtMidi::LINUX_ALSA)) {
        m_pOut = TryCreate(RtMidi::LINUX_ALSA);
        if (m_pOut) m_api = Api::Alsa;
    }
    if (!m_pOut && forced != "alsa" && IsCompiled(RtMidi::UNIX_JACK)) {
        m_pOut = TryCreate(RtMidi::UNIX_JACK);
        if (m_pOut) m_api = Api::Jack;
    }
    if (!m_pOut && !IsCompiled(RtMidi::LINUX_ALSA) && !IsCompiled(RtMidi::UNIX_JACK)) {
        m_pOut = TryCreate(RtMidi::UNSPECIFIED);
        if (m_pOut) m_api = Api::Native;
    }
    if (m_pOut) m_pOut->setErrorCallback(
        [](RtMidiError::Type type, const std::string& text, void* self) {
            OnLibraryError(type, text, self);
        },
        this);
    m_bKeepConnection = m_api == Api::Jack;
}

CRtMidiOutput::~CRtMidiOutput()
{
    Close();
    ReleaseConnection();
    CQuietCerr quiet;
    try {
        m_pOut.reset();
    } catch (...) {
    }
}

void CRtMidiOutput::OnLibraryError(int type, const std::string& text, void* self)
{
    auto* output = static_cast<CRtMidiOutput*>(self);
    // A warning that says nothing is wrong with the call is still a
    // failure here: RtMidi sends a message nowhere rather than fail it.
    output->m_bLibraryFailed = true;
    output->m_nLibraryResult = ResultOf(static_cast<RtMidiError::Type>(type));
    output->m_strLastError = text;
}

void CRtMidiOutput::BeginCall()
{
    m_bLibraryFailed = false;
    m_nLibraryResult = kMidiOk;
}

int CRtMidiOutput::EndCall()
{
    return m_bLibraryFailed ? m_nLibraryResult : kMidiOk;
}

int CRtMidiOutput::Fail(int result, const std::string& text)
{
    if (result == kMidiError) m_strLastError = text;
    return result;
}

void CRtMidiOutput::SetKeepConnection(bool keep)
{
    m_bKeepConnection = keep;
    if (!keep && !m_bOpen) ReleaseConnection();
}

bool CRtMidiOutput::IsSystemMissing() const
{
    return !m_pOut || std::chrono::steady_clock::now() < m_tRetryServer;
}

unsigned CRtMidiOutput::GetNumDevs()
{
    if (IsSystemMissing()) return 0;
    BeginCall();
    unsigned count = 0;
    try {
        count = m_pOut->getPortCount();
    } catch (...) {
        return 0;
    }
    // Only a JACK client without a server complains while counting.
    if (EndCall() != kMidiOk && count == 0 && m_api == Api::Jack)
        m_tRetryServer = std::chrono::steady_clock::now() + kServerRetryDelay;
    return count;
}

int CRtMidiOutput::ListedName(unsigned device, std::string& name)
{
    // RtMidi's own checks of the number are warnings at best: count first.
    if (device >= GetNumDevs()) return kMidiBadDeviceId;
    BeginCall();
    std::string listed;
    try {
        listed = m_pOut->getPortName(device);
    } catch (...) {
        return Fail(kMidiError, "The name of the MIDI output device cannot be read.");
    }
    if (EndCall() != kMidiOk) return kMidiError;  // with the library's text
    if (listed.empty()) return Fail(kMidiError, "The name of the MIDI output device cannot be read.");
    name = listed;
    return kMidiOk;
}

int CRtMidiOutput::GetDevName(unsigned device, std::string& name)
{
    return ListedName(device, name);
}

int CRtMidiOutput::Open(unsigned device)
{
    if (m_bOpen) return kMidiAllocated;
    std::string name;
    const int listed = ListedName(device, name);
    if (listed == kMidiOk && m_bConnected && m_bKeepConnection && name == m_strConnected) {
        if (m_api != Api::Jack) {
            m_bOpen = true;
            return kMidiOk;
        }
        // JACK drops the connection when the device goes away, and would not
        // make it again if the device came back under its name. Asking again
        // costs one request to the server and nothing when it stands.
        BeginCall();
        try {
            m_pOut->openPort(device, kPortName);
        } catch (...) {
            m_bLibraryFailed = true;
        }
        if (EndCall() == kMidiOk) {
            m_bOpen = true;
            return kMidiOk;
        }
    }
    ReleaseConnection();
    if (listed != kMidiOk) return listed;

    BeginCall();
    try {
        m_pOut->openPort(device, kPortName);
    } catch (const RtMidiError& e) {
        OnLibraryError(e.getType(), e.getMessage(), this);
    } catch (...) {
        return Fail(kMidiError, "The MIDI output port cannot be opened.");
    }
    int result = EndCall();
    if (result == kMidiOk && !m_pOut->isPortOpen())
        result = Fail(kMidiError, "The MIDI output port cannot be opened.");
    if (result != kMidiOk) {
        const std::string text = m_strLastError;
        BeginCall();
        try {
            m_pOut->closePort();
        } catch (...) {
        }
        m_strLastError = text;
        return result;
    }
    m_bConnected = true;
    m_strConnected = name;
    m_bOpen = true;
    return kMidiOk;
}

int CRtMidiOutput::Send(const uint8_t* bytes, std::size_t length)
{
    if (m_api == Api::Jack && length > kJackMaxMessage)
        return Fail(kMidiError, "The message is too long for the JACK MIDI output.");
    BeginCall();
    try {
        m_pOut->sendMessage(bytes, length);
    } catch (const RtMidiError& e) {
        OnLibraryError(e.getType(), e.getMessage(), this);
    } catch (...) {
        return Fail(kMidiError, "The MIDI message cannot be sent.");
    }
    m_tLastSend = std::chrono::steady_clock::now();
    const int result = EndCall();
    // A rejected message is the device's problem, never the caller's number.
    return result == kMidiOk ? kMidiOk : kMidiError;
}

int CRtMidiOutput::ShortMsg(uint32_t packed)
{
    if (!m_bOpen) return kMidiInvalHandle;
    const std::size_t length = ShortLength(packed);
    if (length == 0) return Fail(kMidiError, "This is not a short MIDI message.");
    const uint8_t bytes[3] = {static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8),
                              static_cast<uint8_t>(packed >> 16)};
    return Send(bytes, length);
}

int CRtMidiOutput::PrepareHeader(const uint8_t* data, std::size_t length)
{
    if (!m_bOpen) return kMidiInvalHandle;
    if (!data || length == 0) return Fail(kMidiError, "The message buffer is empty.");
    m_header.assign(data, data + length);
    m_bPrepared = true;
    return kMidiOk;
}

int CRtMidiOutput::LongMsg()
{
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    return Send(m_header.data(), m_header.size());
}

int CRtMidiOutput::UnprepareHeader()
{
    // The library copies the message as it is sent, so the buffer is never
    // held afterwards and kMidiStillPlaying never comes.
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    m_bPrepared = false;
    return kMidiOk;
}

std::string CRtMidiOutput::GetErrorText(int result)
{
    switch (result) {
    case kMidiOk: return "The operation completed successfully.";
    case kMidiError:
        return m_strLastError.empty() ? "An unspecified MIDI error occurred." : m_strLastError;
    case kMidiBadDeviceId: return "There is no MIDI output device with this number.";
    case kMidiNotEnabled: return "The MIDI driver could not be enabled.";
    case kMidiAllocated: return "The MIDI output port is already open.";
    case kMidiInvalHandle: return "The MIDI output port is not open.";
    case kMidiNoDriver: return "No MIDI system is available.";
    case kMidiNoMem: return "There is not enough memory for the MIDI output.";
    case kMidiStillPlaying: return "The MIDI output still holds the message buffer.";
    case kMidiNotReady: return "The MIDI output is not ready.";
    default: return "Unknown MIDI error " + std::to_string(result) + ".";
    }
}

void CRtMidiOutput::Close()
{
    if (!m_bOpen) return;
    m_bOpen = false;
    m_bPrepared = false;
    if (!m_bKeepConnection) ReleaseConnection();
}

void CRtMidiOutput::ReleaseConnection()
{
    if (!m_bConnected) return;
    m_bConnected = false;
    m_strConnected.clear();
    if (m_api == Api::Jack) {
        // RtMidi's close hands over at the next process cycle, which empties
        // the queue first. A message written while a cycle sits between its
        // emptying and that hand-over would stay behind; a short pause after
        // the last send keeps clear of that moment.
        const auto since = std::chrono::steady_clock::now() - m_tLastSend;
        if (since < kSettleBeforeClose) std::this_thread::sleep_for(kSettleBeforeClose - since);
    }
    BeginCall();
    try {
        m_pOut->closePort();
    } catch (...) {
    }
}

void CRtMidiOutput::Sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace orv
