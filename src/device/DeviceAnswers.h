// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orv {

// The questions the program asks a device and the answers it reads, as
// bytes: the MIDI identity request and reply (universal non-real-time, sub
// IDs 06 01 and 06 02) and the GS data request (RQ1, command 11) answered by
// data sets (DT1, command 12). Pure functions; sending and waiting are the
// caller's.

// F0 7E 7F 06 01 F7: every device on the cable answers.
std::vector<uint8_t> BuildIdentityRequest();

// What a device says of itself: the device byte it answered with (00..1F as
// the device shows 1..32, or another value), the manufacturer (one byte, or
// 00 and two more), family and model codes and the version, as on the wire.
struct DeviceIdentity {
    uint8_t deviceByte = 0;
    std::vector<uint8_t> manufacturer;  // 1 or 3 bytes
    std::array<uint8_t, 2> family{};
    std::array<uint8_t, 2> model{};
    std::array<uint8_t, 4> version{};
    bool IsGs() const { return manufacturer.size() == 1 && manufacturer[0] == 0x41; }
};

// The identity reply in a whole message (F0 7E dev 06 02 mm [mm mm] ff ff
// dd dd vv vv vv vv F7); nothing for any other message or a reply of
// another length.
std::optional<DeviceIdentity> ParseIdentityReply(const uint8_t* bytes, std::size_t size);

// F0 41 dev 42 11, the address, the size (three 7-bit bytes each), the
// checksum, F7. Nothing when the address or size has a byte above 7F or the
// size is 0.
std::optional<std::vector<uint8_t>> BuildGsDataRequest(uint8_t deviceByte, std::array<uint8_t, 3> address,
                                                       std::array<uint8_t, 3> size);

// A data set in a whole message: its device byte, address and data.
struct GsDataSet {
    uint8_t deviceByte = 0;
    std::array<uint8_t, 3> address{};
    std::vector<uint8_t> data;
};
enum class GsDataSetCheck { Valid, NotADataSet, WrongChecksum };
// Reads a GS data set (F0 41 dev 42 12 a a a data... sum F7, at least one data
// byte); check says why there is none. Any device byte is read; the caller
// decides whose it takes.
std::optional<GsDataSet> ParseGsDataSet(const uint8_t* bytes, std::size_t size, GsDataSetCheck* check = nullptr);

// The address count bytes past address, as the GS map counts (each byte
// 7 bits, carrying into the one before).
std::array<uint8_t, 3> GsAddressPlus(std::array<uint8_t, 3> address, uint32_t count);

}  // namespace orv
