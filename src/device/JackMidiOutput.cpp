// SPDX-License-Identifier: GPL-3.0-or-later
#include "JackMidiOutput.h"

#include "JackLibraryLog.h"
#include "MidiLog.h"
#include "SpscRing.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>
#include <thread>

namespace orv {
namespace {

constexpr const char* kPortName = "out";
constexpr std::size_t kQueueBytes = 65536;
// A cable carries 31250 bits a second, 10 bits a byte.
constexpr uint64_t kCableMicrosPerByte = 320;
constexpr uint64_t kMicro = 1000000;

const char* const kStoppedText = "The JACK server has stopped.";
const char* const kStalledText = "The JACK server stopped taking MIDI messages.";


// Each queued message: its number (wrapping) and how it is paced, then its bytes.
struct RecordHeader {
    uint32_t seq;
    uint32_t flags;
};
constexpr uint32_t kPaced = 1;

// True when sequence number a comes before b (both wrap).
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

// The semaphore the process callback posts at the end of each cycle (which
// has taken records or not) while the window thread waits for one. sem_post
// is async-signal-safe and never blocks, so the real-time thread may call it.
class CCycleSignal {
public:
    CCycleSignal() { m_bValid = ::sem_init(&m_sem, 0, 0) == 0; }
    ~CCycleSignal()
    {
        if (m_bValid) ::sem_destroy(&m_sem);
    }
    CCycleSignal(const CCycleSignal&) = delete;
    CCycleSignal& operator=(const CCycleSignal&) = delete;

    void Post()
    {
        if (m_bValid) ::sem_post(&m_sem);
    }
    // Waits for a post, at most timeout.
    void Wait(std::chrono::microseconds timeout)
    {
        if (!m_bValid) {
            std::this_thread::sleep_for(timeout);
            return;
        }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 30))
        const clockid_t clock = CLOCK_MONOTONIC;
#else
        const clockid_t clock = CLOCK_REALTIME;
#endif
        timespec until{};
        ::clock_gettime(clock, &until);
        const long long ns = until.tv_nsec + static_cast<long long>(timeout.count()) * 1000;
        until.tv_sec += static_cast<time_t>(ns / 1000000000);
        until.tv_nsec = static_cast<long>(ns % 1000000000);
        for (;;) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 30))
            const int result = ::sem_clockwait(&m_sem, clock, &until);
#else
            const int result = ::sem_timedwait(&m_sem, &until);
#endif
            if (result == 0 || errno != EINTR) return;
        }
    }
    // Forgets posts nobody waited for.
    void Drain()
    {
        if (!m_bValid) return;
        while (::sem_trywait(&m_sem) == 0) {
        }
    }

private:
    sem_t m_sem;
    bool m_bValid = false;
};

}  // namespace

// One client on one server, from its opening to its closing. The process
// callback touches only the ring, the atomics below and the semaphore; the
// other callbacks run on JACK's notification thread.
struct CJackMidiOutput::Session {
    CJackMidiOutput* owner = nullptr;
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    CSpscRing queue{kQueueBytes};
    CCycleSignal cycleSignal;
    std::string portName;
    std::size_t typeBufferBytes = 0;  // the MIDI port buffer, before a cycle tells better

    std::atomic<bool> dead{false};
    std::atomic<uint32_t> bufferFrames{0};
    std::atomic<uint32_t> sampleRate{0};
    // Set while the window thread waits for a cycle, so that every cycle posts.
    std::atomic<bool> waiting{false};
    // Process cycles run; only the process callback writes it.
    std::atomic<uint64_t> cycles{0};
    // Records up to this number (exclusive) were taken in a cycle that has
    // since been followed by another whole cycle of ours: they have left.
    std::atomic<uint32_t> delivered{0};
    // Records up to this number were written into the port (or dropped) in
    // a cycle that ended; whether the receivers read that cycle is known
    // only from the next one.
    std::atomic<uint32_t> taken{0};
    std::atomic<uint64_t> dropped{0};
    // Records before this number are thrown away unsent (a flush gave up on them).
    std::atomic<uint32_t> discardBefore{0};
    // Largest event an empty port buffer takes; 0 until the first cycle.
    std::atomic<std::size_t> maxEvent{0};

