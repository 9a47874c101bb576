// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutputBase.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orv {

struct CJackChangeHandler;
class CJackMidiInput;
class CWakeDescriptor;

// The MIDI output on JACK, on libjack directly: one client with one MIDI
// output port ("out") for as long as the server runs, and the input's
// ("in", see CJackMidiInput) beside it.
//
// Devices are the server's MIDI input ports other than our own, in the
// server's order, named "client:port". GetNumDevs takes a fresh listing;
// GetDevName reads the listing of the last GetNumDevs, so that a count and
// the names read after it agree. Open resolves a number in a fresh listing; OpenByName looks the
// name up in the server's graph when it has to connect.
//
// Opening a device hands its connection to the linker, a thread of the
// session's that asks the server (jack_connect, jack_disconnect) and waits
// until the connection stands in the server's process cycle; Open returns
// at once. Messages go into our own lock-free queue (CSpscRing) at once,
// each with the connection it is meant for, and the process callback
// writes them into the port from the first cycle in which that connection
// stands; when it cannot be made, they are thrown away and counted as lost
// with the reason. Which ports our port is connected to is known from
// JACK's port-connect callback, so an Open of the device already connected
// asks nothing of the server. The port stays registered, so connections
// that others make from it with a patchbay stay and receive every message
// too. Only the connection the output made itself is ever removed: when
// another device is opened, when Close is told not to keep it, and at
// destruction; each time once what was sent to it has left (or is lost).
//
// Delivery (Flush): a message counts as arrived once the cycle that wrote it
// has been followed by another cycle of ours, the connection to the port
// opened stood throughout (the port-connect and registration callbacks tell
// when it goes: removed by another client, or the port or its client left)
// and no xrun was reported around it with our cycles going on on time (an
// asynchronous server that went on without a late receiver, whose read of
// our buffer then may have missed or doubled it; an xrun after which our
// next cycle began late is taken as the server holding it back, which a
// synchronous server does and which loses nothing). What was written in the
// kLossMarginCycles cycles before such news, and after it, is counted in
// UnconfirmedMessages; Flush fails with that count and the reason, and the
// rest of the queue is thrown away, not sent later to a port that comes
// under the same name.
//
// Pacing (SetPacing): while our port is connected to any port whose flags
// say it is physical (JackPortIsPhysical, as bridges to MIDI hardware
// register theirs), whoever made the connection, no message starts before
// the one before it has crossed a 31250-baud cable, spread over as many
// cycles as that takes; to other ports only, the messages leave in the next
// cycle. Send never waits for the pacing: the queue holds
// 64 kB, a full restore about 4 kB.
//
// Every wait is counted in the server's periods (its buffer size and
// sample rate, kept current by its callbacks) and ends when the process
// callback posts the cycle semaphore: a wait fails when no cycle has run
// for kStallPeriods periods, at once when the server has stopped. A server
// that is frozen (SIGSTOP) counts as stopped after those periods; a stall of
// a few periods does not fail a send that then completes. Opening and
// closing a client wait for the server's answer: both run on a thread of
// their own, waited for at most kOpenWait and kCloseWait.
//
// The server may stop at any time: the output hears it (the shutdown
// callback sets a flag, nothing more), closes its dead client for good at
// the next call, and has no devices until a server answers again. It tries
// again at most every kRetryInterval, on any call or on Poll. Nothing is
// printed; what happens goes into the log category orvaneprog.midi, off by
// default (see MidiLog.h).
//
// The change handler runs when ports or clients come or go or are renamed,
// and when the server has switched its graph (JACK's graph-order callback);
// Poll answers true once more when two cycles have run since the last of
// these, so that a listing taken then shows a change that the server was
// still making when it was announced (a receiver that closes its client).
//
// Threading: every operation on one thread at a time, the caller's (the
// window thread; the start-up thread before it hands the output over);
// none of them waits on the server but Flush and a Send into a full queue,
// which wait in periods (see above). The opener and closer threads touch
// only the session they open or close; the linker only the session's
// connections; the input's connector thread only the input's part of its
// session; requests of the last two go to the server one at a time. The
// process callback runs on JACK's real-time thread and touches only the
// queues, atomics, the cycle semaphores and the input's eventfd: no lock, no
// allocation, no log. The shutdown callback may run there too and only sets
// a flag and posts. The other callbacks run on JACK's notification thread;
// they take the session's link locks, the handler lock and the input's job
// lock, and run the change handler.
class CJackMidiOutput final : public CMidiOutputBase {
public:
    static constexpr std::chrono::milliseconds kRetryInterval{500};
    // A wait gives up when no process cycle has run for this many periods.
    static constexpr unsigned kStallPeriods = 16;
    // A new connection that has not stood within this many cycles has failed.
    static constexpr unsigned kConnectPeriods = 64;
    // Opening a client asks the server and waits for its answer, on a
    // thread of its own: a caller that may wait (SetWaitForSystem) waits for
    // it this long at most; the window's thread never does. A server that
    // accepts the connection and then does not answer holds only that thread.
    static constexpr std::chrono::milliseconds kOpenWait{2000};
    // Closing a client waits for the server too, on a thread of its own: the
    // caller waits kClosePeriods periods for it, at least 100 ms and at most
    // kCloseWait, then leaves the client to that thread and to the
    // operating system at exit.
    static constexpr unsigned kClosePeriods = 64;
    static constexpr std::chrono::milliseconds kCloseWait{1000};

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
    // Messages that passed Send but never fitted the port's buffer in a
    // cycle and were dropped, over the output's life.
    uint64_t DroppedMessages() const;
    // The longest message Send takes: what the port's buffer holds in a
    // cycle (known once a cycle has run) and the queue holds; 0 without a
    // server.
    std::size_t MaxMessageSize() const;
    // Whether the messages to the open device are paced as for a cable.
    bool IsPaced() const;
    // libjack's error and info texts go into the log (orvaneprog.midi),
    // kept by a handler that is safe on JACK's real-time thread and logged
    // by the caller's thread at its next call; the constructor installs it.
    static void InstallLibraryLog();

