// SPDX-License-Identifier: GPL-3.0-or-later
// The questions to a device and its answers, against literal bytes.

#include "DeviceAnswers.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// The first argument is a copy, so the reply a case starts from stays as it was.
Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DeviceAnswers, IdentityRequestAndReplies)
{
    EXPECT_EQ(BuildIdentityRequest(), (Bytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
    // The layout the parser has to find: F0 7E, the device byte 10, 06 02, the maker 41, then
    // family 42 00, model 0E 00, version 00 03 00 00 and F7, 15 bytes in all.
    const Bytes gs{0xF0, 0x7E, 0x10, 0x06, 0x02, 0x41, 0x42, 0x00, 0x0E, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7};
    const auto id = ParseIdentityReply(gs.data(), gs.size());
    ASSERT_TRUE(id);
    EXPECT_EQ(id->deviceByte, 0x10);
    EXPECT_TRUE(id->IsGs());
    EXPECT_EQ(id->family, (std::array<uint8_t, 2>{0x42, 0x00}));
    EXPECT_EQ(id->model, (std::array<uint8_t, 2>{0x0E, 0x00}));
    EXPECT_EQ(id->version, (std::array<uint8_t, 4>{0x00, 0x03, 0x00, 0x00}));
    // A maker of three bytes.
    const Bytes three{0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x20, 0x29, 0x01, 0x02, 0x03, 0x04, 1, 2, 3, 4, 0xF7};
    // A maker that begins with 00 takes three bytes, so the reply grows to 17 bytes and the family
    // starts at offset 8 instead of 6.
    const auto other = ParseIdentityReply(three.data(), three.size());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->manufacturer, (Bytes{0x00, 0x20, 0x29}));
    EXPECT_FALSE(other->IsGs());
    // Each entry breaks one thing. The short reply gets its F7 back, leaving 14 well framed bytes,
    // so the length must give it away; the one not closed keeps 15 bytes, so only its last byte
    // does.
    const struct {
        const char* what;
        Bytes bytes;
    } wrong[] = {
        {"the request", BuildIdentityRequest()},
        {"one byte short", Cat(Bytes(gs.begin(), gs.end() - 2), {0xF7})},
        {"a status byte inside", Bytes{0xF0, 0x7E, 0x10, 0x06, 0x02, 0x41, 0x42, 0x90, 0x0E, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7}},
        {"not closed", Cat(Bytes(gs.begin(), gs.end() - 1), {0x00})},
    };
    for (const auto& w : wrong) EXPECT_FALSE(ParseIdentityReply(w.bytes.data(), w.bytes.size())) << w.what;
}

TEST(DeviceAnswers, DataRequestAndDataSets)
{
    // The reverb block, 40 01 30, 16 bytes, for device 17: checksum 7F.
    EXPECT_EQ(BuildGsDataRequest(0x10, {0x40, 0x01, 0x30}, {0x00, 0x00, 0x10}),
              (Bytes{0xF0, 0x41, 0x10, 0x42, 0x11, 0x40, 0x01, 0x30, 0x00, 0x00, 0x10, 0x7F, 0xF7}));
    // Nothing comes back for a request of no bytes, nor for an address byte of 80, which has the
    // status bit set.
    EXPECT_FALSE(BuildGsDataRequest(0x10, {0x40, 0x01, 0x30}, {0, 0, 0}));
    EXPECT_FALSE(BuildGsDataRequest(0x10, {0x80, 0x01, 0x30}, {0, 0, 1}));

    // The checksum covers address and data: 40 + 01 + 33 + 40 is B4, its low seven bits are 34,
    // and 80 - 34 gives 4C.
    const Bytes level{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x33, 0x40, 0x4C, 0xF7};
    GsDataSetCheck check{};
    const auto set = ParseGsDataSet(level.data(), level.size(), &check);
    ASSERT_TRUE(set);
    EXPECT_EQ(check, GsDataSetCheck::Valid);
    EXPECT_EQ(set->address, (std::array<uint8_t, 3>{0x40, 0x01, 0x33}));
    EXPECT_EQ(set->data, Bytes{0x40});
    Bytes bad = level;
    bad[9] = 0x4D;
    EXPECT_FALSE(ParseGsDataSet(bad.data(), bad.size(), &check));
    EXPECT_EQ(check, GsDataSetCheck::WrongChecksum);
    // This is a well formed message for the same address, told from a data set by its command
    // byte, 11 instead of 12.
    const Bytes request = *BuildGsDataRequest(0x10, {0x40, 0x01, 0x33}, {0, 0, 1});
    EXPECT_FALSE(ParseGsDataSet(request.data(), request.size(), &check));
    EXPECT_EQ(check, GsDataSetCheck::NotADataSet);

    // Address bytes carry at 80, not at 100: 7F plus 1 becomes 00 with one more in the middle
    // byte, and 15 times 80 raises only the middle byte, from 10 to 1F.
    EXPECT_EQ(GsAddressPlus({0x40, 0x01, 0x7F}, 1), (std::array<uint8_t, 3>{0x40, 0x02, 0x00}));
    EXPECT_EQ(GsAddressPlus({0x40, 0x10, 0x02}, 0x80 * 15), (std::array<uint8_t, 3>{0x40, 0x1F, 0x02}));
}

}  // namespace
}  // namespace orv
