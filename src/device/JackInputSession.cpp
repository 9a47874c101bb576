// SPDX-License-Identifier: GPL-3.0-or-later
// The input's part of a JACK client: Process on JACK's real-time thread (no
// lock, no allocation, no log), the link callbacks on its notification
// thread, the connector on a thread of its own.
#include "JackInputSession.h"

#include "JackMidiOutput.h"
#include "MidiLog.h"

#include <jack/midiport.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace orv {
namespace {

// The output's bounds: a wait gives up when no cycle has run for
// kStallPeriods periods, a connection that has not stood within
// kConnectPeriods cycles has failed. A choice not yet wholly connected (a
// port not there, a client not yet active) is tried again every
// kRetryInterval, besides whenever ports or the graph change.
constexpr unsigned kStallPeriods = CJackMidiOutput::kStallPeriods;
constexpr unsigned kConnectPeriods = CJackMidiOutput::kConnectPeriods;
constexpr std::chrono::milliseconds kRetryInterval = CJackMidiOutput::kRetryInterval;
// Epochs whose names are kept for records still in the ring.
constexpr std::size_t kKeptEpochs = 64;

}  // namespace

CWakeDescriptor::CWakeDescriptor() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CWakeDescriptor::~CWakeDescriptor()
{
    if (m_fd >= 0) ::close(m_fd);
}

void CWakeDescriptor::Wake() noexcept
{
    if (m_fd < 0) return;
    const uint64_t one = 1;
    // Full (never in practice) or interrupted: the descriptor is readable anyway.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

void CWakeDescriptor::Drain() noexcept
{
    if (m_fd < 0) return;
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(m_fd, &count, sizeof count);
}

void CInputCycleSignal::Wait(std::chrono::microseconds timeout)
{
    if (!m_bValid) {
        std::this_thread::sleep_for(timeout);
        return;
    }
    timespec until{};
    ::clock_gettime(CLOCK_REALTIME, &until);
    const long long ns = until.tv_nsec + static_cast<long long>(timeout.count()) * 1000;
    until.tv_sec += static_cast<time_t>(ns / 1000000000);
    until.tv_nsec = static_cast<long>(ns % 1000000000);
    while (::sem_timedwait(&m_sem, &until) != 0 && errno == EINTR) {
    }
}

void CJackInputSession::Process(jack_nframes_t frames) noexcept
{
    bool took = false;
    for (uint32_t slot = 0; slot < kInputPorts; ++slot) {
        // Acquire: pairs with the connector's release store of a port it registered.
        jack_port_t* port = ports[slot].load(std::memory_order_acquire);
        if (!port) continue;
        void* buffer = jack_port_get_buffer(port, frames);
        const uint32_t count = jack_midi_get_event_count(buffer);
        if (count == 0) continue;
        const InputRecordHeader header{slot, epochs[slot].load(std::memory_order_acquire)};
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
            switch (ring.Write(&header, sizeof header, event.buffer, event.size)) {
            case CSpscRing::WriteResult::Written: took = true; break;
            case CSpscRing::WriteResult::Full: ringFull.fetch_add(1, std::memory_order_relaxed); break;
            case CSpscRing::WriteResult::TooLarge: tooLarge.fetch_add(1, std::memory_order_relaxed); break;
            }
        }
    }
    cycles.fetch_add(1, std::memory_order_seq_cst);
    if (waiting.load(std::memory_order_seq_cst)) cycleSignal.Post();
    if (took && wake) wake->Wake();
}

void CJackInputSession::NewEpochLocked(unsigned slot)
{
    const std::string name = links[slot].size() == 1 ? links[slot].front().source : std::string();
    const uint32_t epoch = epochs[slot].load(std::memory_order_relaxed) + 1;
    names[slot].emplace_back(epoch, name);
    if (names[slot].size() > kKeptEpochs) names[slot].pop_front();
    // Release: the callback that tags a record with this epoch was
    // preceded by the name's entry.
    epochs[slot].store(epoch, std::memory_order_release);
}

