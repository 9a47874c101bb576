#include "JackMidiOutput.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace orv {
namespace {

constexpr const char* kPortName = "out";
constexpr std::size_t kQueueBytes = 65536;
// A new connection stands within a cycle or two, and the queue empties in a
// cycle; a server that takes longer than this is treated as gone for the
// operation at hand.
constexpr auto kCycleTimeout = std::chrono::milliseconds(250);

void IgnoreJackMessage(const char*) {}

}  // namespace

// One client on one server, from its opening to its closing. The process,
// registration and shutdown callbacks read it on JACK's threads.
struct CJackMidiOutput::Session {
    CJackMidiOutput* owner = nullptr;
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* queue = nullptr;
    std::string portName;
    std::atomic<bool> dead{false};
    std::atomic<uint64_t> cycles{0};

    ~Session()
    {
        // Closing a client stops its threads, whether its server still runs
        // or not; a client left open after its server stopped would go on
        // waiting on a semaphore that a new server of the same name reuses.
        if (client) jack_client_close(client);
        if (queue) jack_ringbuffer_free(queue);
    }
};

CJackMidiOutput::CJackMidiOutput(std::string clientName) : m_strClientName(std::move(clientName))
{
    jack_set_error_function(IgnoreJackMessage);
    jack_set_info_function(IgnoreJackMessage);
}

CJackMidiOutput::~CJackMidiOutput()
{
    {
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        m_handler = nullptr;
    }
    Close();
    EndSession(true);
}

int CJackMidiOutput::OnProcess(uint32_t frames, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    void* buffer = jack_port_get_buffer(s->port, frames);
    jack_midi_clear_buffer(buffer);
    for (;;) {
        const std::size_t available = jack_ringbuffer_read_space(s->queue);
        uint32_t length = 0;
        if (available < sizeof length) break;
        jack_ringbuffer_peek(s->queue, reinterpret_cast<char*>(&length), sizeof length);
        if (available < sizeof length + length) break;
        jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, length);
        if (!event) {
            // The port's buffer is full for this cycle; the rest goes in the
            // next. A message that could never fit is dropped, not kept
            // blocking the queue.
            if (jack_midi_get_event_count(buffer) > 0) break;
            jack_ringbuffer_read_advance(s->queue, sizeof length + length);
            continue;
        }
        jack_ringbuffer_read_advance(s->queue, sizeof length);
        jack_ringbuffer_read(s->queue, reinterpret_cast<char*>(event), length);
    }
    s->cycles.fetch_add(1, std::memory_order_release);
    return 0;
}

void CJackMidiOutput::OnPortRegistration(uint32_t, int, void* arg)
{
    static_cast<Session*>(arg)->owner->Announce();
}

void CJackMidiOutput::OnPortRename(uint32_t, const char*, const char*, void* arg)
{
    static_cast<Session*>(arg)->owner->Announce();
}

void CJackMidiOutput::OnShutdown(int, const char*, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    s->dead.store(true);
    s->owner->Announce();
}

void CJackMidiOutput::Announce()
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    if (m_handler) m_handler();
}

void CJackMidiOutput::SetChangeHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_handler = std::move(handler);
}

bool CJackMidiOutput::EnsureSession()
{
    if (m_pSession && m_pSession->dead.load()) EndSession(false);
    if (m_pSession) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now < m_tRetry) return false;
    m_tRetry = now + kRetryInterval;

    auto s = std::make_unique<Session>();
    s->owner = this;
    s->client = jack_client_open(m_strClientName.c_str(), JackNoStartServer, nullptr);
    if (!s->client) return false;
    s->port = jack_port_register(s->client, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    s->queue = jack_ringbuffer_create(kQueueBytes);
    if (!s->port || !s->queue) return false;
    jack_set_process_callback(s->client, OnProcess, s.get());
    jack_set_port_registration_callback(s->client, OnPortRegistration, s.get());
    jack_set_port_rename_callback(s->client, OnPortRename, s.get());
    jack_on_info_shutdown(
        s->client, [](jack_status_t, const char* reason, void* arg) { OnShutdown(0, reason, arg); }, s.get());
    if (jack_activate(s->client) != 0) return false;
    s->portName = jack_port_name(s->port);
    m_pSession = std::move(s);
    m_bChanged = true;
    return true;
}

