// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiApiSetting.h"

#include <cctype>
#include <cstdlib>

namespace orv {

bool CheckMidiApiSetting(std::string& value)
{
    const char* set = std::getenv("ORVANEPROG_MIDI_API");
    value = set ? set : "";
    std::string lower;
    for (char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.empty() || lower == "alsa" || lower == "jack" || lower == "none";
}

}  // namespace orv
