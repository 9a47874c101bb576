// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JackMidiOutput.h"
#include "MidiOutputFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

// The program's output as CreateMidiOutput makes it, where the test runs with
// ORVANEPROG_MIDI_API=jack; null, and the test failed, when it chose another.
inline std::unique_ptr<CJackMidiOutput> CreateJackOutput()
{
    std::unique_ptr<CMidiOutput> created = CreateMidiOutput();
    if (MidiApiOf(*created) != MidiApi::Jack) {
        ADD_FAILURE() << "the test runs with ORVANEPROG_MIDI_API=jack";
        return nullptr;
    }
    return std::unique_ptr<CJackMidiOutput>(static_cast<CJackMidiOutput*>(created.release()));
}

}  // namespace orv::test