void CJackMidiOutput::EndSession(bool drain)
{
    if (!m_pSession) return;
    if (drain) ReleaseConnection();
    m_pSession.reset();
    m_strConnected.clear();
    m_bOwnConnection = false;
    m_bUnsent = false;
    m_bOpen = false;
    m_bPrepared = false;
    m_listing.clear();
    m_bChanged = true;
}

bool CJackMidiOutput::Poll()
{
    EnsureSession();
    const bool changed = m_bChanged;
    m_bChanged = false;
    return changed;
}

std::string CJackMidiOutput::OwnPortName()
{
    return EnsureSession() ? m_pSession->portName : std::string();
}

std::vector<std::string> CJackMidiOutput::ListPorts()
{
    std::vector<std::string> names;
    if (!EnsureSession()) return names;
    if (const char** ports =
            jack_get_ports(m_pSession->client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput)) {
        for (const char** p = ports; *p; ++p) names.emplace_back(*p);
        jack_free(ports);
    }
    return names;
}

unsigned CJackMidiOutput::GetNumDevs()
{
    m_listing = ListPorts();
    return static_cast<unsigned>(m_listing.size());
}

int CJackMidiOutput::GetDevName(unsigned device, std::string& name)
{
    if (device >= m_listing.size() && device >= GetNumDevs()) return kMidiBadDeviceId;
    name = m_listing[device];
    return kMidiOk;
}

int CJackMidiOutput::Open(unsigned device)
{
    if (m_bOpen) return kMidiAllocated;
    if (device >= GetNumDevs()) return kMidiBadDeviceId;
    return OpenByName(m_listing[device]);
}

