// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orv {

// A setting that was never given a value; stored as FF FF FF FF and shown
// as an empty display.
constexpr int32_t kUnset = -1;

// One drum of the drum programmer: the note on the rhythm channel that names
// the instrument, and the five values programmed for it.
struct DrumSlot {
    int32_t nNote = kUnset;    // 27..87
    int32_t nPan = kUnset;     // 0..127, shown as value - 64
    int32_t nPitch = kUnset;   // 0..127, shown as value - 63
    int32_t nLevel = kUnset;
    int32_t nReverb = kUnset;
    int32_t nChorus = kUnset;

    bool operator==(const DrumSlot& o) const
    {
        return nNote == o.nNote && nPan == o.nPan && nPitch == o.nPitch && nLevel == o.nLevel &&
               nReverb == o.nReverb && nChorus == o.nChorus;
    }
    bool operator!=(const DrumSlot& o) const { return !(*this == o); }
};

}  // namespace orv
