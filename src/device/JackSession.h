// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state of one JACK client, shared by CJackMidiOutput's operations
// (JackMidiOutput.cpp) and its client's callbacks (JackSession.cpp); private
// to the device library.
//
// Real-time rules: the process callback runs on JACK's real-time thread and
// touches only the queue, the atomics and the cycle semaphores: no lock, no
// allocation, no log. The shutdown callback may run there too and only sets
// a flag and posts. The other callbacks run on JACK's notification thread.
// The linker's part is its thread's; everything else here is the window
// thread's.

#include "JackInputSession.h"
#include "JackMidiOutput.h"
#include "SpscRing.h"

#include <jack/jack.h>

#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace orv {

constexpr std::size_t kQueueBytes = 65536;

// Why messages did not arrive, as the output and its linker tell it.
inline const char* const kStoppedText = "The JACK server has stopped.";
inline const char* const kStalledText = "The JACK server stopped taking MIDI messages.";
inline std::string ReceiverLeftText(const std::string& port)
{
    return "The receiving port " + port + " left or was disconnected.";
}
constexpr uint64_t kMicro = 1000000;

// Each queued message: its number (wrapping), how it is paced and the
// connection it was sent to (the link epoch), then its bytes.
struct RecordHeader {
    uint32_t seq;
    uint32_t flags;
    uint32_t epoch;
};
constexpr uint32_t kPaced = 1;
// Auto pacing: paced while any port ours is connected to is physical,
// whoever made the connection.
constexpr uint32_t kPaceAuto = 2;

// How far back a loss reaches: what the cycles before the one in which an
// xrun or a receiver's departure was announced took is not known to have
// arrived. The process callback keeps what each of the last kHistoryCycles
// cycles took.
constexpr unsigned kLossMarginCycles = 3;
constexpr unsigned kHistoryCycles = 64;
// An xrun announced within this many cycles after one of ours began late
// is taken as the server holding its cycle back (the announcement may come
// some cycles late on a busy machine).
constexpr unsigned kHeldWindowCycles = 16;

// True when sequence number a comes before b (both wrap).
inline bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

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

// One thread's wait for cycles: while it waits, the process callback posts
// its semaphore at the end of every cycle. Each thread that waits has its
// own, so that one's wait never takes the other's posts.
struct CCycleWaiter {
    CCycleSignal signal;
    std::atomic<bool> waiting{false};
    // Real-time safe.
    void PostIfWaiting()
    {
        if (waiting.load(std::memory_order_seq_cst)) signal.Post();
    }
};

// A change of the output's connection, made by the linker thread: what
// was queued before fromSeq leaves first, then our own connection goes and
// the one to port (none when empty) is made; messages of this epoch are
// held until it stands.
struct CLinkJob {
    uint32_t epoch = 0;
    uint32_t fromSeq = 0;
    std::string port;
    bool physical = false;
};

// The change handler, shared by the output and its sessions: a session may
// outlive its output on a thread that opens or closes it.
struct CJackChangeHandler {
    std::mutex mutex;
    std::function<void()> handler;
    void Announce()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (handler) handler();
    }
};

// One client on one server, from its opening to its closing. The process
// callback touches only the ring, the atomics below and the semaphore; the
// other callbacks run on JACK's notification thread.
struct CJackMidiOutput::Session {
    std::shared_ptr<CJackChangeHandler> changeHandler;
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    CSpscRing queue{kQueueBytes};
    CCycleWaiter callerWait;  // the caller's thread (Flush, Send)
    CCycleWaiter linkWait;    // the linker's
    std::string portName;
    std::size_t typeBufferBytes = 0;  // the MIDI port buffer, before a cycle tells better
    bool listingOnly = false;  // no ports, never activated: it only lists