int CJackMidiOutput::OpenByName(const std::string& name)
{
    if (m_bOpen) return kMidiAllocated;
    if (name.empty() || !EnsureSession()) return kMidiBadDeviceId;
    Session& s = *m_pSession;
    jack_port_t* target = jack_port_by_name(s.client, name.c_str());
    // jack_port_by_name also knows ports by their aliases; only the full
    // name that the listing shows counts.
    if (!target || name != jack_port_name(target) || !(jack_port_flags(target) & JackPortIsInput) ||
        std::strcmp(jack_port_type(target), JACK_DEFAULT_MIDI_TYPE) != 0)
        return kMidiBadDeviceId;

    if (name == m_strConnected && jack_port_connected_to(s.port, name.c_str())) {
        m_bOpen = true;
        return kMidiOk;
    }
    // Another device, or ours lost its connection when it went away.
    ReleaseConnection();
    if (jack_port_connected_to(s.port, name.c_str())) {
        // Someone else connected us there; that connection is theirs.
        m_strConnected = name;
        m_bOwnConnection = false;
        m_bOpen = true;
        return kMidiOk;
    }
    const int made = jack_connect(s.client, s.portName.c_str(), name.c_str());
    if (made != 0 && made != EEXIST)
        return Fail(kMidiError, "The MIDI output cannot be connected to " + name + ".");
    // The connection counts from the cycle after the one in which it was
    // made; a message queued before would be written into an unconnected
    // port. The graph as a client reads it is the graph of the current cycle.
    const auto deadline = std::chrono::steady_clock::now() + kCycleTimeout;
    while (!jack_port_connected_to(s.port, name.c_str())) {
        if (s.dead.load() || std::chrono::steady_clock::now() > deadline) {
            if (made == 0) jack_disconnect(s.client, s.portName.c_str(), name.c_str());
            return Fail(kMidiError, "The MIDI output cannot be connected to " + name + ".");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    m_strConnected = name;
    m_bOwnConnection = made == 0;
    m_bOpen = true;
    return kMidiOk;
}

void CJackMidiOutput::Drain()
{
    if (!m_bUnsent || !m_pSession) return;
    m_bUnsent = false;
    Session& s = *m_pSession;
    const auto deadline = std::chrono::steady_clock::now() + kCycleTimeout;
    while (jack_ringbuffer_read_space(s.queue) > 0 && !s.dead.load() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    // The cycle that took the last message may still be running (receivers
    // read after us); once the next one has finished with us, it is over.
    const uint64_t seen = s.cycles.load(std::memory_order_acquire);
    while (s.cycles.load(std::memory_order_acquire) < seen + 2 && !s.dead.load() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void CJackMidiOutput::ReleaseConnection()
{
    if (m_strConnected.empty() || !m_pSession) return;
    Drain();
    Session& s = *m_pSession;
    if (m_bOwnConnection && !s.dead.load() &&
        jack_disconnect(s.client, s.portName.c_str(), m_strConnected.c_str()) == 0) {
        // The graph of the current cycle still has it until the next one
        // begins; until then it would pass for a connection made by others.
        const auto deadline = std::chrono::steady_clock::now() + kCycleTimeout;
        while (jack_port_connected_to(s.port, m_strConnected.c_str()) && !s.dead.load() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    m_strConnected.clear();
    m_bOwnConnection = false;
}

void CJackMidiOutput::SetKeepConnection(bool keep)
{
    m_bKeepConnection = keep;
    if (!keep && !m_bOpen) ReleaseConnection();
}

int CJackMidiOutput::Fail(int result, const std::string& text)
{
    if (result == kMidiError) m_strLastError = text;
    return result;
}

int CJackMidiOutput::Send(const uint8_t* bytes, std::size_t length)
{
    if (length > kMaxMessage) return Fail(kMidiError, "The message is too long for the JACK MIDI output.");
    Session& s = *m_pSession;
    if (s.dead.load()) return Fail(kMidiError, "The JACK server has stopped.");
    std::vector<char> record(sizeof(uint32_t) + length);
    const uint32_t size = static_cast<uint32_t>(length);
    std::memcpy(record.data(), &size, sizeof size);
    std::memcpy(record.data() + sizeof size, bytes, length);
    const auto deadline = std::chrono::steady_clock::now() + kCycleTimeout;
    while (jack_ringbuffer_write_space(s.queue) < record.size()) {
        if (s.dead.load() || std::chrono::steady_clock::now() > deadline)
            return Fail(kMidiError, "The JACK server does not take the MIDI message.");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One write: the process callback sees the record whole or not at all.
    jack_ringbuffer_write(s.queue, record.data(), record.size());
    m_bUnsent = true;
    return kMidiOk;
}

int CJackMidiOutput::ShortMsg(uint32_t packed)
{
    if (!m_bOpen) return kMidiInvalHandle;
    const ShortMessageBytes message = UnpackShortMessage(packed);
    if (message.length == 0) return Fail(kMidiError, kNoShortMessageText);
    return Send(message.data, message.length);
}

int CJackMidiOutput::PrepareHeader(const uint8_t* data, std::size_t length)
{
    if (!m_bOpen) return kMidiInvalHandle;
    if (!data || length == 0) return Fail(kMidiError, kEmptyBufferText);
    m_header.assign(data, data + length);
    m_bPrepared = true;
    return kMidiOk;
}

int CJackMidiOutput::LongMsg()
{
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    return Send(m_header.data(), m_header.size());
}

int CJackMidiOutput::UnprepareHeader()
{
    // The message is copied into the queue as it is sent, so the buffer is
    // never held afterwards.
    if (!m_bOpen || !m_bPrepared) return kMidiInvalHandle;
    m_bPrepared = false;
    return kMidiOk;
}

std::string CJackMidiOutput::GetErrorText(int result) { return MidiResultText(result, m_strLastError); }

void CJackMidiOutput::Close()
{
    if (!m_bOpen) return;
    m_bOpen = false;
    m_bPrepared = false;
    if (!m_bKeepConnection) ReleaseConnection();
}

void CJackMidiOutput::Sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace orv
