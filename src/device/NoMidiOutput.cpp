// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoMidiOutput.h"

namespace orv {

std::string CNoMidiOutput::GetErrorText(int) { return "No MIDI output device."; }

}  // namespace orv