    std::atomic<bool> dead{false};
    std::atomic<uint32_t> bufferFrames{0};
    std::atomic<uint32_t> sampleRate{0};
    // Process cycles run; only the process callback writes it.
    std::atomic<uint64_t> cycles{0};
    // Records up to this number (exclusive) were taken in a cycle that has
    // since been followed by another whole cycle of ours: they have left,
    // unless counted in unconfirmed (an xrun, the receiver's departure).
    std::atomic<uint32_t> delivered{0};
    // Records up to this number were written into the port (or dropped) in
    // a cycle that ended; whether the receivers read that cycle is known
    // only from the next one.
    std::atomic<uint32_t> taken{0};
    std::atomic<uint64_t> dropped{0};
    // Records thrown away unsent (before discardBefore), by the callback;
    // and of them those at or after toldBefore, which no flush has told of
    // as lost yet (a flush that gave up tells of its rest before it is
    // thrown away).
    std::atomic<uint64_t> discarded{0};
    std::atomic<uint64_t> discardedUntold{0};
    std::atomic<uint32_t> toldBefore{0};
    // Records before this number are thrown away unsent (a flush gave up on them).
    std::atomic<uint32_t> discardBefore{0};
    // Largest event an empty port buffer takes; 0 until the first cycle.
    std::atomic<std::size_t> maxEvent{0};
    // Xruns the server reported (xrun callback), and our cycle count at the latest.
    std::atomic<uint64_t> xruns{0};
    std::atomic<uint64_t> xrunCycle{0};
    // Xruns after which the server held our next cycle back (process callback).
    std::atomic<uint64_t> xrunsHeld{0};
    // Set when the connection to the target (the port the output opened)
    // went: removed by someone else, or its port or client left; with our
    // cycle count then. Cleared when the output opens a port anew.
    std::atomic<bool> targetLost{false};
    std::atomic<uint64_t> lossCycle{0};
    // Records not known to have arrived (process callback): taken in the
    // cycles around an xrun, or taken while the target was lost.
    std::atomic<uint64_t> unconfirmed{0};
    // Physical ports ours is connected to (notification thread).
    std::atomic<uint32_t> physicalLinks{0};
    // The latest link epoch the linker has finished (release: what it did
    // is visible), and the latest one whose connection failed; records of
    // an epoch after standEpoch are held, of an earlier one or a failed
    // one thrown away and counted in linkDiscarded.
    std::atomic<uint32_t> standEpoch{0};
    std::atomic<uint32_t> failedEpoch{UINT32_MAX};
    std::atomic<uint64_t> linkDiscarded{0};
    // Records before this number are thrown away and counted in
    // linkDiscarded: the connection they were sent to went before they left.
    std::atomic<uint32_t> linkDiscardBefore{0};
    // The epoch the target belongs to (SetTarget).
    std::atomic<uint32_t> targetEpoch{0};

    // The process callback's own.
    uint32_t takenSeq = 0;         // records taken so far (next number)
    uint32_t takenBefore = 0;      // takenSeq at the end of the previous cycle
    uint64_t cableBusyMicro = 0;   // frames x 10^6 from the cycle's start until the cable is free
    // Records written into the port's buffer so far: what is thrown away or
    // dropped is counted apart and never again as not known to have arrived.
    uint32_t writtenSeq = 0;
    uint32_t writtenBefore = 0;    // writtenSeq at the end of the previous cycle
    uint32_t writtenAt[kHistoryCycles] = {};  // writtenSeq at the end of cycle c, at c % kHistoryCycles
    uint64_t xrunsSeen = 0;
    jack_time_t lastCycleStart = 0;  // microseconds, JACK's clock
    jack_nframes_t lastFrameStart = 0;  // the server's frame time at that cycle's start
    uint64_t heldCycle = 0;        // the latest cycle that started late: the server held it back
    bool bLostSeen = false;
    uint32_t unconfirmedEnd = 0;   // written records before this are counted in unconfirmed already

    // Notification thread: a change that the list shows, announced now and
    // by Poll again once the server has finished it.
    void NoteChange();
    void Announce() { changeHandler->Announce(); }

    // Process callback: the written records from `from` up to `to`
    // (writtenSeq's count) are not known to have arrived; each is counted once.
    void CountUnconfirmed(uint32_t from, uint32_t to);
    // Process callback, at the start of cycle `cycle`: what was taken since
    // kLossMarginCycles cycles before cycle `at` is not known to have arrived.
    void CountUnconfirmedSince(uint64_t at, uint64_t cycle);

    // The window thread's own.
    uint32_t nextSeq = 0;          // number of the next record
    uint32_t epoch = 0;            // link epoch of the records sent now
    uint64_t linkDiscardedAtFlush = 0;
    uint64_t discardedUntoldAtFlush = 0;
    uint64_t droppedAtFlush = 0;
    uint32_t flushedSeq = 0;       // nextSeq at the end of the last Flush
    uint64_t unconfirmedAtFlush = 0;
    uint64_t xrunsAtFlush = 0;
    uint64_t xrunsLogged = 0;

    // The ports ours is connected to, from the port-connect callback; the
    // ports announced as gone since the last graph switch. A synchronous
    // server may go on showing the port of a client that closed while
    // connected to ours until its graph next switches; from then on its
    // graph tells the truth again, and a port of that name that came
    // meanwhile is listed.
    std::mutex linkMutex;
    std::set<std::string> links;
    std::set<std::string> physical;   // those of links that are physical
    std::set<std::string> gonePorts;
    std::string target;               // the port the output opened; empty after it let go
    // Connections and disconnections of our port that the log has not told
    // of yet ("+name" or "-name"), at most a few, and those of them that
    // the linker made itself, which are not told as another's.
    std::vector<std::string> linkNews;
    std::set<std::string> ownNews;
    // Graph switches heard (graph-order callback).
    std::atomic<uint64_t> graphSwitches{0};
    // Changes announced (notification thread) and the cycle count at the
    // latest, so that Poll can tell once the server has finished with them.
    std::atomic<uint32_t> changes{0};
    std::atomic<uint64_t> changeCycle{0};
    uint32_t changesListed = 0;  // window thread: changes that Poll has told of