    // The process callback's own.
    uint32_t takenSeq = 0;         // records taken so far (next number)
    uint32_t takenBefore = 0;      // takenSeq at the end of the previous cycle
    uint64_t cableBusyMicro = 0;   // frames x 10^6 from the cycle's start until the cable is free

    // The window thread's own.
    uint32_t nextSeq = 0;          // number of the next record
    uint64_t droppedAtFlush = 0;
    uint32_t flushedSeq = 0;       // nextSeq at the end of the last Flush

    // The ports ours is connected to, from the port-connect callback; the
    // ports announced as gone since the last graph switch. A synchronous
    // server may go on showing the port of a client that closed while
    // connected to ours until its graph next switches; from then on its
    // graph tells the truth again, and a port of that name that came
    // meanwhile is listed.
    std::mutex linkMutex;
    std::set<std::string> links;
    std::set<std::string> gonePorts;
    // Graph switches heard (graph-order callback).
    std::atomic<uint64_t> graphSwitches{0};
    // Changes announced (notification thread) and the cycle count at the
    // latest, so that Poll can tell once the server has finished with them.
    std::atomic<uint32_t> changes{0};
    std::atomic<uint64_t> changeCycle{0};
    uint32_t changesListed = 0;  // window thread: changes that Poll has told of
    uint64_t switchesAtDisconnect = 0;  // window thread: when we last disconnected, and from what
    bool bDisconnected = false;
    std::string disconnectedName;

    ~Session()
    {
        // Closing a client stops its threads, whether its server still runs
        // or not; a client left open after its server stopped would go on
        // waiting on a semaphore that a new server of the same name reuses.
        if (client) jack_client_close(client);
    }

    bool Gone(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        return gonePorts.count(name) != 0;
    }

    bool Linked(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        return links.count(name) != 0;
    }
    void SetLinked(const std::string& name, bool linked)
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        if (linked)
            links.insert(name);
        else
            links.erase(name);
    }

    std::chrono::microseconds Period() const
    {
        const uint32_t frames = bufferFrames.load(std::memory_order_relaxed);
        const uint32_t rate = sampleRate.load(std::memory_order_relaxed);
        if (frames == 0 || rate == 0) return std::chrono::microseconds(10000);
        return std::chrono::microseconds(uint64_t(frames) * kMicro / rate + 1);
    }

    enum class WaitEnd { Done, Stopped, Stalled, TooLong };
    // Waits, woken by the process callback, until done() holds; gives up
    // when the server stopped, when no cycle has run for kStallPeriods
    // periods, or after maxCycles cycles.
    template <typename Done>
    WaitEnd WaitUntil(Done done, uint64_t maxCycles = UINT64_MAX)
    {
        // Posts that came after the last wait had ended (the shutdown's, a
        // graph switch's) would end the first waits at once.
        cycleSignal.Drain();
        // Sequentially consistent with the callback's load of waiting after
        // its store of cycles: either it sees us waiting and posts, or we
        // see its cycle in done().
        waiting.store(true, std::memory_order_seq_cst);
        WaitEnd end = WaitEnd::Done;
        const uint64_t first = cycles.load(std::memory_order_seq_cst);
        uint64_t seen = first;
        // The server has stopped taking messages when no cycle of ours has
        // run for kStallPeriods periods.
        auto progress = std::chrono::steady_clock::now();
        while (!done()) {
            if (seen - first >= maxCycles) {
                end = WaitEnd::TooLong;
                break;
            }
            if (dead.load(std::memory_order_acquire)) {
                end = WaitEnd::Stopped;
                break;
            }
            const std::chrono::microseconds period = Period();
            cycleSignal.Wait(period);
            const uint64_t now = cycles.load(std::memory_order_seq_cst);
            const auto time = std::chrono::steady_clock::now();
            if (now != seen) {
                seen = now;
                progress = time;
            } else if (time - progress >= period * kStallPeriods) {
                end = dead.load() ? WaitEnd::Stopped : WaitEnd::Stalled;
                break;
            }
        }
        waiting.store(false, std::memory_order_relaxed);
        cycleSignal.Drain();
        return end;
    }
};

