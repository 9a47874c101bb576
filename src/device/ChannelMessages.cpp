// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelMessages.h"

#include "GsMessages.h"

namespace orv {
namespace {

// Packs channel messages into 32-bit words. The single-message builders pass a fixed status nibble
// to one shared routine, which checks the channel and both data bytes, so a bad value gives
// nullopt. The sequence builders go through the control change builder and give a complete
// sequence or nothing. No state is kept between calls.
std::optional<uint32_t> Pack(uint8_t kind, int32_t channel, int32_t data1, int32_t data2)
{
    if (channel < 1 || channel > 16 || !IsDataByte(data1) || !IsDataByte(data2))
        return std::nullopt;
    // Channel 10 with kind 0x90 gives status 0x99; note 60 at velocity 100 then packs to 0x643C99.
    const uint32_t status = kind | static_cast<uint32_t>(channel - 1);
    return status | static_cast<uint32_t>(data1) << 8 | static_cast<uint32_t>(data2) << 16;
}

}  // namespace

std::optional<uint32_t> BuildNoteOn(int32_t channel, int32_t note, int32_t velocity)
{
    return Pack(0x90, channel, note, velocity);
}

std::optional<uint32_t> BuildNoteOff(int32_t channel, int32_t note, int32_t velocity)
{
    return Pack(0x80, channel, note, velocity);
}

std::optional<uint32_t> BuildControlChange(int32_t channel, int32_t controller, int32_t value)
{
    return Pack(0xB0, channel, controller, value);
}

std::optional<uint32_t> BuildProgramChange(int32_t channel, int32_t program)
{
    // This message has one data byte; the zero only fills the second slot.
    return Pack(0xC0, channel, program, 0);
}

std::optional<std::array<uint32_t, 3>> BuildGsDrumParam(GsDrumParam param, int32_t note,
                                                        int32_t value)
{
    const auto select = BuildControlChange(kRhythmChannel, kCcNrpnMsb, param);
    const auto drum = BuildControlChange(kRhythmChannel, kCcNrpnLsb, note);
    const auto data = BuildControlChange(kRhythmChannel, kCcDataEntryMsb, value);
    // One bad argument drops all three, so a parameter select never goes out without its data
    // entry.
    if (!select || !drum || !data) return std::nullopt;
    return std::array<uint32_t, 3>{*select, *drum, *data};
}

std::vector<uint32_t> BuildAllEffectSends(int32_t value)
{
    std::vector<uint32_t> out;
    if (!IsDataByte(value)) return out;
    for (int32_t channel = 1; channel <= 16; ++channel) {
        // The channel and value are already in range, so the optional is never empty here.
        out.push_back(*BuildControlChange(channel, kCcReverbSend, value));
        out.push_back(*BuildControlChange(channel, kCcChorusSend, value));
    }
    return out;
}

}  // namespace orv