bool CJackInputSession::OnConnect(jack_port_t* ours, const std::string& source, bool connected)
{
    unsigned slot = 0;
    while (slot < kInputPorts && ports[slot].load(std::memory_order_acquire) != ours) ++slot;
    if (slot == kInputPorts || !ours) return false;
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        auto& list = links[slot];
        const auto at = std::find_if(list.begin(), list.end(), [&](const Link& l) { return l.source == source; });
        if (connected && at == list.end())
            list.push_back({source, cycles.load(std::memory_order_acquire)});
        else if (!connected && at != list.end())
            list.erase(at);
        else
            return true;
        NewEpochLocked(slot);
    }
    // A connection of the choice that someone removed is made again.
    if (!connected) Kick();
    return true;
}

void CJackInputSession::OnPortRegistration(const std::string& name, bool registered)
{
    if (!registered) {
        std::lock_guard<std::mutex> lock(linkMutex);
        for (unsigned slot = 0; slot < kInputPorts; ++slot) {
            auto& list = links[slot];
            const auto at = std::find_if(list.begin(), list.end(), [&](const Link& l) { return l.source == name; });
            if (at == list.end()) continue;
            list.erase(at);
            NewEpochLocked(slot);
        }
    }
    if (name.compare(0, clientPrefix.size(), clientPrefix) != 0) Kick();
}

void CJackInputSession::Kick()
{
    std::lock_guard<std::mutex> lock(jobMutex);
    bKicked = true;
    jobChanged.notify_all();
}

std::string CJackInputSession::NameOf(uint32_t slot, uint32_t epoch)
{
    if (slot >= kInputPorts) return std::string();
    std::lock_guard<std::mutex> lock(linkMutex);
    for (auto at = names[slot].rbegin(); at != names[slot].rend(); ++at)
        if (at->first == epoch) return at->second;
    return std::string();
}

bool CJackInputSession::LinkedTo(unsigned slot, const std::string& source)
{
    std::lock_guard<std::mutex> lock(linkMutex);
    for (const Link& l : links[slot])
        if (l.source == source) return true;
    return false;
}

bool CJackInputSession::IsListening(const std::string& source)
{
    // The server switches to the graph with a new connection at the start
    // of its next cycle after announcing it: two of ours later it stands.
    const uint64_t now = cycles.load(std::memory_order_acquire);
    std::lock_guard<std::mutex> lock(linkMutex);
    for (const auto& list : links)
        for (const Link& l : list)
            if (l.source == source && now >= l.cycle + 2) return true;
    return false;
}

std::chrono::microseconds CJackInputSession::Period() const
{
    const uint32_t frames = bufferFrames ? bufferFrames->load(std::memory_order_relaxed) : 0;
    const uint32_t rate = sampleRate ? sampleRate->load(std::memory_order_relaxed) : 0;
    if (frames == 0 || rate == 0) return std::chrono::microseconds(10000);
    return std::chrono::microseconds(uint64_t(frames) * 1000000 / rate + 1);
}

template <typename Done>
bool CJackInputSession::WaitCycles(uint64_t n, Done done)
{
    waiting.store(true, std::memory_order_seq_cst);
    const uint64_t first = cycles.load(std::memory_order_seq_cst);
    uint64_t seen = first;
    auto progress = std::chrono::steady_clock::now();
    bool result = true;
    while (!done()) {
        if (seen - first >= n || (dead && dead->load(std::memory_order_acquire)) ||
            stopping.load(std::memory_order_acquire)) {
            result = false;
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
            result = false;
            break;
        }
    }
    waiting.store(false, std::memory_order_relaxed);
    return result;
}

