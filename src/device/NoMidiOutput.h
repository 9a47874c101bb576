// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MidiOutput.h"

namespace orv {

// The output of a program that has no MIDI system in use: it lists no
// device, opens none and takes no message (kMidiInvalHandle).
class CNoMidiOutput final : public CMidiOutput {
public:
    unsigned GetNumDevs() override { return 0; }
    int GetDevName(unsigned, std::string&) override { return kMidiBadDeviceId; }
    int Open(unsigned) override { return kMidiBadDeviceId; }
    int OpenByName(const std::string&) override { return kMidiBadDeviceId; }
    int ShortMsg(uint32_t) override { return kMidiInvalHandle; }
    int PrepareHeader(const uint8_t*, std::size_t) override { return kMidiInvalHandle; }
    int LongMsg() override { return kMidiInvalHandle; }
    int UnprepareHeader() override { return kMidiInvalHandle; }
    std::string GetErrorText(int) override;
    void Close() override {}
    void Sleep(unsigned) override {}
};

}  // namespace orv