    // The linker: a thread that makes and removes the output's connections
    // (jack_connect and jack_disconnect wait for the server's answer), job
    // by job, in the order they were queued (JackOutputLinks.cpp).
    std::mutex jobMutex;
    std::condition_variable jobQueued;
    std::deque<CLinkJob> jobs;
    bool bLinkerStop = false;
    std::atomic<bool> linkerStopping{false};
    std::string linkReason;  // why records were last thrown away (jobMutex)
    std::thread linker;
    // Requests to the server from the linker and the input's connector go
    // one at a time over the client's channel.
    std::mutex requestMutex;
    // The linker's own.
    std::string ownLink;  // the connection it made and has not removed
    uint64_t switchesAtDisconnect = 0;  // when it last disconnected, and from what
    bool bDisconnected = false;
    std::string disconnectedName;

    // Window thread: hands the linker a job (starting it the first time).
    void QueueLink(CLinkJob job);
    // Any thread but the linker's: asks the linker to end; waits for it
    // when join.
    void StopLinker(bool join);
    // The linker's thread: jobs until it is stopped; one job.
    void RunLinker();
    bool ApplyLink(const CLinkJob& job, std::string& reason);
    // Runs a change of our port's connections that the server announces as
    // news (news: "+name" or "-name"), one request at a time with the
    // input's; the news is not logged as another client's. The request's
    // result: anything but 0 announces nothing.
    template <typename Call>
    int OwnRequest(const std::string& news, Call call)
    {
        {
            std::lock_guard<std::mutex> lock(linkMutex);
            if (ownNews.size() < 64) ownNews.insert(news);
        }
        int result = 0;
        {
            std::lock_guard<std::mutex> lock(requestMutex);
            result = call();
        }
        if (result != 0) {
            std::lock_guard<std::mutex> lock(linkMutex);
            ownNews.erase(news);
        }
        return result;
    }
    // Removes our connection to old; false when it was gone already.
    bool Disconnect(const std::string& old);
    // Asks for our connection to name: 0, EEXIST when it stood, or the error.
    int RequestConnect(const std::string& name, bool isPhysical);
    // Waits until the connection to name stands in the cycles' graph and
    // the one to gone (when not empty) no longer does; standing: nothing
    // was asked of the server.
    bool WaitStands(const std::string& name, const std::string& gone, uint64_t switches, bool standing);
    std::string LinkReason()
    {
        std::lock_guard<std::mutex> lock(jobMutex);
        return linkReason;
    }

    // The input's ports, ring and connector (JackInputSession.h).
    CJackInputSession input;

    ~Session()
    {
        // The linker and the connector call libjack on this client: they end first.
        StopLinker(true);
        input.StopConnector();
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
    void SetLinked(const std::string& name, bool linked, bool isPhysical = false)
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        SetLinkedLocked(name, linked, isPhysical);
    }
    // With linkMutex held.
    void SetLinkedLocked(const std::string& name, bool linked, bool isPhysical)
    {
        if (linked) {
            links.insert(name);
            if (isPhysical) physical.insert(name);
        } else {
            links.erase(name);
            physical.erase(name);
        }
        physicalLinks.store(static_cast<uint32_t>(physical.size()), std::memory_order_relaxed);
    }
    // The output sends to name from now on (empty: to no one), the
    // records of epoch; a loss of that connection is told from now on.
    void SetTarget(const std::string& name, uint32_t ofEpoch)
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        target = name;
        targetEpoch.store(ofEpoch, std::memory_order_relaxed);
        targetLost.store(false, std::memory_order_release);
    }
    // Whether the connection that the records of ofEpoch go to was lost.
    bool TargetLost(uint32_t ofEpoch) const
    {
        return targetLost.load(std::memory_order_acquire) &&
               targetEpoch.load(std::memory_order_relaxed) == ofEpoch;
    }
    // With linkMutex held: the connection to the target went.
    void LoseTargetLocked()
    {
        if (target.empty() || targetLost.load(std::memory_order_relaxed)) return;
        lossCycle.store(cycles.load(std::memory_order_relaxed), std::memory_order_relaxed);
        targetLost.store(true, std::memory_order_release);
        // A flush waiting for the rest ends now.
        WakeWaiters();
    }
    // Real-time safe: a caller or the linker waiting for a cycle, a
    // connection or a loss looks again.
    void WakeWaiters()
    {
        callerWait.PostIfWaiting();
        linkWait.PostIfWaiting();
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
    // periods, or after maxCycles cycles. w is the calling thread's.
    template <typename Done>
    WaitEnd WaitUntil(CCycleWaiter& w, Done done, uint64_t maxCycles = UINT64_MAX)
    {
        CCycleSignal& cycleSignal = w.signal;
        std::atomic<bool>& waiting = w.waiting;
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

}  // namespace orv
