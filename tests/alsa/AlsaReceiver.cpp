// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaReceiver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace orv::test {
namespace {

// Bytes of a channel or system common message by its status byte.
std::size_t MessageLength(uint8_t status)
{
    // Program change and channel pressure (0xC0 to 0xDF) carry one data byte, the other channel
    // messages two: 0xC5 & 0xE0 is 0xC0, so 2 bytes; 0x90 & 0xE0 is 0x80, so 3.
    if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 2 : 3;
    if (status == 0xF1 || status == 0xF3) return 2;
    if (status == 0xF2) return 3;
    return 1;
}

// Asks the sequencer for the names as they stand now, for any client and not just the caller's
// own. Empty when the client or port is gone.
std::string ListedName(snd_seq_t* seq, int client, int port)
{
    snd_seq_client_info_t* cinfo;
    snd_seq_port_info_t* pinfo;
    snd_seq_client_info_alloca(&cinfo);
    snd_seq_port_info_alloca(&pinfo);
    if (snd_seq_get_any_client_info(seq, client, cinfo) < 0) return {};
    if (snd_seq_get_any_port_info(seq, client, port, pinfo) < 0) return {};
    return std::string(snd_seq_client_info_get_name(cinfo)) + ":" + snd_seq_port_info_get_name(pinfo);
}

// One byte makes the pipe's read end readable, which ends a poll without a timeout. The reading
// threads never take the byte out, so the wake-up cannot be missed, even if it comes before the
// poll.
void Wake(int fd)
{
    const char byte = 1;
    (void)!write(fd, &byte, 1);
}

}  // namespace

int64_t MonotonicUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

bool HaveSequencer(std::string& why)
{
    snd_seq_t* seq = nullptr;
    const int result = snd_seq_open(&seq, "hw", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (result < 0) {
        why = std::string("no ALSA sequencer in this kernel (") + snd_strerror(result) +
              "); scripts/test-alsa.sh runs these cases in a guest kernel that has one";
        return false;
    }
    snd_seq_close(seq);
    return true;
}

// Starts a queue of its own and reads that queue's period from the kernel's timer list. Whatever
// step fails, the answer stays at 1000 µs.
int64_t QueueTickUs()
{
    constexpr int64_t kFinest = 1000;
    int64_t tick = kFinest;
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "hw", SND_SEQ_OPEN_DUPLEX, 0) < 0) return tick;
    // The queue's own timer is known only once it runs: the kernel falls
    // back to the system timer when the finer one cannot be loaded, and
    // says so only here.
    const int queue = snd_seq_alloc_queue(seq);
    // Starting a queue is itself an event in the output buffer; the drain sends it to the kernel,
    // so the timer is open before the list is read.
    if (queue >= 0 && snd_seq_start_queue(seq, queue, nullptr) >= 0 && snd_seq_drain_output(seq) >= 0) {
        std::ifstream timers("/proc/asound/seq/timer");
        // The space at the end keeps queue 1 from matching the heading of queue 10.
        const std::string ours = "Timer for queue " + std::to_string(queue) + " ";
        bool inOurs = false;
        for (std::string line; std::getline(timers, line);) {
            // Each heading switches the flag on or off, so a period line counts only under our own
            // queue.
            if (line.rfind("Timer for queue ", 0) == 0) inOurs = line.rfind(ours, 0) == 0;
            unsigned long seconds = 0, nanoseconds = 0;
            if (inOurs && std::sscanf(line.c_str(), " Period time : %lu.%lu", &seconds, &nanoseconds) == 2) {
                // The part after the point is nine digits of nanoseconds: "0.004000000" gives 0
                // and 4000000, so 4000 µs.
                tick = std::max(kFinest, int64_t(seconds) * 1000000 + int64_t(nanoseconds) / 1000);
                break;
            }
        }
    }
    // Closing the client also frees its queue, so this has to come after the list is read.
    snd_seq_close(seq);
    return tick;
}

void CAlsaEventLog::Add(const uint8_t* bytes, std::size_t length)
{
    // The code below looks at the first and last byte, so an empty piece must not get there.
    if (length == 0) return;
    std::lock_guard lock(m_mutex);
    // Only a message that doesn't start with F0, with no system exclusive pending, is complete as
    // it comes. F0 41 10 followed by 42 F7 takes the other branch twice and becomes one event,
    // with the time of its last piece.
    if (m_partial.empty() && bytes[0] != 0xF0) {
        m_events.push_back({std::vector<uint8_t>(bytes, bytes + length), MonotonicUs()});
    } else {
        m_partial.insert(m_partial.end(), bytes, bytes + length);
        if (m_partial.back() != 0xF7) return;
        m_events.push_back({m_partial, MonotonicUs()});
        m_partial.clear();
    }
    m_changed.notify_all();
}