CJackMidiOutput::CJackMidiOutput(std::string clientName) : m_strClientName(std::move(clientName))
{
    InstallLibraryLog();
}

void CJackMidiOutput::InstallLibraryLog() { InstallJackLibraryLog(); }

void CJackMidiOutput::LogLibraryTexts(bool drop) { LogJackLibraryTexts(drop); }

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
    s->maxEvent.store(jack_midi_max_event_size(buffer), std::memory_order_relaxed);
    const uint64_t rate = s->sampleRate.load(std::memory_order_relaxed);
    // Acquire: pairs with the release store of a flush that gave up.
    const uint32_t discard = s->discardBefore.load(std::memory_order_acquire);
    jack_nframes_t last = 0;  // events go into the buffer in time order
    std::size_t length = 0;
    while (s->queue.Front(length)) {
        RecordHeader header{};
        s->queue.Read(0, &header, sizeof header);
        const std::size_t size = length - sizeof header;
        if (Before(header.seq, discard)) {
            s->queue.Pop();
            s->takenSeq = header.seq + 1;
            continue;
        }
        jack_nframes_t at = last;
        const bool paced = (header.flags & kPaced) != 0;
        if (paced) {
            const uint64_t due = (s->cableBusyMicro + kMicro - 1) / kMicro;
            if (due >= frames) break;  // the cable is still busy for this cycle
            if (due > at) at = static_cast<jack_nframes_t>(due);
        }
        jack_midi_data_t* event = jack_midi_event_reserve(buffer, at, size);
        if (!event) {
            // The port's buffer is full for this cycle; the rest goes in the
            // next. A message that could never fit is dropped and counted,
            // not kept blocking the queue.
            if (jack_midi_get_event_count(buffer) > 0) break;
            s->queue.Pop();
            s->dropped.fetch_add(1, std::memory_order_relaxed);
        } else {
            s->queue.Read(sizeof header, event, size);
            s->queue.Pop();
            last = at;
            if (paced) s->cableBusyMicro = uint64_t(at) * kMicro + size * kCableMicrosPerByte * rate;
        }
        s->takenSeq = header.seq + 1;
    }
    const uint64_t cycleMicro = uint64_t(frames) * kMicro;
    s->cableBusyMicro = s->cableBusyMicro > cycleMicro ? s->cableBusyMicro - cycleMicro : 0;
    // What the previous cycle took has left: this cycle of ours ran after
    // every receiver had read it. Release: the window thread that reads
    // delivered sees the counts above too.
    s->delivered.store(s->takenBefore, std::memory_order_release);
    s->taken.store(s->takenSeq, std::memory_order_release);
    s->takenBefore = s->takenSeq;
    s->cycles.fetch_add(1, std::memory_order_seq_cst);
    // Only a waiting thread is told; it checks what this cycle took.
    if (s->waiting.load(std::memory_order_seq_cst)) s->cycleSignal.Post();
    return 0;
}

int CJackMidiOutput::OnBufferSize(uint32_t frames, void* arg)
{
    static_cast<Session*>(arg)->bufferFrames.store(frames, std::memory_order_relaxed);
    return 0;
}

int CJackMidiOutput::OnSampleRate(uint32_t rate, void* arg)
{
    static_cast<Session*>(arg)->sampleRate.store(rate, std::memory_order_relaxed);
    return 0;
}

void CJackMidiOutput::OnPortRegistration(uint32_t id, int registered, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    if (jack_port_t* port = jack_port_by_id(s->client, id)) {
        const std::string name = jack_port_name(port);
        std::lock_guard<std::mutex> lock(s->linkMutex);
        // A port that comes under the name of one we were connected to is a
        // new port: nothing is connected to it yet. One that goes is no
        // longer connected either.
        s->links.erase(name);
        if (registered)
            s->gonePorts.erase(name);
        else
            s->gonePorts.insert(name);
    }
    s->owner->NoteChange(*s);
}

void CJackMidiOutput::OnClientRegistration(const char*, int, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    s->owner->NoteChange(*s);
}

