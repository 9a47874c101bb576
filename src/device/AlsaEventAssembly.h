// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiInput.h"
#include "MidiMessageAssembler.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct snd_seq_event;
typedef struct snd_midi_event snd_midi_event_t;

namespace orv {

// What the ALSA sequencer hands an input, event by event, put back into
// whole messages (private to the device library; needs alsa-lib). Each
// event's bytes go to the assembler of the port that sent it, so that the
// pieces of two senders' system exclusive never mix; each whole message is
// told with that port's name. No sequencer is needed: events are data.
class CAlsaEventAssembly {
public:
    // The name of the port at this address, as the output names ports.
    using NameOf = std::function<std::string(int client, int port)>;
    explicit CAlsaEventAssembly(NameOf nameOf);
    ~CAlsaEventAssembly();
    CAlsaEventAssembly(const CAlsaEventAssembly&) = delete;
    CAlsaEventAssembly& operator=(const CAlsaEventAssembly&) = delete;

    // The bytes of one event as a cable carries them, each message with
    // its status byte; a system exclusive piece as it came. Empty for an
    // event that carries no MIDI (the sequencer's own news, a note with a
    // duration).
    std::vector<uint8_t> Decode(const snd_seq_event& event);
    // Appends to out the messages this event completes, in their order.
    void Add(const snd_seq_event& event, std::vector<MidiInMessage>& out);
    // The sequencer threw events away (the input overflowed): one message
    // lost at least, and every message begun is cut short.
    void Lost();
    // Forgets what every port had begun, uncounted: the choice of ports
    // changed and what came before is thrown away.
    void Clear();
    // Messages lost: cut short, too long, thrown away by the sequencer.
    uint64_t Dropped() const;

private:
    NameOf m_nameOf;
    snd_midi_event_t* m_pDecoder = nullptr;
    // One per sending port, by client << 8 | port.
    std::map<int, std::unique_ptr<CMidiMessageAssembler>> m_assemblers;
    std::vector<MidiInMessage>* m_pOut = nullptr;  // where Add puts messages
    int m_nSource = 0;                              // the sender of the event in Add
    uint64_t m_nLost = 0;     // overflows, and what assemblers thrown away had dropped
};

}  // namespace orv