// Splits a byte stream into messages. The unfinished message and the running status outlast the
// call, so a read may end anywhere within a message.
void CAlsaEventLog::AddStream(const uint8_t* bytes, std::size_t length)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < length; ++i) {
        const uint8_t b = bytes[i];
        // Logged at once, leaving the pending message and the running status as they were.
        if (b >= 0xF8) {  // real time: between any two bytes
            m_events.push_back({{b}, MonotonicUs()});
            continue;
        }
        if (b == 0xF7 && !m_partial.empty() && m_partial[0] == 0xF0) {
            m_partial.push_back(b);
        } else if (b & 0x80) {
            // A new status byte drops a message that was not finished. Channel statuses become the
            // running status; system common ones and F0 cancel it.
            m_partial.assign(1, b);
            m_nRunning = b < 0xF0 ? b : 0;
        } else if (m_partial.empty()) {
            if (!m_nRunning) continue;  // a stray data byte
            // The status is put back, so logged messages are complete: 90 3C 40 3E 40 gives 90 3C
            // 40 and 90 3E 40.
            m_partial.push_back(m_nRunning);
            m_partial.push_back(b);
        } else {
            m_partial.push_back(b);
        }
        const uint8_t status = m_partial[0];
        const bool whole = status == 0xF0 ? m_partial.back() == 0xF7 && m_partial.size() > 1
                                          : m_partial.size() >= MessageLength(status);
        if (whole) {
            m_events.push_back({m_partial, MonotonicUs()});
            // m_nRunning stays, since the next message may leave out its status byte.
            m_partial.clear();
        }
    }
    m_changed.notify_all();
}

// Returns a copy made under the lock, so the caller can walk through it while more events arrive.
std::vector<CAlsaEvent> CAlsaEventLog::Events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<uint8_t> CAlsaEventLog::Bytes() const
{
    std::lock_guard lock(m_mutex);
    std::vector<uint8_t> bytes;
    for (const CAlsaEvent& e : m_events) bytes.insert(bytes.end(), e.bytes.begin(), e.bytes.end());
    return bytes;
}

std::size_t CAlsaEventLog::Count() const
{
    std::lock_guard lock(m_mutex);
    return m_events.size();
}

// Also forgets a half-received message and the running status, so that nothing from before leaks
// into the next event.
void CAlsaEventLog::Clear()
{
    std::lock_guard lock(m_mutex);
    m_events.clear();
    m_partial.clear();
    m_nRunning = 0;
}

// Counts everything since the last Clear, not just what comes during the call, so events already
// logged satisfy it at once.
bool CAlsaEventLog::WaitForEvents(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_events.size() >= n; });
}

CAlsaReceiver::CAlsaReceiver(const std::string& clientName, unsigned portType, std::chrono::microseconds readDelay,
                             unsigned inputPool)
    : m_strName(clientName), m_readDelay(readDelay)
{
    // Non-blocking, because Run reads until the sequencer has nothing left and must then get back
    // to its poll.
    int result = snd_seq_open(&m_pSeq, "hw", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (result < 0) {
        m_pSeq = nullptr;
        m_strError = std::string("no sequencer: ") + snd_strerror(result);
        return;
    }
    snd_seq_set_client_name(m_pSeq, clientName.c_str());
    if (inputPool) snd_seq_set_client_pool_input(m_pSeq, inputPool);
    m_nClient = snd_seq_client_id(m_pSeq);
    // The two capabilities let other clients send to the port directly and subscribe it to theirs.
    m_nPort = snd_seq_create_simple_port(m_pSeq, "in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, portType);
    if (m_nPort < 0 || pipe(m_stopPipe) != 0) {
        m_strError = std::string("no port: ") + snd_strerror(m_nPort);
        snd_seq_close(m_pSeq);
        m_pSeq = nullptr;
        return;
    }
    // Started last: Run uses the sequencer handle, the port's descriptors and the pipe from its
    // first lines on.
    m_thread = std::thread([this] { Run(); });
}

bool CAlsaReceiver::ListenTo(int client, int port)
{
    const int result = snd_seq_connect_from(m_pSeq, m_nPort, client, port);
    if (result < 0) m_strError = std::string("cannot listen: ") + snd_strerror(result);
    return result >= 0;
}

// Run looks at this only between a poll and the reading that follows, so a batch already being
// read is still finished.
void CAlsaReceiver::SetReading(bool reading)
{
    std::lock_guard lock(m_readMutex);
    m_bReading = reading;
    m_readChanged.notify_all();
}

void CAlsaReceiver::WaitUntilReading()
{
    std::unique_lock lock(m_readMutex);
    // m_bStopping ends the wait too; otherwise the destructor would wait forever for a receiver
    // that was told not to read.
    m_readChanged.wait(lock, [this] { return m_bReading || m_bStopping; });
}

// The thread may be waiting in either of two places: the flag frees it from WaitUntilReading, the
// pipe from poll. The handle and the pipe are closed only after the join, as the thread uses them
// until then.
CAlsaReceiver::~CAlsaReceiver()
{
    {
        std::lock_guard lock(m_readMutex);
        m_bStopping = true;
        m_readChanged.notify_all();
    }
    if (m_thread.joinable()) {
        Wake(m_stopPipe[1]);
        m_thread.join();
    }
    if (m_pSeq) snd_seq_close(m_pSeq);
    for (int fd : m_stopPipe)
        if (fd >= 0) close(fd);
}

std::string CAlsaReceiver::PortName() const
{
    return m_pSeq ? ListedName(m_pSeq, m_nClient, m_nPort) : std::string();
}

void CAlsaReceiver::Run()
{
    snd_midi_event_t* decoder = nullptr;
    snd_midi_event_new(1 << 16, &decoder);
    // Turns running status off in the decoder, so each decoded message starts with its own status
    // byte.
    snd_midi_event_no_status(decoder, 1);
    std::vector<uint8_t> buffer(1 << 16);
    const int count = snd_seq_poll_descriptors_count(m_pSeq, POLLIN);
    // Slot 0 is the stop pipe, the rest are the sequencer's descriptors.
    std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
    fds[0] = {m_stopPipe[0], POLLIN, 0};
    snd_seq_poll_descriptors(m_pSeq, fds.data() + 1, static_cast<unsigned>(count), POLLIN);
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) break;
        WaitUntilReading();
        for (;;) {
            snd_seq_event_t* event = nullptr;
            const int result = snd_seq_event_input(m_pSeq, &event);
            // The input pool overflowed and events were lost. This is a notice, not the end of the
            // input, so reading goes on.
            if (result == -ENOSPC) {
                ++m_nOverflows;
                continue;
            }
            if (result < 0 || !event) break;
            // System exclusive is taken straight from the event, which may hold only a piece; the
            // log joins the pieces.
            if (event->type == SND_SEQ_EVENT_SYSEX) {
                m_log.Add(static_cast<const uint8_t*>(event->data.ext.ptr), event->data.ext.len);
            } else {
                snd_midi_event_reset_decode(decoder);
                const long n = snd_midi_event_decode(decoder, buffer.data(), long(buffer.size()), event);
                // Events that have no MIDI form decode to no bytes and are not logged.
                if (n > 0) m_log.Add(buffer.data(), std::size_t(n));
            }
            if (m_readDelay.count() > 0) std::this_thread::sleep_for(m_readDelay);
        }
    }
    snd_midi_event_free(decoder);
}