void CJackMidiOutput::OnPortConnect(uint32_t a, uint32_t b, int connected, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    jack_port_t* first = jack_port_by_id(s->client, a);
    jack_port_t* second = jack_port_by_id(s->client, b);
    jack_port_t* other = first == s->port ? second : second == s->port ? first : nullptr;
    if (!other) return;
    s->SetLinked(jack_port_name(other), connected != 0);
}

void CJackMidiOutput::OnPortRename(uint32_t, const char*, const char*, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    s->owner->NoteChange(*s);
}

int CJackMidiOutput::OnGraphOrder(void* arg)
{
    auto* s = static_cast<Session*>(arg);
    {
        std::lock_guard<std::mutex> lock(s->linkMutex);
        s->gonePorts.clear();
    }
    s->graphSwitches.fetch_add(1, std::memory_order_release);
    // A connection waited for may stand now.
    if (s->waiting.load(std::memory_order_seq_cst)) s->cycleSignal.Post();
    // The server has switched to the changed graph: a listing now shows a
    // client that quit as gone.
    s->owner->Announce();
    return 0;
}

void CJackMidiOutput::OnShutdown(void* arg)
{
    // JACK may call this on its real-time thread, like a signal handler:
    // a flag for the next call or Poll, and a post so that a wait ends now.
    auto* s = static_cast<Session*>(arg);
    s->dead.store(true, std::memory_order_release);
    s->cycleSignal.Post();
}

void CJackMidiOutput::NoteChange(Session& s)
{
    s.changeCycle.store(s.cycles.load(std::memory_order_relaxed), std::memory_order_relaxed);
    // Release: Poll, reading changes with acquire, sees the cycle count too.
    s.changes.fetch_add(1, std::memory_order_release);
    Announce();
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
    if (m_pSession && m_pSession->dead.load(std::memory_order_acquire)) {
        qCInfo(MidiLog, "JACK: the server has stopped; client %s closed", m_strClientName.c_str());
        EndSession(false);
        m_bServerLost = true;
    }
    if (m_pSession) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now < m_tRetry) return false;
    m_tRetry = now + kRetryInterval;

    auto s = std::make_unique<Session>();
    s->owner = this;
    s->client = jack_client_open(m_strClientName.c_str(), JackNoStartServer, nullptr);
    // While no server answers, libjack says the same at every retry: once.
    LogLibraryTexts(!s->client && m_bServerAbsentLogged);
    if (!s->client) {
        if (!m_bServerAbsentLogged) qCDebug(MidiLog, "JACK: no server answers");
        m_bServerAbsentLogged = true;
        return false;
    }
    s->port = jack_port_register(s->client, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    LogLibraryTexts();
    if (!s->port) {
        qCInfo(MidiLog, "JACK: the port %s cannot be registered", kPortName);
        return false;
    }
    s->bufferFrames = jack_get_buffer_size(s->client);
    s->sampleRate = jack_get_sample_rate(s->client);
    s->typeBufferBytes = jack_port_type_get_buffer_size(s->client, JACK_DEFAULT_MIDI_TYPE);
    jack_set_process_callback(s->client, OnProcess, s.get());
    jack_set_buffer_size_callback(s->client, OnBufferSize, s.get());
    jack_set_sample_rate_callback(s->client, OnSampleRate, s.get());
    jack_set_port_registration_callback(s->client, OnPortRegistration, s.get());
    jack_set_client_registration_callback(s->client, OnClientRegistration, s.get());
    jack_set_port_connect_callback(s->client, OnPortConnect, s.get());
    jack_set_port_rename_callback(s->client, OnPortRename, s.get());
    jack_set_graph_order_callback(s->client, OnGraphOrder, s.get());
    jack_on_shutdown(s->client, OnShutdown, s.get());
    const bool active = jack_activate(s->client) == 0;
    LogLibraryTexts();
    if (!active) {
        qCInfo(MidiLog, "JACK: the client cannot be activated");
        return false;
    }
    s->portName = jack_port_name(s->port);
    qCDebug(MidiLog, "JACK: %sclient open, port %s, %u frames at %u Hz",
            m_bServerLost ? "the server answers again; " : "", s->portName.c_str(),
            s->bufferFrames.load(), s->sampleRate.load());
    m_bServerLost = false;
    m_bServerAbsentLogged = false;
    m_pSession = std::move(s);
    m_bChanged = true;
    return true;
}

