// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiApiSetting.h"

#include <cctype>
#include <cstdlib>

namespace orv {

// Reads the variable afresh on each call. The check compares the lower-case form but hands back
// the text as it was typed, so a message can quote it.
std::string MidiApiSetting()
{
    std::string lower;
    // tolower is undefined for a negative char, hence the cast.
    if (const char* set = std::getenv("ORVANEPROG_MIDI_API"))
        for (const char* c = set; *c; ++c) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return lower;
}

bool CheckMidiApiSetting(std::string& value)
{
    const char* set = std::getenv("ORVANEPROG_MIDI_API");
    value = set ? set : "";
    const std::string api = MidiApiSetting();
    return api.empty() || api == "alsa" || api == "jack" || api == "none";
}

}  // namespace orv
