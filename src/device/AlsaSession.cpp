// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaSession.h"

#include "MidiLog.h"

#ifdef ORV_HAVE_ALSA_LIB
#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace orv {
namespace {

constexpr int64_t kCableUsPerByte = 320;  // 31250 baud, 10 bits a byte
constexpr int kOutputPool = 2000;         // the most the kernel gives a client
constexpr std::size_t kMaxMessage = 32768;
constexpr std::size_t kCellBytes = sizeof(snd_seq_event_t);
// How long a receiver may take nothing before the send gives up on it.
constexpr int64_t kStallUs = 3000000;
constexpr int64_t kMarginUs = 2000000;

// The kernel's answer about any client's pools (alsa-lib asks only of its
// own): how much of a receiver's input is free.
struct CKernelClientPool {
    int client;
    int output_pool;
    int input_pool;
    int output_room;
    int output_free;
    int input_free;
    char reserved[64];
};
constexpr unsigned long kGetClientPool = _IOWR('S', 0x4b, CKernelClientPool);
// The kernel's event type of a refusal bounced to its sender (alsa-lib does
// not name it).
constexpr int kKernelErrorEvent = 130;

int64_t NowUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The cells an event takes in a pool: one, and its data in cells after it.
std::size_t CellsOf(std::size_t sysexLength)
{
    return 1 + (sysexLength + kCellBytes - 1) / kCellBytes;
}

}  // namespace

CAlsaSession::~CAlsaSession()
{
    if (!m_pSeq) return;
    std::size_t notLeft = 0;
    Flush(&notLeft);
    snd_seq_close(m_pSeq);
}

