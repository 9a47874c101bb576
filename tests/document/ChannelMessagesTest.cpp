// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelMessages.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Pins the exact bits that the channel message builders pack, and the input for which they return
// nothing. The status byte is the lowest byte, with the first and second data bytes above it, and
// channels 1 to 16 are stored as 0 to 15: note on for channel 10, note 36, velocity 127 gives
// 0x007F2499. The drum and effect send builders return several such words in sending order.
TEST(ChannelMessages, PackStatusAndDataBytes)
{
    EXPECT_EQ(BuildNoteOn(1, 48, 127), 0x007F3090u);
    EXPECT_EQ(BuildNoteOn(10, 36, 127), 0x007F2499u);
    EXPECT_EQ(BuildNoteOff(10, 36, 127), 0x007F2489u);
    EXPECT_EQ(BuildNoteOff(1, 0, 0), 0x00000080u);
    EXPECT_EQ(BuildProgramChange(16, 5), 0x000005CFu);
    EXPECT_EQ(BuildProgramChange(1, 127), 0x00007FC0u);
    EXPECT_EQ(BuildControlChange(1, kCcReverbTypeSelect, 3), 0x000350B0u);
    EXPECT_EQ(BuildControlChange(1, kCcChorusTypeSelect, 4), 0x000451B0u);
    EXPECT_EQ(BuildControlChange(16, kCcChorusSend, 127), 0x007F5DBFu);
}

TEST(ChannelMessages, DrumParameterIsNrpnOnTheRhythmChannel)
{
    // The three words are one NRPN on channel 10: 0x63 carries the parameter, 0x62 the note (38 is
    // 0x26) and 0x06 the value (64 is 0x40). The value must come last, since it applies to
    // whatever the first two have selected.
    const auto pan = BuildGsDrumParam(kGsDrumPan, 38, 64);
    ASSERT_TRUE(pan);
    EXPECT_EQ((*pan)[0], 0x001C63B9u);
    EXPECT_EQ((*pan)[1], 0x002662B9u);
    EXPECT_EQ((*pan)[2], 0x004006B9u);

    const auto pitch = BuildGsDrumParam(kGsDrumPitchCoarse, 87, 0);
    ASSERT_TRUE(pitch);
    EXPECT_EQ((*pitch)[0], 0x001863B9u);
    EXPECT_EQ((*pitch)[1], 0x005762B9u);
    EXPECT_EQ((*pitch)[2], 0x000006B9u);
}

TEST(ChannelMessages, AllEffectSendsCoverEveryChannelInOrder)
{
    const std::vector<uint32_t> off = BuildAllEffectSends(0);
    ASSERT_EQ(off.size(), 32u);
    EXPECT_EQ(off[0], 0x00005BB0u);
    EXPECT_EQ(off[1], 0x00005DB0u);
    EXPECT_EQ(off[2], 0x00005BB1u);
    // The index is twice the zero-based channel, plus one for controller 0x5D, so 31 belongs to
    // channel 16.
    EXPECT_EQ(off[31], 0x00005DBFu);
    const std::vector<uint32_t> max = BuildAllEffectSends(127);
    ASSERT_EQ(max.size(), 32u);
    EXPECT_EQ(max[30], 0x007F5BBFu);
    EXPECT_TRUE(BuildAllEffectSends(128).empty());
}

TEST(ChannelMessages, InvalidBytesBuildNothing)
{
    struct Case {
        int32_t channel, data1, data2;
    };
    // Each row spoils just one argument, so a missing check on any of the three shows up.
    const Case cases[] = {{0, 60, 127},   {17, 60, 127}, {-1, 60, 127}, {1, 128, 127},
                          {1, 200, 127},  {1, -1, 127},  {1, 60, 128},  {1, 60, -1},
                          {0x7FFFFFFF, 60, 1}};
    for (const Case& c : cases) {
        EXPECT_FALSE(BuildNoteOn(c.channel, c.data1, c.data2)) << c.channel << " " << c.data1;
        EXPECT_FALSE(BuildNoteOff(c.channel, c.data1, c.data2)) << c.channel << " " << c.data1;
        EXPECT_FALSE(BuildControlChange(c.channel, c.data1, c.data2)) << c.channel;
    }
    EXPECT_FALSE(BuildProgramChange(0, 5));
    EXPECT_FALSE(BuildProgramChange(1, 128));
    EXPECT_FALSE(BuildGsDrumParam(kGsDrumLevel, -1, 64));   // note never set
    EXPECT_FALSE(BuildGsDrumParam(kGsDrumLevel, 38, -1));   // value never set
    EXPECT_FALSE(BuildGsDrumParam(kGsDrumLevel, 38, 300));
}

}  // namespace
}  // namespace orv