    unsigned GetNumDevs() override;
    int GetDevName(unsigned device, std::string& name) override;
    int Open(unsigned device) override;
    int OpenByName(const std::string& name) override;
    void Close() override;
    bool Flush(std::size_t* notLeft = nullptr) override;
    uint64_t UnconfirmedMessages() override;
    // Settled: written in a cycle that another cycle of ours followed, or
    // lost; lost: dropped, thrown away unsent, not known to have arrived
    // (an xrun, the receiver's departure), or still queued when the server
    // stopped or has run no cycle for kStallPeriods periods.
    MidiDelivery Delivery() override;
    void SetPacing(MidiPacing pacing) override { m_pacing = pacing; }
    void SetChangeHandler(std::function<void()> handler) override;
    void SetWaitForSystem(bool wait) override;
    void SetListingOnly(bool listingOnly) override { m_bListingOnly = listingOnly; }
    bool Poll() override;
    CMidiInput* Input() override;

private:
    friend class CJackMidiInput;
    struct Session;
    struct COpening {
        std::mutex mutex;
        std::condition_variable finished;
        bool bDone = false;
        bool bAbandoned = false;  // the output is gone: the opener closes what it opened
        std::unique_ptr<Session> session;  // null when the opening failed
        std::string failure;
    };
    // The opener thread: a session on the server, or the reason there is none.
    static void OpenSession(const std::shared_ptr<COpening>& opening, const std::string& clientName,
                            const std::shared_ptr<CJackChangeHandler>& handler,
                            const std::shared_ptr<CWakeDescriptor>& wake, bool listingOnly);
    // Closes the session's client on a thread of its own, waiting at most bound.
    static void CloseSession(std::unique_ptr<Session> session, std::chrono::milliseconds bound);
    static std::chrono::milliseconds CloseWait(const Session& s);
    // The server libjack connects to (JACK_DEFAULT_SERVER, else "default").
    static std::string ServerName();

    static int OnProcess(uint32_t frames, void* arg);
    static int OnBufferSize(uint32_t frames, void* arg);
    static int OnSampleRate(uint32_t rate, void* arg);
    static void OnPortRegistration(uint32_t port, int registered, void* arg);
    static void OnClientRegistration(const char* name, int registered, void* arg);
    static void OnPortConnect(uint32_t a, uint32_t b, int connected, void* arg);
    static void OnPortRename(uint32_t port, const char* oldName, const char* newName, void* arg);
    static int OnGraphOrder(void* arg);
    static int OnXrun(void* arg);
    static void OnShutdown(void* arg);
    static void LogLibraryTexts(bool drop = false);

    // A live session, opening one when none is there (not more often than
    // every kRetryInterval); false when no server answers.
    bool EnsureSession();
    void EndSession(bool flush);
    std::vector<std::string> ListPorts();
    // Removes our own connection once what was sent has left (the linker).
    void ReleaseConnection();
    // Whether the connection to name made last stands or is being made.
    bool LinkStands(const std::string& name) const;
    // The pacing flags of a record sent now.
    uint32_t PaceFlags() const;
    // Logs the xruns and the connections others made since the last call.
    void LogNews(Session& s);
    int Send(const uint8_t* bytes, std::size_t length) override;

    std::string m_strClientName;
    std::unique_ptr<Session> m_pSession;
    std::chrono::steady_clock::time_point m_tRetry;
    bool m_bChanged = false;  // a session began or ended since the last Poll
    bool m_bServerLost = false;          // for the log: a session ended with its server
    bool m_bServerAbsentLogged = false;  // for the log: "no server" said since the last session
    uint64_t m_nDroppedBefore = 0;  // in sessions that have ended
    uint64_t m_nUnconfirmedBefore = 0;  // the same
    // Delivery: what sessions that have ended settled and lost, and the
    // reason of the latest loss.
    uint64_t m_nSettledBefore = 0;
    uint64_t m_nLostBefore = 0;
    std::string m_strLossReason;
    uint64_t m_nLossSeen = 0;  // the loss count the reason was found for
    // The cycle count last seen by Delivery and when it last moved.
    uint64_t m_nDeliveryCycles = 0;
    std::chrono::steady_clock::time_point m_tDeliveryProgress;

    std::vector<std::string> m_listing;
    std::vector<std::string> m_loggedListing;
    bool m_bKeepConnection = true;
    MidiPacing m_pacing = MidiPacing::Auto;
    std::string m_strConnected;     // the device our port is (being) connected to, or empty
    uint64_t m_nUnlinkedSeen = 0;   // Delivery: the linker's discards the reason was found for
    bool m_bTargetPhysical = false; // its port is a hardware port

    std::shared_ptr<CJackChangeHandler> m_pHandler;
    std::shared_ptr<COpening> m_pOpening;  // an opening under way or not yet collected
    bool m_bWaitForSystem = true;
    bool m_bListingOnly = false;  // sessions open without ports and unactivated
    bool m_bOpeningWaited = false;  // a caller has waited for the opening under way
    // Last: it goes first, while the output is whole.
    std::unique_ptr<CJackMidiInput> m_pInput;
};

}  // namespace orv