bool CAlsaSession::Start(const std::string& clientName)
{
    // Duplex: a queued event that a receiver refuses comes back as an error
    // (or counts as lost on this client), so Flush can tell of it.
    int result = snd_seq_open(&m_pSeq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (result < 0) {
        m_pSeq = nullptr;
        m_strError = snd_strerror(result);
        return false;
    }
    snd_seq_set_client_name(m_pSeq, clientName.c_str());
    snd_seq_client_info_t* info;
    snd_seq_client_info_alloca(&info);
    if (snd_seq_get_client_info(m_pSeq, info) == 0) {
        snd_seq_client_info_set_error_bounce(info, 1);
        snd_seq_set_client_info(m_pSeq, info);
    }
    snd_seq_set_output_buffer_size(m_pSeq, 2 * kMaxMessage + 4096);
    snd_seq_set_client_pool_output(m_pSeq, kOutputPool);
    m_nPort = snd_seq_create_simple_port(m_pSeq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                         SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    m_nQueue = snd_seq_alloc_named_queue(m_pSeq, "OrvaneProg cable");
    pollfd fd{};
    if (m_nPort < 0 || m_nQueue < 0 || snd_seq_poll_descriptors(m_pSeq, &fd, 1, POLLOUT) != 1) {
        m_strError = snd_strerror(m_nPort < 0 ? m_nPort : m_nQueue);
        snd_seq_close(m_pSeq);
        m_pSeq = nullptr;
        return false;
    }
    m_nFd = fd.fd;
    snd_seq_start_queue(m_pSeq, m_nQueue, nullptr);
    snd_seq_drain_output(m_pSeq);
    m_nQueueStartUs = NowUs();
    return true;
}

std::vector<CAlsaSession::Port> CAlsaSession::ListPorts()
{
    if (!m_pSeq) return {};
    return ListPortsOf(m_pSeq, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, OwnClients());
}

std::vector<int> CAlsaSession::OwnClients() const
{
    std::vector<int> own = m_ownClients;
    if (m_pSeq) own.push_back(snd_seq_client_id(m_pSeq));
    return own;
}

std::vector<CAlsaSession::Port> CAlsaSession::ListPortsOf(snd_seq_t* seq, unsigned caps,
                                                          const std::vector<int>& ownClients)
{
    std::vector<Port> ports;
    snd_seq_client_info_t* cinfo;
    snd_seq_port_info_t* pinfo;
    snd_seq_client_info_alloca(&cinfo);
    snd_seq_port_info_alloca(&pinfo);
    snd_seq_client_info_set_client(cinfo, -1);
    // Which ports RtMidi lists, in its order: with these capabilities and
    // subscribable, of a MIDI, synthesizer or program type, the system
    // client left out.
    while (snd_seq_query_next_client(seq, cinfo) >= 0) {
        const int client = snd_seq_client_info_get_client(cinfo);
        if (client == SND_SEQ_CLIENT_SYSTEM ||
            std::find(ownClients.begin(), ownClients.end(), client) != ownClients.end())
            continue;
        snd_seq_port_info_set_client(pinfo, client);
        snd_seq_port_info_set_port(pinfo, -1);
        while (snd_seq_query_next_port(seq, pinfo) >= 0) {
            const unsigned type = snd_seq_port_info_get_type(pinfo);
            if (!(type & (SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_APPLICATION)))
                continue;
            const unsigned has = snd_seq_port_info_get_capability(pinfo);
            if ((has & caps) != caps || (has & SND_SEQ_PORT_CAP_NO_EXPORT)) continue;
            ports.push_back({std::string(snd_seq_client_info_get_name(cinfo)) + ":" + snd_seq_port_info_get_name(pinfo),
                             client, snd_seq_port_info_get_port(pinfo), type});
        }
    }
    // Numbers only where a name alone would not tell two ports apart.
    std::map<std::string, int> uses;
    for (const Port& p : ports) ++uses[p.name];
    for (Port& p : ports)
        if (uses[p.name] > 1) p.name += " " + std::to_string(p.client) + ":" + std::to_string(p.port);
    return ports;
}

bool CAlsaSession::Connect(const Port& port)
{
    snd_seq_port_subscribe_t* sub;
    snd_seq_port_subscribe_alloca(&sub);
    snd_seq_addr_t sender{static_cast<unsigned char>(snd_seq_client_id(m_pSeq)), static_cast<unsigned char>(m_nPort)};
    snd_seq_addr_t dest{static_cast<unsigned char>(port.client), static_cast<unsigned char>(port.port)};
    snd_seq_port_subscribe_set_sender(sub, &sender);
    snd_seq_port_subscribe_set_dest(sub, &dest);
    const bool same = m_bConnected && m_target.client == port.client && m_target.port == port.port;
    if (same && snd_seq_get_port_subscription(m_pSeq, sub) == 0) {
        m_target = port;
        return true;
    }
    if (m_bConnected && !same) {
        // What is still on its way to the old port goes there first.
        std::size_t notLeft = 0;
        Flush(&notLeft);
        if (m_bOwnConnection) snd_seq_disconnect_to(m_pSeq, m_nPort, m_target.client, m_target.port);
    }
    m_bConnected = false;
    const int result = snd_seq_connect_to(m_pSeq, m_nPort, port.client, port.port);
    if (result < 0 && result != -EBUSY) {  // EBUSY: someone connected them already
        m_strError = std::string("The port cannot be connected: ") + snd_strerror(result);
        return false;
    }
    m_bConnected = true;
    m_bOwnConnection = result == 0;
    m_nStalledReader = -1;
    m_target = port;
    m_nLostBefore = LostOnTheWay();
    qCDebug(MidiLog, "ALSA: connected to %d:%d type 0x%x, %s", port.client, port.port, port.type,
            Cable() ? "at the cable's rate" : "as fast as it reads");
    return true;
}

bool CAlsaSession::Cable() const
{
    if (m_pacing != MidiPacing::Auto) return m_pacing == MidiPacing::Cable;
    return (m_target.type & (SND_SEQ_PORT_TYPE_HARDWARE | SND_SEQ_PORT_TYPE_PORT)) != 0;
}

bool CAlsaSession::WaitWritable(int64_t deadlineUs)
{
    pollfd fd{m_nFd, POLLOUT, 0};
    for (;;) {
        const int64_t left = deadlineUs - NowUs();
        if (left <= 0) return false;
        const int ready = poll(&fd, 1, int(std::min<int64_t>(left / 1000 + 1, 1000)));
        if (ready > 0) return true;
    }
}

bool CAlsaSession::DrainOutput(int64_t deadlineUs)
{
    for (;;) {
        const int result = snd_seq_drain_output(m_pSeq);
        if (result == 0) return true;
        if (result != -EAGAIN && result < 0) {
            m_strError = std::string("The sequencer refused the messages: ") + snd_strerror(result);
            return false;
        }
        if (!WaitWritable(deadlineUs)) {
            m_strError = "The sequencer took no more messages in time.";
            return false;
        }
    }
}

std::vector<int> CAlsaSession::Readers()
{
    std::vector<int> readers;
    CKernelClientPool pool{};
    pool.client = m_target.client;
    if (ioctl(m_nFd, kGetClientPool, &pool) < 0) return readers;
    if (pool.input_pool > 0) {
        readers.push_back(m_target.client);
        return readers;
    }
    // A port of the kernel's own (Midi Through, a virmidi card) hands the
    // events on at once to the programs that read from it.
    snd_seq_query_subscribe_t* query;
    snd_seq_query_subscribe_alloca(&query);
    snd_seq_addr_t root{static_cast<unsigned char>(m_target.client), static_cast<unsigned char>(m_target.port)};
    snd_seq_query_subscribe_set_root(query, &root);
    snd_seq_query_subscribe_set_type(query, SND_SEQ_QUERY_SUBS_READ);
    snd_seq_query_subscribe_set_index(query, 0);
    while (snd_seq_query_port_subscribers(m_pSeq, query) >= 0) {
        const snd_seq_addr_t* reader = snd_seq_query_subscribe_get_addr(query);
        CKernelClientPool theirs{};
        theirs.client = reader->client;
        if (ioctl(m_nFd, kGetClientPool, &theirs) == 0 && theirs.input_pool > 0) readers.push_back(reader->client);
        snd_seq_query_subscribe_set_index(query, snd_seq_query_subscribe_get_index(query) + 1);
    }
    return readers;
}

std::size_t CAlsaSession::PendingCells()
{
    CKernelClientPool own{};
    own.client = snd_seq_client_id(m_pSeq);
    if (ioctl(m_nFd, kGetClientPool, &own) < 0) return 0;
    return std::size_t(std::max(0, own.output_pool - own.output_free));
}

bool CAlsaSession::WaitForReceiverRoom(std::size_t cells)
{
    for (const int reader : Readers()) {
        // Ours on the queue first, then the reader's room: an event that
        // passes from one to the other in between makes the check stricter,
        // never looser.
        std::size_t pending = PendingCells();
        CKernelClientPool pool{};
        pool.client = reader;
        if (ioctl(m_nFd, kGetClientPool, &pool) < 0) continue;  // gone meanwhile
        if (cells > std::size_t(pool.input_pool)) {
            m_strError = "The message is too long for the receiving program's input.";
            return false;
        }
        const auto roomy = [&] { return std::size_t(std::max(0, pool.input_free)) >= cells + pending; };
        // A reader that stalled once is not waited for again until it reads:
        // the window would hang for each message of a restore.
        if (m_nStalledReader == reader) {
            if (!roomy()) {
                m_strError = "The receiving program stopped reading its messages.";
                return false;
            }
            m_nStalledReader = -1;
        }
        int lastFree = pool.input_free;
        std::size_t lastPending = pending;
        int64_t progressUs = NowUs();
        while (!roomy()) {
            if (pool.input_free > lastFree || pending < lastPending) progressUs = NowUs();
            lastFree = pool.input_free;
            lastPending = pending;
            if (NowUs() - progressUs > kStallUs) {
                m_strError = "The receiving program stopped reading its messages.";
                m_nStalledReader = reader;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            pending = PendingCells();
            pool.client = reader;
            if (ioctl(m_nFd, kGetClientPool, &pool) < 0) break;  // gone: nobody to wait for
        }
    }
    return true;
}

unsigned CAlsaSession::LostOnTheWay()
{
    // Refusals that came back as errors; anything else in the input is no
    // news for an output.
    for (;;) {
        snd_seq_event_t* event = nullptr;
        const int result = snd_seq_event_input(m_pSeq, &event);
        if (result == -ENOSPC) continue;
        if (result < 0 || !event) break;
        if (event->type == kKernelErrorEvent) ++m_nBounced;
    }
    // Refusals whose error could not come back either.
    snd_seq_client_info_t* cinfo;
    snd_seq_client_info_alloca(&cinfo);
    unsigned lost = 0;
    if (snd_seq_get_client_info(m_pSeq, cinfo) == 0) lost = unsigned(snd_seq_client_info_get_event_lost(cinfo));
    return lost + m_nBounced;
}

std::size_t CAlsaSession::NotYetDue() const
{
    const int64_t now = NowUs();
    return std::size_t(std::count_if(m_due.begin(), m_due.end(), [now](int64_t due) { return due > now; }));
}

bool CAlsaSession::Send(const uint8_t* bytes, std::size_t length)
{
    if (!m_bConnected) {
        m_strError = "The port is not connected.";
        return false;
    }
    if (length > kMaxMessage) {
        m_strError = "The message is too long for the sequencer (at most " + std::to_string(kMaxMessage) + " bytes).";
        return false;
    }
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    std::size_t cells = 1;
    if (bytes[0] == 0xF0) {
        snd_seq_ev_set_sysex(&ev, unsigned(length), const_cast<uint8_t*>(bytes));
        cells = CellsOf(length);
    } else {
        snd_midi_event_t* encoder = nullptr;
        if (snd_midi_event_new(8, &encoder) < 0) {
            m_strError = "Out of memory.";
            return false;
        }
        snd_midi_event_encode(encoder, bytes, long(length), &ev);
        snd_midi_event_free(encoder);
        if (ev.type == SND_SEQ_EVENT_NONE) {
            m_strError = "The sequencer has no event for this message.";
            return false;
        }
    }
    snd_seq_ev_set_source(&ev, m_nPort);
    snd_seq_ev_set_subs(&ev);

    if (!WaitForReceiverRoom(cells)) return false;
    const int64_t now = NowUs();
    int64_t deadline = now + kMarginUs;
    if (Cable()) {
        // Due when the cable is free; the kernel's queue keeps the time.
        const int64_t queueNow = now - m_nQueueStartUs;
        const int64_t due = std::max(queueNow + 1000, m_nNextDueUs);
        m_nNextDueUs = due + int64_t(length) * kCableUsPerByte;
        snd_seq_real_time_t at{unsigned(due / 1000000), unsigned((due % 1000000) * 1000)};
        snd_seq_ev_schedule_real(&ev, m_nQueue, 0, &at);
        while (!m_due.empty() && m_due.front() <= now) m_due.pop_front();
        m_due.push_back(m_nQueueStartUs + due);
        deadline = m_nQueueStartUs + due + kMarginUs;
    } else {
        snd_seq_ev_set_direct(&ev);
    }
    for (;;) {
        const int result = snd_seq_event_output(m_pSeq, &ev);
        if (result >= 0) break;
        if (result != -EAGAIN || !WaitWritable(deadline)) {
            m_strError = std::string("The sequencer took no more messages: ") + snd_strerror(result);
            if (Cable()) m_due.pop_back();
            return false;
        }
    }
    if (Cable()) return DrainOutput(deadline);
    // A direct event takes no room of ours: EAGAIN is a receiver whose
    // input was full, and that event is lost to it.
    const int result = snd_seq_drain_output(m_pSeq);
    if (result == 0) return true;
    snd_seq_drop_output_buffer(m_pSeq);
    ++m_nRefused;
    m_strError = std::string("The receiver's input was full; the message was lost: ") + snd_strerror(result);
    return false;
}

bool CAlsaSession::Flush(std::size_t* notLeft)
{
    if (notLeft) *notLeft = 0;
    if (!m_pSeq) return true;
    const int64_t last = m_due.empty() ? NowUs() : std::max(NowUs(), m_due.back());
    const int64_t deadline = last + kMarginUs;
    bool ok = DrainOutput(deadline);
    // Every event handed on by the kernel: the whole output pool free again.
    snd_seq_client_pool_t* pool;
    snd_seq_client_pool_alloca(&pool);
    if (ok && snd_seq_get_client_pool(m_pSeq, pool) == 0 &&
        snd_seq_client_pool_get_output_free(pool) < snd_seq_client_pool_get_output_pool(pool)) {
        const std::size_t room = snd_seq_client_pool_get_output_room(pool);
        snd_seq_client_pool_set_output_room(pool, snd_seq_client_pool_get_output_pool(pool));
        snd_seq_set_client_pool(m_pSeq, pool);
        ok = WaitWritable(deadline);
        snd_seq_client_pool_set_output_room(pool, room);
        snd_seq_set_client_pool(m_pSeq, pool);
        if (!ok) m_strError = "The sequencer did not hand the messages on in time.";
    }
    if (!ok) {
        // What has not left by now never leaves.
        if (notLeft) *notLeft = std::max<std::size_t>(NotYetDue(), 1);
        snd_seq_drop_output(m_pSeq);
        m_due.clear();
        m_nNextDueUs = 0;
        return false;
    }
    m_due.clear();
    if (m_nRefused > 0) {
        if (notLeft) *notLeft = m_nRefused;
        m_strError = "The receiver's input was full; " + std::to_string(m_nRefused) + " messages were lost.";
        m_nRefused = 0;
        return false;
    }
    const unsigned lost = LostOnTheWay();
    if (lost > m_nLostBefore) {
        if (notLeft) *notLeft = lost - m_nLostBefore;
        // The receiver drops what waited in its input when it learns of the
        // overflow, so it may have lost more than the sequencer refused.
        m_strError = "The receiver's input was full; the sequencer refused " + std::to_string(lost - m_nLostBefore) +
                     " messages for it, and it may have lost more.";
        m_nLostBefore = lost;
        return false;
    }
    return true;
}

}  // namespace orv

#else
// Without alsa-lib there is no sequencer to start.
namespace orv {

CAlsaSession::~CAlsaSession() = default;
bool CAlsaSession::Start(const std::string&)
{
    m_strError = "built without alsa-lib";
    return false;
}
std::vector<CAlsaSession::Port> CAlsaSession::ListPorts() { return {}; }
std::vector<int> CAlsaSession::OwnClients() const { return m_ownClients; }
std::vector<CAlsaSession::Port> CAlsaSession::ListPortsOf(snd_seq_t*, unsigned, const std::vector<int>&) { return {}; }
bool CAlsaSession::Connect(const Port&) { return false; }
bool CAlsaSession::Send(const uint8_t*, std::size_t) { return false; }
bool CAlsaSession::Flush(std::size_t* notLeft)
{
    if (notLeft) *notLeft = 0;
    return true;
}

}  // namespace orv
#endif

namespace orv {

std::size_t CAlsaSession::FindPort(const std::vector<Port>& ports, const std::string& name)
{
    if (name.empty()) return ports.size();
    auto numbered = [](const Port& p) { return " " + std::to_string(p.client) + ":" + std::to_string(p.port); };
    // The name as listed, or with this day's numbers after it.
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (ports[i].name == name) return i;
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (ports[i].name + numbered(ports[i]) == name) return i;
    // A name with the numbers of another day: the one port of that name.
    const std::size_t space = name.rfind(' ');
    if (space == std::string::npos || name.find(':', space) == std::string::npos) return ports.size();
    const std::string bare = name.substr(0, space);
    std::size_t found = ports.size();
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const std::string numbers = numbered(ports[i]);
        const std::string& listed = ports[i].name;
        const bool carriesNumbers = listed.size() > numbers.size() &&
                                    listed.compare(listed.size() - numbers.size(), numbers.size(), numbers) == 0;
        const bool match = listed == bare || (carriesNumbers && listed.substr(0, listed.size() - numbers.size()) == bare);
        if (!match) continue;
        if (found != ports.size()) return ports.size();  // two of them: neither
        found = i;
    }
    return found;
}

}  // namespace orv