void CJackMidiOutput::EndSession(bool flush)
{
    if (!m_pSession) return;
    // The client's closing removes its connections; only what is queued
    // has to leave first.
    if (flush) Flush();
    m_nDroppedBefore += m_pSession->dropped.load();
    m_pSession.reset();
    m_strConnected.clear();
    m_bOwnConnection = false;
    SetOpen(false);
    m_listing.clear();
    m_bChanged = true;
}

bool CJackMidiOutput::Poll()
{
    EnsureSession();
    bool changed = m_bChanged;
    m_bChanged = false;
    // A port that a client unregisters as it closes is announced before the
    // server has taken it out, and nothing is announced afterwards when
    // that client was connected to ours: once two cycles have run since the
    // last announcement, the change is done and the list is read again.
    if (m_pSession) {
        Session& s = *m_pSession;
        const uint32_t changes = s.changes.load(std::memory_order_acquire);
        if (changes != s.changesListed &&
            s.cycles.load(std::memory_order_acquire) >= s.changeCycle.load(std::memory_order_relaxed) + 2) {
            s.changesListed = changes;
            changed = true;
        }
    }
    if (changed) qCDebug(MidiLog, "JACK: the port list may have changed");
    LogLibraryTexts();
    return changed;
}

std::string CJackMidiOutput::OwnPortName()
{
    return EnsureSession() ? m_pSession->portName : std::string();
}

uint64_t CJackMidiOutput::DroppedMessages() const
{
    return m_nDroppedBefore + (m_pSession ? m_pSession->dropped.load() : 0);
}

std::size_t CJackMidiOutput::MaxMessageSize() const
{
    if (!m_pSession) return 0;
    const Session& s = *m_pSession;
    std::size_t most = s.queue.MaxRecord() - sizeof(RecordHeader);
    const std::size_t event = s.maxEvent.load(std::memory_order_relaxed);
    const std::size_t port = event ? event : s.typeBufferBytes;
    return port && port < most ? port : most;
}

bool CJackMidiOutput::IsPaced() const
{
    return m_pacing == MidiPacing::Cable || (m_pacing == MidiPacing::Auto && m_bTargetPhysical);
}

std::vector<std::string> CJackMidiOutput::ListPorts()
{
    std::vector<std::string> names;
    if (!EnsureSession()) return names;
    if (const char** ports =
            jack_get_ports(m_pSession->client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput)) {
        for (const char** p = ports; *p; ++p)
            if (!m_pSession->Gone(*p)) names.emplace_back(*p);
        jack_free(ports);
    }
    return names;
}

unsigned CJackMidiOutput::GetNumDevs()
{
    m_listing = ListPorts();
    if (m_listing != m_loggedListing) {
        std::string names;
        for (const std::string& name : m_listing) names += (names.empty() ? "" : ", ") + name;
        qCDebug(MidiLog, "JACK: %zu ports: %s", m_listing.size(), names.c_str());
        m_loggedListing = m_listing;
    }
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
    if (IsOpen()) return kMidiAllocated;
    if (device >= GetNumDevs()) return kMidiBadDeviceId;
    return OpenByName(m_listing[device]);
}

