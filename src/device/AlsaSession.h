// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

typedef struct _snd_seq snd_seq_t;

namespace orv {

// The ALSA sequencer side of CRtMidiOutput (private to the device library):
// one client with one lasting output port and a queue of its own.
//
// Ports are listed as RtMidi lists them, named "client:port" (with the
// sequencer's "client:port" numbers after it only where two ports share a
// name), so that a name stays the same when a client comes back under
// another number.
//
// Delivery: to a port whose type says hardware or a port to a device
// (snd-virmidi's included), events are scheduled on the queue at the cable's
// rate and the kernel times them; to a program's port they go at once, but
// only while the receiving client's input pool has room for them, so a slow
// reader loses nothing. Flush waits, bounded, until the kernel has handed on
// every event and tells of events that a receiver's full input refused (a
// refused direct event fails its Send; a refused queued event comes back to
// the client as an error, by the client's error bounce).
//
// Threading: every operation on the caller's thread; each wait is bounded.
class CAlsaSession {
public:
    struct Port {
        std::string name;
        int client;
        int port;
        unsigned type;
    };

    CAlsaSession() = default;
    ~CAlsaSession();
    CAlsaSession(const CAlsaSession&) = delete;
    CAlsaSession& operator=(const CAlsaSession&) = delete;

    // False, with the reason in Error(), when there is no sequencer.
    bool Start(const std::string& clientName);
    const std::string& Error() const { return m_strError; }

    // The ports messages can be sent to, as the output lists them.
    std::vector<Port> ListPorts();
    // Ports of every client but the system's and these, whose capabilities
    // include caps, in RtMidi's order and named as ListPorts names them.
    static std::vector<Port> ListPortsOf(snd_seq_t* seq, unsigned caps, const std::vector<int>& ownClients);
    // The port of ports under this name: as listed, with this day's
    // numbers after it, or with another day's when one port alone carries
    // the name; ports.size() when none (or two) does.
    static std::size_t FindPort(const std::vector<Port>& ports, const std::string& name);
    // The program's own clients, which no listing names: this session's,
    // and those added (the input's).
    std::vector<int> OwnClients() const;
    void AddOwnClient(int client) { m_ownClients.push_back(client); }
    // Connects the output port to this one (and drops the connection the
    // session made before, never one made by someone else).
    bool Connect(const Port& port);
    void SetPacing(MidiPacing pacing) { m_pacing = pacing; }
    // One whole message; false with the reason in Error().
    bool Send(const uint8_t* bytes, std::size_t length);
    // See CMidiOutput::Flush.
    bool Flush(std::size_t* notLeft);

private:
    bool Cable() const;
    bool WaitWritable(int64_t deadlineUs);
    // The programs that get what the chosen port gets: its own client, or
    // the readers of a port of the kernel's that hands events on.
    std::vector<int> Readers();
    // Cells of ours still on the queue.
    std::size_t PendingCells();
    // Waits, bounded, until every reader has room for cells more than
    // what of ours is still on its way.
    bool WaitForReceiverRoom(std::size_t cells);
    bool DrainOutput(int64_t deadlineUs);
    // Events of ours the sequencer could not deliver, counted since the start.
    unsigned LostOnTheWay();
    std::size_t NotYetDue() const;

    snd_seq_t* m_pSeq = nullptr;
    int m_nPort = -1;
    int m_nQueue = -1;
    int m_nFd = -1;
    std::string m_strError;
    MidiPacing m_pacing = MidiPacing::Auto;

    bool m_bConnected = false;
    bool m_bOwnConnection = false;  // made by the session, not found made
    Port m_target{};
    unsigned m_nLostBefore = 0;   // LostOnTheWay when last told
    unsigned m_nBounced = 0;      // refusals that came back as errors
    int64_t m_nNextDueUs = 0;     // on the queue's clock: when the cable is free
    int64_t m_nQueueStartUs = 0;  // CLOCK_MONOTONIC when the queue started
    std::deque<int64_t> m_due;    // due times (monotonic) of scheduled events
    std::vector<int> m_ownClients;  // other clients of the program's
    std::size_t m_nRefused = 0;    // direct events a full input refused
    int m_nStalledReader = -1;     // the client that stopped reading, if one did
};

}  // namespace orv
