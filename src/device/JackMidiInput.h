// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiInput.h"
#include "MidiMessageAssembler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class CJackMidiOutput;
class CWakeDescriptor;
struct CJackInputSession;

// The MIDI input on JACK, in the client of the output that owns it: a MIDI
// input port "in" beside "out" for as long as the client lives (registered
// again with the client when a server comes back).
//
// Sources are the server's MIDI output ports other than our client's, in
// the server's order, "client:port"; GetSourceName reads the listing of the
// last GetNumSources. Listen connects the first port of the choice to "in";
// JACK's events carry no source, so each further one gets a port of its
// own, "in-2", "in-3" ... (at most 16 in all; more are kMidiNoMem), there
// while it is needed. Ports of the choice that are not listed now are kept
// in it (kMidiBadDeviceId): they are connected once they come. The choice
// stands until the next Listen: a source whose client quits and comes back
// under its name, or a server that stops and comes back, is connected again.
// Only connections the input made are removed; those others made to our
// ports (a patchbay) stay. A message is told with the port it came from
// when exactly one source was connected to the port of ours it came in on;
// with "" when several were (ours and a patchbay's to "in").
//
// Reading: the process callback copies each event into a lock-free ring
// (an event that never fits, or one that finds the ring full, is dropped
// and counted) and writes the eventfd that ReadyDescriptor gives, once in
// each cycle that took events; Read empties both and puts the events of
// each source together into whole messages (CMidiMessageAssembler).
//
// Threading: the owner's thread, as the output's operations. Registering
// ports and making and removing connections runs on the session's connector
// thread: when the output may not wait (SetWaitForSystem(false), the
// window), Listen returns at once and IsListening tells when a connection
// stands; when it may, Listen waits until the connector is done, bounded in
// the server's periods.
class CJackMidiInput final : public CMidiInput {
public:
    explicit CJackMidiInput(CJackMidiOutput& output);
    ~CJackMidiInput() override;
    CJackMidiInput(const CJackMidiInput&) = delete;
    CJackMidiInput& operator=(const CJackMidiInput&) = delete;

    unsigned GetNumSources() override;
    int GetSourceName(unsigned source, std::string& name) override;
    int Listen(const std::vector<std::string>& ports) override;
    bool IsListening(const std::string& port) override;
    int ReadyDescriptor() override;
    std::vector<MidiInMessage> Read() override;
    uint64_t DroppedMessages() override;

private:
    friend class CJackMidiOutput;
    // The output's news: a session began (it gets the choice) or is about
    // to end (what it took is read, its losses are kept).
    void SessionBegun(CJackInputSession& session);
    void SessionEnding(CJackInputSession& session);
    const std::shared_ptr<CWakeDescriptor>& Wake() const { return m_pWake; }

    // The output's session's input part, when there is a session.
    CJackInputSession* Session();
    // Takes what the ring holds into the assemblers (into m_ready), or
    // throws it away.
    void TakeRing(CJackInputSession& session, bool discard);
    CMidiMessageAssembler& AssemblerFor(const std::string& port);

    CJackMidiOutput& m_output;
    std::shared_ptr<CWakeDescriptor> m_pWake;
    std::vector<std::string> m_choice;
    uint64_t m_nChoiceSerial = 0;
    std::vector<std::string> m_listing;
    std::map<std::string, std::unique_ptr<CMidiMessageAssembler>> m_assemblers;
    std::vector<MidiInMessage> m_ready;
    std::vector<uint8_t> m_buffer;
    uint64_t m_nDroppedBefore = 0;  // by the rings of sessions that have ended
};

}  // namespace orv