bool CJackInputSession::Reconcile(const std::vector<std::string>& want)
{
    const auto wanted = [&](unsigned slot) { return slot < want.size() ? want[slot] : std::string(); };
    const auto twoCycles = [&] {
        const uint64_t from = cycles.load(std::memory_order_acquire);
        WaitCycles(kConnectPeriods, [&] { return cycles.load(std::memory_order_acquire) >= from + 2; });
    };
    // First what goes: our connections no longer chosen (before the same
    // source is connected to another port of ours) and the ports no longer
    // needed. Only connections the input made are removed.
    for (unsigned slot = 0; slot < kInputPorts; ++slot) {
        if (dead && dead->load(std::memory_order_acquire)) return false;
        jack_port_t* port = ports[slot].load(std::memory_order_relaxed);
        const std::string old = own[slot];
        if (!old.empty() && old != wanted(slot)) {
            own[slot].clear();
            // A source that left took the connection with it.
            const auto disconnect = [&] { return jack_disconnect(client, old.c_str(), jack_port_name(port)); };
            if (port && LinkedTo(slot, old) && Request(disconnect) == 0) {
                qCDebug(MidiLog, "JACK: input: disconnect %s from %s", old.c_str(), jack_port_name(port));
                // Until the graph is without it, its events would be told
                // under the port's next source.
                WaitCycles(kConnectPeriods, [&] { return !LinkedTo(slot, old); });
                twoCycles();
            }
        }
        if (slot > 0 && port && wanted(slot).empty()) {
            ports[slot].store(nullptr, std::memory_order_release);
            {
                std::lock_guard<std::mutex> lock(linkMutex);
                links[slot].clear();
                NewEpochLocked(slot);
            }
            // The process callback lets go of the port before it goes.
            twoCycles();
            Request([&] { return jack_port_unregister(client, port); });
        }
    }
    bool satisfied = true;
    for (unsigned slot = 0; slot < want.size() && slot < kInputPorts; ++slot) {
        if (dead && dead->load(std::memory_order_acquire)) return false;
        const std::string& source = want[slot];
        jack_port_t* port = ports[slot].load(std::memory_order_relaxed);
        if (!port) {
            const std::string name = "in-" + std::to_string(slot + 1);
            port = Request(
                [&] { return jack_port_register(client, name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0); });
            if (!port) {
                qCInfo(MidiLog, "JACK: input: the port %s cannot be registered", name.c_str());
                satisfied = false;
                continue;
            }
            ports[slot].store(port, std::memory_order_release);
        }
        if (LinkedTo(slot, source)) continue;
        // jack_port_by_name also knows ports by their aliases; only the
        // full name that the listing shows counts.
        jack_port_t* from = jack_port_by_name(client, source.c_str());
        if (!from || source != jack_port_name(from) || !(jack_port_flags(from) & JackPortIsOutput) ||
            std::strcmp(jack_port_type(from), JACK_DEFAULT_MIDI_TYPE) != 0 || jack_port_is_mine(client, from)) {
            satisfied = false;
            continue;
        }
        const int made = Request([&] { return jack_connect(client, source.c_str(), jack_port_name(port)); });
        if (made != 0 && made != EEXIST) {
            // A client not yet active, or a port just gone: tried again.
            satisfied = false;
            continue;
        }
        if (made == 0) own[slot] = source;
        const std::string ourName = jack_port_name(port);
        if (!WaitCycles(kConnectPeriods, [&] { return IsListening(source); })) {
            qCInfo(MidiLog, "JACK: input: the connection from %s to %s did not stand", source.c_str(), ourName.c_str());
            satisfied = false;
            continue;
        }
        qCDebug(MidiLog, "JACK: input: connect %s to %s%s", source.c_str(), ourName.c_str(),
                made == EEXIST ? " (it stood already)" : "");
    }
    return satisfied;
}

void CJackInputSession::Run()
{
    std::unique_lock<std::mutex> lock(jobMutex);
    bool satisfied = true;
    while (!bStop) {
        const auto due = [&] { return bStop || bKicked || choiceSerial != appliedSerial; };
        if (satisfied)
            jobChanged.wait(lock, due);
        else
            jobChanged.wait_for(lock, kRetryInterval, due);
        if (bStop) break;
        bKicked = false;
        const std::vector<std::string> want = choice;
        const uint64_t serial = choiceSerial;
        lock.unlock();
        satisfied = Reconcile(want);
        lock.lock();
        appliedSerial = serial;
        jobApplied.notify_all();
    }
}

void CJackInputSession::SetChoice(const std::vector<std::string>& next, uint64_t serial)
{
    std::lock_guard<std::mutex> lock(jobMutex);
    if (bStop) return;
    choice = next;
    choiceSerial = serial;
    if (!connector.joinable()) connector = std::thread(&CJackInputSession::Run, this);
    jobChanged.notify_all();
}

bool CJackInputSession::WaitApplied(uint64_t serial, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(jobMutex);
    return jobApplied.wait_for(lock, timeout, [&] { return bStop || appliedSerial >= serial; }) && !bStop;
}

void CJackInputSession::StopConnector()
{
    std::thread ending;
    {
        std::lock_guard<std::mutex> lock(jobMutex);
        bStop = true;
        stopping.store(true, std::memory_order_release);
        jobChanged.notify_all();
        jobApplied.notify_all();
        ending = std::move(connector);
    }
    if (ending.joinable()) ending.join();
}

}  // namespace orv
