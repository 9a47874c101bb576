// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orv {
class CMidiOutput;
}

// The MIDI systems (JACK, the ALSA sequencer, RtMidi), built as a module
// (orvaneprog-midi.so) that the program loads only when a command or the
// window reaches for MIDI: --version, --help, --export and --import load
// none of their libraries, and the window maps before they are loaded, on
// the thread that opens MIDI. Returns CreateMidiOutput()'s output, owned by
// the caller.
extern "C" orv::CMidiOutput* OrvaneProgCreateMidiOutput();

namespace orv {

// The module's file name, and the entry's name in it.
constexpr const char* kMidiModuleName = "orvaneprog-midi.so";
constexpr const char* kMidiEntryName = "OrvaneProgCreateMidiOutput";

// What the program hands the window for its MIDI output: loads the module
// once (from any thread) and creates an output; an output without devices
// when the module cannot be loaded (said on stderr once).
using MidiOutputCreator = CMidiOutput* (*)();

}  // namespace orv
