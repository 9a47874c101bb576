// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiApiSetting.h"
#include "MidiOutput.h"

#include <memory>
#include <string>

namespace orv {

// The MIDI systems the program can send through. Native: the platform's own
// where ALSA is not built in.
enum class MidiApi { None, Alsa, Jack, Native };

// The program's real MIDI output, one for the program's life. The system:
// the ALSA sequencer when there is one (CRtMidiOutput), else JACK
// (CJackMidiOutput); where ALSA is not built in, the platform's own comes
// before JACK. The environment variable ORVANEPROG_MIDI_API ("alsa" or
// "jack", any case) forces one; forced to ALSA without a sequencer, there
// are no devices (MidiApi::None); "none" opens no MIDI system at all. ORVANEPROG_PACE ("auto", "cable" or
// "none") sets the pacing from the start. The output's own client is
// "OrvaneProg", or what ORVANEPROG_JACK_CLIENT_NAME says (the tests give
// each process its own). Nothing is thrown and nothing is printed: what
// the outputs do goes into the log category orvaneprog.midi, off unless
// asked for (MidiLog.h).
std::unique_ptr<CMidiOutput> CreateMidiOutput();

// The system an output of CreateMidiOutput sends through; None for any other.
MidiApi MidiApiOf(const CMidiOutput& output);

}  // namespace orv