int CJackMidiOutput::OpenByName(const std::string& name)
{
    if (IsOpen()) return kMidiAllocated;
    if (name.empty() || !EnsureSession()) return kMidiBadDeviceId;
    Session& s = *m_pSession;
    // The device of the last send, still connected: nothing to ask the server.
    if (name == m_strConnected && s.Linked(name)) {
        SetOpen(true);
        qCDebug(MidiLog, "JACK: open %s (still connected)", name.c_str());
        return kMidiOk;
    }
    jack_port_t* target = s.Gone(name) ? nullptr : jack_port_by_name(s.client, name.c_str());
    // jack_port_by_name also knows ports by their aliases; only the full
    // name that the listing shows counts.
    if (!target || name != jack_port_name(target) || !(jack_port_flags(target) & JackPortIsInput) ||
        std::strcmp(jack_port_type(target), JACK_DEFAULT_MIDI_TYPE) != 0) {
        qCDebug(MidiLog, "JACK: open %s: no such MIDI input port", name.c_str());
        return kMidiBadDeviceId;
    }
    const bool physical = (jack_port_flags(target) & JackPortIsPhysical) != 0;

    // Another device, or ours lost its connection when it went away.
    ReleaseConnection();
    if (s.Linked(name)) {
        // Someone else connected us there; that connection is theirs.
        m_bOwnConnection = false;
    } else {
        const int result = Connect(name);
        LogLibraryTexts();
        if (result != kMidiOk) {
            qCInfo(MidiLog, "JACK: open %s failed: %s", name.c_str(), GetErrorText(result).c_str());
            return result;
        }
    }
    m_strConnected = name;
    m_bTargetPhysical = physical;
    SetOpen(true);
    qCDebug(MidiLog, "JACK: open %s (%s connection, %s)", name.c_str(), m_bOwnConnection ? "own" : "another's",
            IsPaced() ? "paced as a cable" : "not paced");
    return kMidiOk;
}

int CJackMidiOutput::Connect(const std::string& name)
{
    Session& s = *m_pSession;
    const std::string failure = "The MIDI output cannot be connected to " + name + ".";
    // A connection to this port that we removed may still stand in the
    // current cycle's graph and would pass for the new one; the next graph
    // switch is without it (asked of the graph itself where no switch is
    // announced).
    if (s.bDisconnected && s.disconnectedName == name) {
        const uint64_t before = s.switchesAtDisconnect;
        s.WaitUntil(
            [&] {
                return s.graphSwitches.load(std::memory_order_acquire) != before ||
                       !jack_port_connected_to(s.port, name.c_str());
            },
            kConnectPeriods);
    }
    s.bDisconnected = false;
    // Counted before the request: the switch that brings the connection
    // into the cycle's graph is announced after it.
    const uint64_t switches = s.graphSwitches.load(std::memory_order_acquire);
    const int made = jack_connect(s.client, s.portName.c_str(), name.c_str());
    if (made != 0 && made != EEXIST) return Fail(kMidiError, failure);
    s.SetLinked(name, true);
    // The connection counts from the cycle in whose graph it stands; a
    // message queued before would be written into an unconnected port. Only
    // here, on a new connection, does the output ask the graph, and only
    // once the server has announced a switch since the request (libjack
    // would sleep a period in the question while the change is pending).
    // A server that announces no switches is asked after two cycles.
    const uint64_t cycles = s.cycles.load(std::memory_order_acquire);
    const Session::WaitEnd end = s.WaitUntil(
        [&] {
            const bool switched = made == EEXIST || s.graphSwitches.load(std::memory_order_acquire) != switches ||
                                  s.cycles.load(std::memory_order_acquire) >= cycles + 2;
            return switched && jack_port_connected_to(s.port, name.c_str()) != 0;
        },
        kConnectPeriods);
    if (end != Session::WaitEnd::Done) {
        if (made == 0) jack_disconnect(s.client, s.portName.c_str(), name.c_str());
        s.SetLinked(name, false);
        return Fail(kMidiError, failure);
    }
    m_bOwnConnection = made == 0;
    qCDebug(MidiLog, "JACK: connect %s to %s%s", s.portName.c_str(), name.c_str(),
            made == EEXIST ? " (it stood already)" : "");
    return kMidiOk;
}

