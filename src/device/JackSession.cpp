// SPDX-License-Identifier: GPL-3.0-or-later
// The JACK client's callbacks. The process callback runs on JACK's real-time
// thread and touches only the queues, the session's atomics, the cycle
// semaphores and the input's wake descriptor: no lock, no allocation, no log. The shutdown callback may run
// there too and only sets a flag and posts. The others run on JACK's
// notification thread; they take the session's link lock and the handler
// lock, and run the change handler.
#include "JackSession.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <mutex>
#include <string>

namespace orv {
namespace {

// A cable carries 31250 bits a second, 10 bits a byte.
constexpr uint64_t kCableMicrosPerByte = 320;

}  // namespace

void CJackMidiOutput::Session::CountUnconfirmed(uint32_t from, uint32_t to)
{
    if (Before(from, unconfirmedEnd)) from = unconfirmedEnd;
    if (!Before(from, to)) return;
    unconfirmed.fetch_add(to - from, std::memory_order_relaxed);
    unconfirmedEnd = to;
}

void CJackMidiOutput::Session::CountUnconfirmedSince(uint64_t at, uint64_t cycle)
{
    uint64_t first = at > kLossMarginCycles ? at - kLossMarginCycles : 0;
    if (cycle - first >= kHistoryCycles) first = cycle - (kHistoryCycles - 1);
    const uint32_t from = first == 0 ? 0 : writtenAt[(first - 1) % kHistoryCycles];
    CountUnconfirmed(from, writtenSeq);
}

int CJackMidiOutput::OnProcess(uint32_t frames, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    s->input.Process(frames);
    void* buffer = jack_port_get_buffer(s->port, frames);
    jack_midi_clear_buffer(buffer);
    s->maxEvent.store(jack_midi_max_event_size(buffer), std::memory_order_relaxed);
    const uint64_t rate = s->sampleRate.load(std::memory_order_relaxed);
    // Acquire: pairs with the release store of a flush that gave up.
    const uint32_t discard = s->discardBefore.load(std::memory_order_acquire);
    // What of it a flush has told of already (stored before the discard).
    const uint32_t told = s->toldBefore.load(std::memory_order_acquire);
    // Acquire: pairs with the linker's release store.
    const uint32_t unlinkBefore = s->linkDiscardBefore.load(std::memory_order_acquire);
    const uint64_t cycle = s->cycles.load(std::memory_order_relaxed);
    // A server that holds its next cycle back until every client has ended
    // the one before (a synchronous one) starts this cycle half a period or
    // more late by the clock, but only one period later by its frames:
    // nothing of ours was overwritten before a late receiver read it. A
    // server that went on without a late client (an asynchronous one) skips
    // cycles for us, and its frames run ahead: what was taken around that
    // xrun may have been lost or read twice, and so may it be when our own
    // callback was late on a busy machine. Only the first is taken as held
    // back.
    const jack_time_t start = jack_get_time();
    const jack_nframes_t frameStart = jack_last_frame_time(s->client);
    const uint64_t periodMicro = rate ? uint64_t(frames) * kMicro / rate : 0;
    if (cycle > 0 && start - s->lastCycleStart > periodMicro + periodMicro / 2 &&
        jack_nframes_t(frameStart - s->lastFrameStart) == frames)
        s->heldCycle = cycle;
    s->lastCycleStart = start;
    s->lastFrameStart = frameStart;
    // Acquire: pairs with the notification thread's release stores, so that
    // the cycle stored before each is seen.
    const uint64_t xruns = s->xruns.load(std::memory_order_acquire);
    if (xruns != s->xrunsSeen) {
        s->xrunsSeen = xruns;
        const uint64_t at = s->xrunCycle.load(std::memory_order_relaxed);
        if (s->heldCycle + kHeldWindowCycles >= at)
            s->xrunsHeld.fetch_add(1, std::memory_order_relaxed);
        else
            s->CountUnconfirmedSince(at, cycle);
    }
    // Acquire: pairs with the linker's release store, so that the failure
    // stored before it and the connection it made are seen; read before
    // the loss, so that a loss of the connection that epoch replaced is
    // never taken for one of the connection it made.
    const uint32_t stand = s->standEpoch.load(std::memory_order_acquire);
    const bool standFailed = s->failedEpoch.load(std::memory_order_relaxed) == stand;
    const bool lost = s->targetLost.load(std::memory_order_acquire);
    if (lost && !s->bLostSeen) s->CountUnconfirmedSince(s->lossCycle.load(std::memory_order_relaxed), cycle);
    s->bLostSeen = lost;
    const bool physicalLink = s->physicalLinks.load(std::memory_order_relaxed) != 0;
    jack_nframes_t last = 0;  // events go into the buffer in time order
    std::size_t length = 0;
    while (s->queue.Front(length)) {
        RecordHeader header{};
        s->queue.Read(0, &header, sizeof header);
        const std::size_t size = length - sizeof header;
        if (Before(header.seq, discard)) {
            s->queue.Pop();
            s->discarded.fetch_add(1, std::memory_order_relaxed);
            if (!Before(header.seq, told)) s->discardedUntold.fetch_add(1, std::memory_order_relaxed);
            s->takenSeq = header.seq + 1;
            continue;
        }
        // Written from the first cycle in which its connection stands; not
        // at all when that connection failed, a later one replaced it, or
        // it went before the record left.
        const bool unlinked = Before(header.seq, unlinkBefore);
        if (!unlinked && header.epoch != stand && !Before(header.epoch, stand)) break;
        if (unlinked || header.epoch != stand || standFailed) {
            s->queue.Pop();
            s->linkDiscarded.fetch_add(1, std::memory_order_relaxed);
            s->takenSeq = header.seq + 1;
            continue;
        }
        jack_nframes_t at = last;
        const bool paced = (header.flags & kPaced) != 0 || ((header.flags & kPaceAuto) != 0 && physicalLink);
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
            ++s->writtenSeq;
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
    if (lost) s->CountUnconfirmed(s->writtenBefore, s->writtenSeq);
    s->writtenAt[cycle % kHistoryCycles] = s->writtenSeq;
    s->writtenBefore = s->writtenSeq;
    s->delivered.store(s->takenBefore, std::memory_order_release);
    s->taken.store(s->takenSeq, std::memory_order_release);
    s->takenBefore = s->takenSeq;
    s->cycles.fetch_add(1, std::memory_order_seq_cst);
    // Only a waiting thread is told; it checks what this cycle took.
    s->WakeWaiters();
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
        s->input.OnPortRegistration(name, registered != 0);
        std::lock_guard<std::mutex> lock(s->linkMutex);
        // A port that comes under the name of one we were connected to is a
        // new port: nothing is connected to it yet. One that goes is no
        // longer connected either.
        if (!registered && name == s->target) s->LoseTargetLocked();
        s->SetLinkedLocked(name, false, false);
        if (registered)
            s->gonePorts.erase(name);
        else
            s->gonePorts.insert(name);
    }
    s->NoteChange();
}

void CJackMidiOutput::OnClientRegistration(const char* name, int registered, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    if (!registered && name) {
        const std::string prefix = std::string(name) + ":";
        std::lock_guard<std::mutex> lock(s->linkMutex);
        if (s->target.compare(0, prefix.size(), prefix) == 0) s->LoseTargetLocked();
    }
    s->NoteChange();
}

void CJackMidiOutput::OnPortConnect(uint32_t a, uint32_t b, int connected, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    jack_port_t* first = jack_port_by_id(s->client, a);
    jack_port_t* second = jack_port_by_id(s->client, b);
    jack_port_t* other = first == s->port ? second : second == s->port ? first : nullptr;
    if (!other) {
        // A connection to one of the input's ports.
        if (first && second && !s->input.OnConnect(second, jack_port_name(first), connected != 0))
            s->input.OnConnect(first, jack_port_name(second), connected != 0);
        return;
    }
    const std::string name = jack_port_name(other);
    const bool isPhysical = (jack_port_flags(other) & JackPortIsPhysical) != 0;
    std::lock_guard<std::mutex> lock(s->linkMutex);
    const bool was = s->links.count(name) != 0;
    s->SetLinkedLocked(name, connected != 0, isPhysical);
    if (!connected && name == s->target) s->LoseTargetLocked();
    // For the log: the output's own connections are told as it makes them.
    if (was != (connected != 0) && s->linkNews.size() < 16) s->linkNews.push_back((connected ? "+" : "-") + name);
}

int CJackMidiOutput::OnXrun(void* arg)
{
    auto* s = static_cast<Session*>(arg);
    s->xrunCycle.store(s->cycles.load(std::memory_order_relaxed), std::memory_order_relaxed);
    s->xruns.fetch_add(1, std::memory_order_release);
    return 0;
}

void CJackMidiOutput::OnPortRename(uint32_t, const char*, const char*, void* arg)
{
    auto* s = static_cast<Session*>(arg);
    s->NoteChange();
}

int CJackMidiOutput::OnGraphOrder(void* arg)
{
    auto* s = static_cast<Session*>(arg);
    {
        std::lock_guard<std::mutex> lock(s->linkMutex);
        s->gonePorts.clear();
    }
    s->graphSwitches.fetch_add(1, std::memory_order_release);
    // A client of the input's choice may be active now.
    s->input.Kick();
    // A connection waited for may stand now.
    s->WakeWaiters();
    // The server has switched to the changed graph: a listing now shows a
    // client that quit as gone.
    s->Announce();
    return 0;
}

void CJackMidiOutput::OnShutdown(void* arg)
{
    // JACK may call this on its real-time thread, like a signal handler:
    // a flag for the next call or Poll, and a post so that a wait ends now.
    auto* s = static_cast<Session*>(arg);
    s->dead.store(true, std::memory_order_release);
    s->callerWait.signal.Post();
    s->linkWait.signal.Post();
}

void CJackMidiOutput::Session::NoteChange()
{
    changeCycle.store(cycles.load(std::memory_order_relaxed), std::memory_order_relaxed);
    // Release: Poll, reading changes with acquire, sees the cycle count too.
    changes.fetch_add(1, std::memory_order_release);
    Announce();
}

}  // namespace orv
