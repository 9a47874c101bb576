// SPDX-License-Identifier: GPL-3.0-or-later
#include "GsMessages.h"

namespace orv {

// Turns setting texts into GS values and back, and builds fixed-length data sets. The effect and
// channel builders only choose an address and value; one common builder checks the ranges and
// fills in the checksum, and its nullopt passes straight through to the caller. Nothing is stored
// between calls.
std::optional<uint8_t> GsDeviceByteFromText(std::string_view text)
{
    if (text.size() == 3) {
        bool bAll = true;
        // Setting bit 0x20 lowers an ASCII capital, so "ALL" and "All" match too.
        for (std::size_t i = 0; i < 3; ++i) bAll = bAll && (text[i] | 0x20) == "all"[i];
        if (bAll) return kGsBroadcast;
    }
    // This also refuses "0" itself, and two digits at most keep the number below 100, so it cannot
    // overflow.
    if (text.empty() || text.size() > 2 || text[0] == '0') return std::nullopt;
    unsigned number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + unsigned(c - '0');
    }
    if (number < 1 || number > 32) return std::nullopt;
    return static_cast<uint8_t>(number - 1);
}

std::string GsDeviceIdText(uint8_t device)
{
    if (device == kGsBroadcast) return "all";
    if (device > 0x1F) return std::string();
    return std::to_string(device + 1);
}

std::optional<GsTypeSelect> GsTypeSelectFromText(std::string_view text)
{
    if (text == "cc") return GsTypeSelect::Controllers;
    if (text == "gs") return GsTypeSelect::Macros;
    if (text == "both") return GsTypeSelect::Both;
    return std::nullopt;
}

std::string GsTypeSelectText(GsTypeSelect select)
{
    switch (select) {
    case GsTypeSelect::Controllers: return "cc";
    case GsTypeSelect::Macros: return "gs";
    case GsTypeSelect::Both: return "both";
    }
    return "cc";
}

uint8_t GsChecksum(const uint8_t* bytes, std::size_t count)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
    // The outer modulo turns 128 into 0 when the sum is already a multiple of 128. Bytes 40 01 30
    // 04 add up to 117 and give 11.
    return static_cast<uint8_t>((128 - sum % 128) % 128);
}

std::optional<GsMessage> BuildGsDataSet(uint8_t deviceByte, uint8_t addrHigh, uint8_t addrMid, uint8_t addrLow,
                                        int32_t value)
{
    if (!IsDataByte(value) || deviceByte > 0x7F || addrHigh > 0x7F || addrMid > 0x7F || addrLow > 0x7F)
        return std::nullopt;
    GsMessage m = {0xF0, 0x41, deviceByte, 0x42, 0x12, addrHigh, addrMid, addrLow,
                   static_cast<uint8_t>(value), 0x00, 0xF7};
    m[9] = GsChecksum(&m[5], 4);
    return m;
}

std::optional<GsMessage> BuildGsEffectParam(uint8_t deviceByte, GsEffectParam param, int32_t value)
{
    return BuildGsDataSet(deviceByte, 0x40, 0x01, param, value);
}

std::optional<uint8_t> GsPartBlock(int32_t channel)
{
    if (channel < 1 || channel > 16) return std::nullopt;
    if (channel == 10) return uint8_t{0x10};
    // Part 10 has block 10 to itself, so the channels above it move down by one: 9 gives 0x19, 11
    // gives 0x1A and 16 gives 0x1F.
    return static_cast<uint8_t>(channel < 10 ? 0x10 + channel : 0x10 + channel - 1);
}

std::optional<GsMessage> BuildGsChannelSwitch(uint8_t deviceByte, int32_t channel, bool on)
{
    const std::optional<uint8_t> block = GsPartBlock(channel);
    if (!block) return std::nullopt;
    // Receive channels count from zero on the wire: channel 16 sends 0x0F, which leaves 0x10 free
    // to mean off.
    return BuildGsDataSet(deviceByte, 0x40, *block, 0x02, on ? channel - 1 : 0x10);
}

}  // namespace orv