bool CJackMidiOutput::Flush(std::size_t* notLeft)
{
    if (notLeft) *notLeft = 0;
    if (!m_pSession) return true;
    Session& s = *m_pSession;
    const uint32_t target = s.nextSeq;
    // Each message is told of once: those a flush gave up on are not waited
    // for again.
    if (target == s.flushedSeq && s.dropped.load(std::memory_order_relaxed) == s.droppedAtFlush) return true;
    const Session::WaitEnd end = s.WaitUntil([&] {
        // Acquire: pairs with the callback's release store of delivered.
        return !Before(s.delivered.load(std::memory_order_acquire), target);
    });
    // A flush that gave up counts as left what a cycle wrote into the port.
    const uint32_t delivered = end == Session::WaitEnd::Done ? s.delivered.load(std::memory_order_acquire)
                                                              : s.taken.load(std::memory_order_acquire);
    const uint32_t unsent = Before(delivered, target) ? target - delivered : 0;
    const uint64_t dropped = s.dropped.load(std::memory_order_relaxed);
    const std::size_t lost = unsent + static_cast<std::size_t>(dropped - s.droppedAtFlush);
    if (dropped != s.droppedAtFlush)
        qCInfo(MidiLog, "JACK: %llu messages dropped: they did not fit the port's buffer",
               static_cast<unsigned long long>(dropped - s.droppedAtFlush));
    s.droppedAtFlush = dropped;
    s.flushedSeq = target;
    if (unsent > 0) {
        // Release: the callback, which reads this with acquire, throws the
        // rest away instead of sending it late, maybe to another port.
        s.discardBefore.store(target, std::memory_order_release);
    }
    if (notLeft) *notLeft = lost;
    if (lost == 0) {
        qCDebug(MidiLog, "JACK: flush: every message has left");
        return true;
    }
    if (end == Session::WaitEnd::Stopped)
        Fail(kMidiError, kStoppedText);
    else if (end != Session::WaitEnd::Done)
        Fail(kMidiError, kStalledText);
    else
        Fail(kMidiError, std::to_string(lost) + (lost == 1 ? " message" : " messages") +
                             " did not fit the JACK MIDI port's buffer.");
    qCInfo(MidiLog, "JACK: flush: %zu messages did not leave: %s", lost, GetErrorText(kMidiError).c_str());
    return false;
}

void CJackMidiOutput::ReleaseConnection()
{
    if (m_strConnected.empty() || !m_pSession) return;
    Flush();
    Session& s = *m_pSession;
    if (m_bOwnConnection && !s.dead.load()) {
        // Counted before the request, so that no switch without it is missed.
        const uint64_t switches = s.graphSwitches.load(std::memory_order_acquire);
        if (jack_disconnect(s.client, s.portName.c_str(), m_strConnected.c_str()) == 0) {
            s.SetLinked(m_strConnected, false);
            s.switchesAtDisconnect = switches;
            s.bDisconnected = true;
            s.disconnectedName = m_strConnected;
            qCDebug(MidiLog, "JACK: disconnect from %s", m_strConnected.c_str());
        }
    }
    m_strConnected.clear();
    m_bOwnConnection = false;
    m_bTargetPhysical = false;
}

void CJackMidiOutput::SetKeepConnection(bool keep)
{
    m_bKeepConnection = keep;
    if (!keep && !IsOpen()) ReleaseConnection();
}

int CJackMidiOutput::Send(const uint8_t* bytes, std::size_t length)
{
    Session& s = *m_pSession;
    if (s.dead.load(std::memory_order_acquire)) return Fail(kMidiError, kStoppedText);
    const std::size_t most = MaxMessageSize();
    if (length > most)
        return Fail(kMidiError, "The message is too long for the JACK MIDI port: " + std::to_string(length) +
                                    " bytes, at most " + std::to_string(most) + ".");
    const RecordHeader header{s.nextSeq, IsPaced() ? kPaced : 0u};
    const std::size_t needed = sizeof(uint32_t) + sizeof header + length;
    while (s.queue.Write(&header, sizeof header, bytes, length) == CSpscRing::WriteResult::Full) {
        // The queue empties as the server takes the messages (at the
        // cable's pace to a hardware port).
        if (s.WaitUntil([&] { return s.queue.FreeBytes() >= needed; }) != Session::WaitEnd::Done)
            return Fail(kMidiError, s.dead.load() ? kStoppedText : kStalledText);
    }
    ++s.nextSeq;
    return kMidiOk;
}

void CJackMidiOutput::Close()
{
    if (!IsOpen()) return;
    SetOpen(false);
    qCDebug(MidiLog, "JACK: close%s", m_bKeepConnection ? " (the connection stays for the next open)" : "");
    if (!m_bKeepConnection) ReleaseConnection();
}

}  // namespace orv
