// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orv {

// ORVANEPROG_MIDI_API in lower case; empty when unset.
std::string MidiApiSetting();

// Whether ORVANEPROG_MIDI_API is unset, empty or one of "alsa", "jack" and
// "none" (any case); value: what it holds. The program refuses to start
// with another value instead of guessing.
bool CheckMidiApiSetting(std::string& value);

}  // namespace orv
