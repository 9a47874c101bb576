// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiModule.h"

// The window program, built as a module (orvaneprog-window.so) that the
// program loads only when it opens its window: the commands that run without
// one load neither Qt Gui nor Widgets. The arguments are main's, untouched;
// ORVANEPROG_MIDI_API has been checked. createMidi makes the MIDI output
// (on the thread that opens it, after the window is shown). Returns the
// exit code.
extern "C" int OrvaneProgWindowMain(int argc, char* argv[], orv::MidiOutputCreator createMidi);

namespace orv {

// The module's file name, and the entry's name in it.
constexpr const char* kWindowModuleName = "orvaneprog-window.so";
constexpr const char* kWindowEntryName = "OrvaneProgWindowMain";

}  // namespace orv
