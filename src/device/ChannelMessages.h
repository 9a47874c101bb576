// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orv {

// Channel messages as packed short messages: status in bits 0-7, first data
// byte in bits 8-15, second in bits 16-23. Channels count 1..16; a channel
// outside that or a data value outside 0..127 gives no message at all, so
// nothing malformed reaches the wire.

constexpr int32_t kRhythmChannel = 10;

// Controller numbers (decimal, as MIDI counts them).
enum MidiController : uint8_t {
    kCcDataEntryMsb = 6,
    kCcReverbTypeSelect = 80,
    kCcChorusTypeSelect = 81,
    kCcReverbSend = 91,  // effects 1 depth
    kCcChorusSend = 93,  // effects 3 depth
    kCcNrpnLsb = 98,
    kCcNrpnMsb = 99,
};

// NRPN MSB of the GS drum-instrument parameters; the LSB is the drum's note.
enum GsDrumParam : uint8_t {
    kGsDrumPitchCoarse = 0x18,
    kGsDrumLevel = 0x1A,
    kGsDrumPan = 0x1C,
    kGsDrumReverb = 0x1D,
    kGsDrumChorus = 0x1E,
};

std::optional<uint32_t> BuildNoteOn(int32_t channel, int32_t note, int32_t velocity);
// A real Note Off (8n), not a Note On with velocity 0.
std::optional<uint32_t> BuildNoteOff(int32_t channel, int32_t note, int32_t velocity);
std::optional<uint32_t> BuildControlChange(int32_t channel, int32_t controller, int32_t value);
std::optional<uint32_t> BuildProgramChange(int32_t channel, int32_t program);

// NRPN select (99, 98) and Data Entry MSB on the rhythm channel; no LSB and
// no closing null NRPN follow.
std::optional<std::array<uint32_t, 3>> BuildGsDrumParam(GsDrumParam param, int32_t note,
                                                        int32_t value);

// Reverb send then chorus send, both set to value, for channels 1..16 in
// order: 32 messages, or none when value is not a data byte.
std::vector<uint32_t> BuildAllEffectSends(int32_t value);

}  // namespace orv
