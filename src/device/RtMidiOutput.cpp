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
#include <cstring>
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

// How long a new JACK connection may take to stand, and how long the last
// messages may take to leave: a few process cycles at most.
constexpr auto kCycleTimeout = std::chrono::milliseconds(250);
// Without a look at the server's clock: two cycles of a long period.
constexpr auto kBlindSettle = std::chrono::milliseconds(50);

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

// JACK clients of one name collide even on different servers, which tests
// running side by side each with a server of their own would meet.
std::string ClientName()
{
    const char* name = std::getenv("ORVANEPROG_JACK_CLIENT_NAME");
    return name && *name ? name : kClientName;
}

// A name as an extended regular expression that matches only itself.
std::string RegexQuoted(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (std::strchr(".[]{}()\\*+?^$|", c)) out += '\\';
        out += c;
    }
    return out;
}

std::unique_ptr<RtMidiOut> TryCreate(RtMidi::Api api)
{
    CQuietCerr quiet;
    try {
        return std::make_unique<RtMidiOut>(api, ClientName());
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

#ifdef __UNIX_JACK__
// A second JACK client that only looks at the graph: it has no ports and is
// never activated. Whether our port still has its connection is then a look
// into shared memory (microseconds), where asking the server to connect
// again waits for the server and, through it, for a process cycle.
struct CRtMidiOutput::JackGraph {
    jack_client_t* client = nullptr;
    jack_port_t* ownPort = nullptr;  // RtMidi's port while it is open, when known
    std::vector<std::string> before;

    JackGraph() = default;
    JackGraph(const JackGraph&) = delete;
    JackGraph& operator=(const JackGraph&) = delete;
    ~JackGraph()
    {
        if (client) jack_client_close(client);
    }

    bool Start()
    {
        if (!client)
            client = jack_client_open((ClientName() + "-graph").c_str(), JackNoStartServer, nullptr);
        return client != nullptr;
    }

    // Our client's name, or the one JACK gives a second instance ("-01").
    std::vector<std::string> OwnPortCandidates() const
    {
        std::vector<std::string> names;
        if (!client) return names;
        const std::string pattern =
            "^" + RegexQuoted(ClientName()) + "(-[0-9]+)?:" + kPortName + "$";
        if (const char** ports =
                jack_get_ports(client, pattern.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
            for (const char** p = ports; *p; ++p) names.emplace_back(*p);
            jack_free(ports);
        }
        return names;
    }

    // Called around RtMidi's open: the one port that appeared is ours.
    void NoteCandidates() { before = OwnPortCandidates(); }
    void FindOwnPort()
    {
        ownPort = nullptr;
        std::vector<std::string> added;
        for (const std::string& name : OwnPortCandidates())
            if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
        if (added.size() == 1) ownPort = jack_port_by_name(client, added.front().c_str());
    }

    bool IsConnected(const std::string& device) const
    {
        return ownPort && jack_port_connected_to(ownPort, device.c_str());
    }

    // A new connection counts from the process cycle after the one in which
    // it was made; until then RtMidi may hand a message to the unconnected
    // port, where it is lost. The look at the graph waits for that cycle.
    bool WaitUntilConnected(const std::string& device) const
    {
        if (!ownPort) {
            // Our port is not known (another instance opened its own at the
            // same moment): the connection stands by the second cycle.
            WaitTwoCycles();
            return true;
        }
        const auto deadline = std::chrono::steady_clock::now() + kCycleTimeout;
        while (!IsConnected(device)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits until two process cycles have begun: the first hands what was
    // queued before to the port, and the second begins only once every
    // client has read the first (the server's clock counts cycle starts).
    void WaitTwoCycles() const
    {
        if (!client) {
            std::this_thread::sleep_for(kBlindSettle);
            return;
        }
        const jack_nframes_t period = jack_get_buffer_size(client);
        const jack_nframes_t start = jack_last_frame_time(client);
        const auto deadline = std::chrono::steady_clock::now() + kCycleTimeout;
        while (jack_last_frame_time(client) - start < 2 * period &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
};
#else
struct CRtMidiOutput::JackGraph {
    void* ownPort = nullptr;
    bool Start() { return false; }
    void NoteCandidates() {}
    void FindOwnPort() {}
    bool IsConnected(const std::string&) const { return false; }
    bool WaitUntilConnected(const std::string&) const { return true; }
    void WaitTwoCycles() const {}
};
#endif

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
    m_pGraph.reset();
}

void CRtMidiOutput::OnLibraryError(int type, const std::string& text, void* self)
{
    auto* output = static_cast<CRtMidiOutput*>(self);
    // Warnings count too: where RtMidi only warns, it goes on to send nowhere.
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

int CRtMidiOutput::GetDevName(unsigned device, std::string& name)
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

int CRtMidiOutput::Open(unsigned device)
{
    if (m_bOpen) return kMidiAllocated;
    std::string name;
    const int listed = GetDevName(device, name);
    if (listed == kMidiOk && m_bConnected && m_bKeepConnection && name == m_strConnected &&
        IsStillConnected(device)) {
        m_bOpen = true;
        return kMidiOk;
    }
    ReleaseConnection();
    if (listed != kMidiOk) return listed;
    const int result = ConnectPort(device, name);
    if (result == kMidiOk) m_bOpen = true;
    return result;
}

int CRtMidiOutput::ConnectPort(unsigned device, const std::string& name)
{
    JackGraph* graph = nullptr;
    if (m_api == Api::Jack) {
        if (!m_pGraph) m_pGraph = std::make_unique<JackGraph>();
        if (m_pGraph->Start()) graph = m_pGraph.get();
        m_pGraph->ownPort = nullptr;
    }
    if (graph) graph->NoteCandidates();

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
    if (result == kMidiOk && graph) {
        graph->FindOwnPort();
        if (!graph->WaitUntilConnected(name))
            result = Fail(kMidiError, "The MIDI output cannot be connected to " + name + ".");
    }
    if (result != kMidiOk) {
        const std::string text = m_strLastError;
        if (m_pGraph) m_pGraph->ownPort = nullptr;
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
    return kMidiOk;
}

bool CRtMidiOutput::IsStillConnected(unsigned device)
{
    if (m_api != Api::Jack) return true;
    if (m_pGraph && m_pGraph->IsConnected(m_strConnected)) return true;
    // JACK drops a connection when its device goes away, and does not make
    // it again when the device comes back under its name: ask for it again.
    BeginCall();
    try {
        m_pOut->openPort(device, kPortName);
    } catch (...) {
        m_bLibraryFailed = true;
    }
    if (EndCall() != kMidiOk) return false;
    return !m_pGraph || m_pGraph->WaitUntilConnected(m_strConnected);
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
    m_bUnsent = true;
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
    if (m_pGraph) m_pGraph->ownPort = nullptr;
    // RtMidi's close waits only until its own client has taken the queue in
    // the next cycle, then takes the port away while the receiving clients
    // of that cycle may still be reading it; and a message written just as
    // that cycle finished with the queue would stay behind. So everything
    // sent has to have left first.
    if (m_api == Api::Jack && m_bUnsent) {
        if (m_pGraph)
            m_pGraph->WaitTwoCycles();
        else
            std::this_thread::sleep_for(kBlindSettle);
    }
    m_bUnsent = false;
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
