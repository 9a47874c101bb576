// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiModule.h"

#include "MidiOutputFactory.h"

// Releases the smart pointer, so the caller must delete the output.
extern "C" __attribute__((visibility("default"))) orv::CMidiOutput* OrvaneProgCreateMidiOutput()
{
    return orv::CreateMidiOutput().release();
}
