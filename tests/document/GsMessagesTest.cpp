// SPDX-License-Identifier: GPL-3.0-or-later
#include "GsMessages.h"

#include "RecordingMidiOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv {
namespace {

// Checks the exact eleven bytes of the GS data set messages, their checksum and the input that
// builds none. The builders return an optional message, which this helper turns into hex text so
// that a row can state either the bytes or "(none)". Effect parameters share one address block and
// differ in its last byte, while a channel switch addresses the block of its own part.
std::string Hex(const std::optional<GsMessage>& m)
{
    return m ? HexBytes({m->begin(), m->end()}) : std::string("(none)");
}

struct EffectCase {
    GsEffectParam param;
    int32_t value;
    const char* bytes;
};

// The checksum is what brings address, value and checksum to a multiple of 128. Chorus feedback 8
// gives 40+01+3B+08 = 132, 4 past 128, so the checksum is 124 = 7C.
TEST(GsMessages, EffectParametersCarryDeviceTenAndChecksum)
{
    const EffectCase cases[] = {
        {kGsReverbTime, 64, "F0 41 10 42 12 40 01 34 40 4B F7"},
        {kGsChorusDepth, 0, "F0 41 10 42 12 40 01 3E 00 01 F7"},
        {kGsReverbLevel, 64, "F0 41 10 42 12 40 01 33 40 4C F7"},
        {kGsReverbFeedback, 127, "F0 41 10 42 12 40 01 35 7F 0B F7"},
        {kGsChorusLevel, 1, "F0 41 10 42 12 40 01 3A 01 04 F7"},
        {kGsChorusFeedback, 8, "F0 41 10 42 12 40 01 3B 08 7C F7"},
        {kGsChorusDelay, 0x30, "F0 41 10 42 12 40 01 3C 30 53 F7"},
        {kGsChorusRate, 3, "F0 41 10 42 12 40 01 3D 03 7F F7"},
        // The sum 40+01+3F+00 is 128: checksum 0, not 128.
        {static_cast<GsEffectParam>(0x3F), 0, "F0 41 10 42 12 40 01 3F 00 00 F7"},
    };
    for (const EffectCase& c : cases)
        EXPECT_EQ(Hex(BuildGsEffectParam(kGsDeviceId, c.param, c.value)), c.bytes)
            << "param " << int(c.param) << " value " << c.value;
}

TEST(GsMessages, ValuesThatAreNoDataByteBuildNothing)
{
    // 128 is the first value beyond seven bits. 256 would look like a valid 0 if it were cut to a
    // byte before the check.
    for (int32_t value : {128, 200, 255, 256, -1, -128, 0x7FFFFFFF})
        EXPECT_FALSE(BuildGsEffectParam(kGsDeviceId, kGsReverbLevel, value)) << value;
    // Address bytes obey the same limit as the value, here broken by the first of them.
    EXPECT_FALSE(BuildGsDataSet(kGsDeviceId, 0x80, 0x01, 0x33, 0));
}

// The device byte goes as given; the checksum covers address and data only.
// A byte that is no data byte builds nothing.
TEST(GsMessages, DataSetsCarryTheDeviceByteTheyAreGiven)
{
    // The checksums are equal from row to row because the device byte is not summed. 0x7F is the
    // highest byte accepted and 0x80 the first refused.
    const struct {
        uint8_t device;
        const char* reverbTime;
        const char* channelOne;
    } cases[] = {
        {0x00, "F0 41 00 42 12 40 01 34 40 4B F7", "F0 41 00 42 12 40 11 02 00 2D F7"},
        {0x11, "F0 41 11 42 12 40 01 34 40 4B F7", "F0 41 11 42 12 40 11 02 00 2D F7"},
        {0x1F, "F0 41 1F 42 12 40 01 34 40 4B F7", "F0 41 1F 42 12 40 11 02 00 2D F7"},
        {kGsBroadcast, "F0 41 7F 42 12 40 01 34 40 4B F7", "F0 41 7F 42 12 40 11 02 00 2D F7"},
        {0x80, "(none)", "(none)"},
        {0xFF, "(none)", "(none)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(BuildGsEffectParam(c.device, kGsReverbTime, 64)), c.reverbTime) << int(c.device);
        EXPECT_EQ(Hex(BuildGsChannelSwitch(c.device, 1, true)), c.channelOne) << int(c.device);
    }
}

// Walks all sixteen channels, since the block is not simply the channel number: channel 9 is 0x19,
// channel 10 is 0x10 and channel 11 is 0x1A.
TEST(GsMessages, ChannelSwitchAddressesTheChannelsOwnPart)
{
    // Part 10 is block 10; parts 1..9 and 11..16 follow it.
    const uint8_t blocks[17] = {0,    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                0x19, 0x10, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};
    for (int32_t channel = 1; channel <= 16; ++channel) {
        ASSERT_EQ(GsPartBlock(channel), blocks[channel]) << channel;
        const auto on = BuildGsChannelSwitch(kGsDeviceId, channel, true);
        const auto off = BuildGsChannelSwitch(kGsDeviceId, channel, false);
        ASSERT_TRUE(on && off);
        EXPECT_EQ((*on)[6], blocks[channel]);
        EXPECT_EQ((*on)[7], 0x02);
        EXPECT_EQ((*on)[8], channel - 1);
        // Off is 16, one past the highest zero-based channel, so it cannot be mistaken for a
        // channel.
        EXPECT_EQ((*off)[8], 0x10);
        for (const GsMessage& m : {*on, *off}) {
            EXPECT_EQ(m[2], kGsDeviceId);
            // Bytes 5 to 8 are address and value, byte 9 the checksum. For channel 1 on,
            // 64+17+2+0+45 is 128.
            EXPECT_EQ((m[5] + m[6] + m[7] + m[8] + m[9]) % 128, 0) << Hex(m);
        }
    }
}

TEST(GsMessages, ChannelSwitchExamples)
{
    EXPECT_EQ(Hex(BuildGsChannelSwitch(kGsDeviceId, 1, true)), "F0 41 10 42 12 40 11 02 00 2D F7");
    EXPECT_EQ(Hex(BuildGsChannelSwitch(kGsDeviceId, 1, false)), "F0 41 10 42 12 40 11 02 10 1D F7");
    EXPECT_EQ(Hex(BuildGsChannelSwitch(kGsDeviceId, 10, true)), "F0 41 10 42 12 40 10 02 09 25 F7");
    EXPECT_EQ(Hex(BuildGsChannelSwitch(kGsDeviceId, 16, false)), "F0 41 10 42 12 40 1F 02 10 0F F7");
    EXPECT_EQ(Hex(BuildGsChannelSwitch(kGsDeviceId, 11, true)), "F0 41 10 42 12 40 1A 02 0A 1A F7");
}

// 0 and 17 are the nearest numbers outside the range. The block lookup refuses them as well as the
// builder, so neither yields an address for a part that does not exist.
TEST(GsMessages, ChannelOutsideOneToSixteenBuildsNothing)
{
    for (int32_t channel : {0, 17, -1, 255}) {
        EXPECT_FALSE(GsPartBlock(channel)) << channel;
        EXPECT_FALSE(BuildGsChannelSwitch(kGsDeviceId, channel, true)) << channel;
    }
}

}  // namespace
}  // namespace orv
