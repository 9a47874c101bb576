// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

// One whole message as it reached the input, and the full name of the port
// that sent it (on JACK "client:port", on ALSA as the output names ports).
struct MidiInMessage {
    std::vector<uint8_t> bytes;
    std::string port;
};

// The MIDI input service: listens to MIDI output ports of the system (a
// module's output) and hands on whole messages, however the system cut them
// into pieces: a system exclusive message put together, real-time bytes
// inside it passed on as messages of their own (CMidiMessageAssembler). It
// comes with an output (CMidiOutput::Input): on JACK a port of the same
// client, on ALSA a sequencer client of its own.
// Implementations never throw; failures are the output's result codes.
//
// Threading: every operation on the owner's thread (the window thread, or
// the thread that runs a command). What the system delivers on its own
// threads goes through a lock-free ring; ReadyDescriptor wakes the owner.
class CMidiInput {
public:
    virtual ~CMidiInput() = default;

    // Ports that can be listened to, numbered 0..n-1 from a fresh listing:
    // the system's MIDI output ports other than the program's own.
    virtual unsigned GetNumSources() = 0;
    virtual int GetSourceName(unsigned source, std::string& name) = 0;
    // Listens to exactly these ports from now on (empty: to none): each
    // message is told with the port it came from. kMidiOk when every one is
    // listed; kMidiBadDeviceId when one is not (the others are listened to).
    // Connections others made to the input are left alone. Messages that
    // arrived before belong to the old choice and are thrown away.
    virtual int Listen(const std::vector<std::string>& ports) = 0;
    // Whether the connection from this port stands in the system, so that
    // what it sends from now on reaches Read.
    virtual bool IsListening(const std::string& port) = 0;
    // A descriptor that becomes readable when messages wait; the owner
    // watches it and calls Read. -1 while there is none.
    virtual int ReadyDescriptor() = 0;
    // Whole messages that arrived since the last call, in their order of
    // arrival. Never waits.
    virtual std::vector<MidiInMessage> Read() = 0;
    // Messages lost over the input's life: longer than 64 KiB, cut short,
    // or not taken because the ring was full.
    virtual uint64_t DroppedMessages() = 0;
};

// Waits until the input's descriptor says messages wait or until, at most,
// `until` (and never longer than 50 ms, so that a caller can look for a
// cancel between waits). For the commands, which wait on the calling thread.
void WaitForInput(CMidiInput& input, std::chrono::steady_clock::time_point until);

}  // namespace orv