bool FindVirmidi(int& card, std::string& portName)
{
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "hw", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) return false;
    snd_seq_client_info_t* cinfo;
    snd_seq_client_info_alloca(&cinfo);
    // The query goes on from the number after this one, so -1 makes it start at client 0.
    snd_seq_client_info_set_client(cinfo, -1);
    card = -1;
    while (snd_seq_query_next_client(seq, cinfo) >= 0) {
        const std::string name = snd_seq_client_info_get_name(cinfo);
        // Compares the beginning only, as the card's numbers follow in the name. Clients that
        // belong to no card report a negative one.
        if (name.rfind("Virtual Raw MIDI", 0) == 0 && snd_seq_client_info_get_card(cinfo) >= 0) {
            card = snd_seq_client_info_get_card(cinfo);
            portName = ListedName(seq, snd_seq_client_info_get_client(cinfo), 0);
            break;
        }
    }
    snd_seq_close(seq);
    return card >= 0;
}

CVirmidiCable::CVirmidiCable()
{
    int card = -1;
    if (!FindVirmidi(card, m_strPortName)) {
        m_strError = "no snd-virmidi card (modprobe snd-virmidi)";
        return;
    }
    const std::string device = "hw:" + std::to_string(card) + ",0";
    // Opens the input side only, non-blocking so that the read loop in Run ends once the cable is
    // empty.
    const int result = snd_rawmidi_open(&m_pIn, nullptr, device.c_str(), SND_RAWMIDI_NONBLOCK);
    if (result < 0 || pipe(m_stopPipe) != 0) {
        m_pIn = nullptr;
        m_strError = device + " cannot be opened: " + snd_strerror(result);
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

// Stops and joins the thread before closing the handle it reads from.
CVirmidiCable::~CVirmidiCable()
{
    if (m_thread.joinable()) {
        Wake(m_stopPipe[1]);
        m_thread.join();
    }
    if (m_pIn) snd_rawmidi_close(m_pIn);
    for (int fd : m_stopPipe)
        if (fd >= 0) close(fd);
}

void CVirmidiCable::Run()
{
    const int count = snd_rawmidi_poll_descriptors_count(m_pIn);
    std::vector<pollfd> fds(static_cast<std::size_t>(count) + 1);
    fds[0] = {m_stopPipe[0], POLLIN, 0};
    snd_rawmidi_poll_descriptors(m_pIn, fds.data() + 1, static_cast<unsigned>(count));
    uint8_t buffer[4096];
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) break;
        for (;;) {
            const ssize_t n = snd_rawmidi_read(m_pIn, buffer, sizeof buffer);
            if (n <= 0) break;
            // A read returns whatever has come, up to 4096 bytes, and may cut a message; AddStream
            // finishes it with the next read.
            m_log.AddStream(buffer, std::size_t(n));
        }
    }
}

}  // namespace orv::test
