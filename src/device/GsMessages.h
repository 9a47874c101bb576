// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// A GS data set (DT1) message: F0 41 dev 42 12, three address bytes, one
// data byte, the checksum, F7.
using GsMessage = std::array<uint8_t, 11>;

// The device identifier a GS device answers to at its factory setting: 10,
// which the device shows as 17. Device numbers 00..1F are shown as 1..32;
// 7F is the broadcast that every device takes.
constexpr uint8_t kGsDeviceId = 0x10;
constexpr uint8_t kGsBroadcast = 0x7F;

// True for the identifiers a data set may carry: 00..1F and 7F (the device
// link takes no other).
constexpr bool IsGsDeviceByte(uint8_t device) { return device <= 0x1F || device == kGsBroadcast; }

// "1" to "32" (as the device shows it) or "all" (any case) as the byte on
// the wire; nothing for any other text, signs, blanks and leading zeros
// included.
std::optional<uint8_t> GsDeviceByteFromText(std::string_view text);
// The other way: "17", "all". Empty for a byte that is no device identifier.
std::string GsDeviceIdText(uint8_t device);

// Low bytes of the effect parameters at address 40 01 xx.
enum GsEffectParam : uint8_t {
    // The type macros: a type 0..7 that also sets that effect's other
    // parameters to the type's presets.
    kGsReverbMacro = 0x30,
    kGsChorusMacro = 0x38,
    kGsReverbLevel = 0x33,
    kGsReverbTime = 0x34,
    kGsReverbFeedback = 0x35,
    kGsChorusLevel = 0x3A,
    kGsChorusFeedback = 0x3B,
    kGsChorusDelay = 0x3C,
    kGsChorusRate = 0x3D,
    kGsChorusDepth = 0x3E,
};

// How the reverb and chorus types go to the module: as control changes 80
// and 81 on channel 1 (what the panel has always sent; the MIDI standard
// calls them general purpose controllers 5 and 6, and a module that follows
// only the GS address map ignores them), as the GS type macros, or both, the
// controller first. A macro resets its effect's other parameters, so after
// one every parameter of that effect is sent again.
enum class GsTypeSelect { Controllers, Macros, Both };

constexpr bool SendsTypeController(GsTypeSelect select) { return select != GsTypeSelect::Macros; }
constexpr bool SendsTypeMacro(GsTypeSelect select) { return select != GsTypeSelect::Controllers; }

// "cc", "gs" or "both" (the words of --types and of the settings); nothing
// for any other text.
std::optional<GsTypeSelect> GsTypeSelectFromText(std::string_view text);
std::string GsTypeSelectText(GsTypeSelect select);

// True for 0..127, the values a data byte can carry.
constexpr bool IsDataByte(int32_t value) { return value >= 0 && value <= 0x7F; }

// The GS checksum over address and data bytes: what brings their sum to a
// multiple of 128.
uint8_t GsChecksum(const uint8_t* bytes, std::size_t count);

// The data set message for one address and value, to the device that
// answers to deviceByte; nothing when the device byte, an address byte or
// the value does not fit a data byte.
std::optional<GsMessage> BuildGsDataSet(uint8_t deviceByte, uint8_t addrHigh, uint8_t addrMid, uint8_t addrLow,
                                        int32_t value);

// Effect parameter 40 01 param.
std::optional<GsMessage> BuildGsEffectParam(uint8_t deviceByte, GsEffectParam param, int32_t value);

// Middle address byte of the part that MIDI channel 1..16 addresses: parts
// 1..9 are blocks 11..19, part 10 is block 10, parts 11..16 blocks 1A..1F.
// Nothing for a channel outside 1..16.
std::optional<uint8_t> GsPartBlock(int32_t channel);

// The part's receive channel (40 1x 02): its own channel when on, 10 (off)
// when off. Nothing for a channel outside 1..16.
std::optional<GsMessage> BuildGsChannelSwitch(uint8_t deviceByte, int32_t channel, bool on);

}  // namespace orv
