// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceAnswers.h"

#include "GsMessages.h"

namespace orv {

// Builds the questions as byte vectors and takes the answers apart, checking frame, length and
// 7-bit range before any field is copied out. The GS request and the GS data set use the same
// checksum, taken from the first address byte on. Nothing is kept between calls, so matching an
// answer to its question is left to the caller.
std::vector<uint8_t> BuildIdentityRequest() { return {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}; }

std::optional<DeviceIdentity> ParseIdentityReply(const uint8_t* b, std::size_t size)
{
    if (size < 15 || b[0] != 0xF0 || b[1] != 0x7E || b[3] != 0x06 || b[4] != 0x02 || b[size - 1] != 0xF7)
        return std::nullopt;
    // A leading 00 means a three-byte maker, so the reply is 17 bytes instead of 15. The exact
    // length check keeps the fixed offsets after the maker inside the message.
    const std::size_t makerBytes = b[5] == 0x00 ? 3 : 1;
    if (size != 5 + makerBytes + 2 + 2 + 4 + 1) return std::nullopt;
    for (std::size_t i = 2; i + 1 < size; ++i)
        if (b[i] > 0x7F) return std::nullopt;
    DeviceIdentity id;
    id.deviceByte = b[2];
    id.manufacturer.assign(b + 5, b + 5 + makerBytes);
    const uint8_t* p = b + 5 + makerBytes;
    id.family = {p[0], p[1]};
    id.model = {p[2], p[3]};
    id.version = {p[4], p[5], p[6], p[7]};
    return id;
}

std::optional<std::vector<uint8_t>> BuildGsDataRequest(uint8_t deviceByte, std::array<uint8_t, 3> address,
                                                       std::array<uint8_t, 3> size)
{
    if (deviceByte > 0x7F || (size[0] | size[1] | size[2]) == 0) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (address[i] > 0x7F || size[i] > 0x7F) return std::nullopt;
    std::vector<uint8_t> m{0xF0, 0x41, deviceByte, 0x42, 0x11, address[0], address[1], address[2], size[0], size[1], size[2]};
    // The sum covers the six address and size bytes: 40 01 30 with size 00 00 08 adds up to 121,
    // so the checksum is 7.
    m.push_back(GsChecksum(m.data() + 5, 6));
    m.push_back(0xF7);
    return m;
}

std::optional<GsDataSet> ParseGsDataSet(const uint8_t* b, std::size_t size, GsDataSetCheck* check)
{
    auto fail = [check](GsDataSetCheck why) {
        if (check) *check = why;
        return std::nullopt;
    };
    if (size < 11 || b[0] != 0xF0 || b[1] != 0x41 || b[3] != 0x42 || b[4] != 0x12 || b[size - 1] != 0xF7)
        return fail(GsDataSetCheck::NotADataSet);
    for (std::size_t i = 2; i + 1 < size; ++i)
        if (b[i] > 0x7F) return fail(GsDataSetCheck::NotADataSet);
    // The count leaves out the five header bytes, the checksum itself and F7.
    if (GsChecksum(b + 5, size - 7) != b[size - 2]) return fail(GsDataSetCheck::WrongChecksum);
    if (check) *check = GsDataSetCheck::Valid;
    GsDataSet set;
    set.deviceByte = b[2];
    set.address = {b[5], b[6], b[7]};
    set.data.assign(b + 8, b + size - 2);
    return set;
}

std::array<uint8_t, 3> GsAddressPlus(std::array<uint8_t, 3> address, uint32_t count)
{
    // Joining the 7-bit bytes lets the carry run through: 40 01 7F plus 1 gives 40 02 00. Past 7F
    // 7F 7F the masks wrap it to 00 00 00.
    uint32_t flat = (uint32_t(address[0]) << 14 | uint32_t(address[1]) << 7 | address[2]) + count;
    return {uint8_t(flat >> 14 & 0x7F), uint8_t(flat >> 7 & 0x7F), uint8_t(flat & 0x7F)};
}

}  // namespace orv
