// SPDX-License-Identifier: GPL-3.0-or-later
// The one object that holds the device: its output (never null), its
// device byte, the pacing chosen for whatever output it carries and the way
// the effect types go.

#include "DeviceLink.h"

#include "RecordingMidiOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// The output with no devices: it lists nothing, opens nothing and takes no
// message.
void ExpectNoDevices(CMidiOutput& none)
{
    EXPECT_EQ(none.GetNumDevs(), 0u);
    std::string name;
    EXPECT_EQ(none.GetDevName(0, name), kMidiBadDeviceId);
    EXPECT_EQ(none.Open(0), kMidiBadDeviceId);
    EXPECT_EQ(none.OpenByName("Port A"), kMidiBadDeviceId);
    EXPECT_EQ(none.ShortMsg(0x7F3C90), kMidiInvalHandle);
    const uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    EXPECT_EQ(none.PrepareHeader(sysex, sizeof sysex), kMidiInvalHandle);
    EXPECT_EQ(none.LongMsg(), kMidiInvalHandle);
    EXPECT_EQ(none.Input(), nullptr);
}

// Without an output, and again once it is taken away, the link carries the
// one with no devices; an installed output is the one it hands out.
TEST(DeviceLink, WithoutAnOutputItHasOneWithNoDevices)
{
    CDeviceLink link;
    EXPECT_FALSE(link.HasOutput());
    ExpectNoDevices(link.Output());
    EXPECT_EQ(link.Input(), nullptr);

    CRecordingMidiOutput out{{"Port A"}};
    link.SetOutput(&out);
    EXPECT_TRUE(link.HasOutput());
    EXPECT_EQ(&link.Output(), &out);
    EXPECT_EQ(link.Output().GetNumDevs(), 1u);

    link.SetOutput(nullptr);
    EXPECT_FALSE(link.HasOutput());
    EXPECT_NE(&link.Output(), &out);
    ExpectNoDevices(link.Output());
    EXPECT_TRUE(out.events.empty());

    EXPECT_EQ(&CDeviceLink(&out).Output(), &out);
    EXPECT_FALSE(CDeviceLink(nullptr).HasOutput());
}

// The types go as the controllers until a way is set, as the panel has
// always sent them; a new output does not change the way.
TEST(DeviceLink, TypesGoAsTheControllersUntilAWayIsSet)
{
    CDeviceLink link;
    EXPECT_EQ(link.TypeSelect(), GsTypeSelect::Controllers);
    link.SetTypeSelect(GsTypeSelect::Both);
    CRecordingMidiOutput out{{"Port A"}};
    link.SetOutput(&out);
    EXPECT_EQ(link.TypeSelect(), GsTypeSelect::Both);
    link.SetTypeSelect(GsTypeSelect::Macros);
    EXPECT_EQ(link.TypeSelect(), GsTypeSelect::Macros);
}

// 00..1F and 7F are taken; any other value leaves the byte as it was.
TEST(DeviceLink, TakesOnlyTheBytesOfADeviceIdentifier)
{
    CDeviceLink link;
    EXPECT_EQ(link.DeviceByte(), kGsDeviceId);
    const struct {
        uint8_t set;
        uint8_t after;
    } cases[] = {
        {0x00, 0x00}, {0x1F, 0x1F}, {0x20, 0x1F}, {0x7F, 0x7F}, {0x7E, 0x7F},
        {0x80, 0x7F}, {0x11, 0x11}, {0xFF, 0x11}, {kGsDeviceId, kGsDeviceId},
    };
    for (const auto& c : cases) {
        link.SetDeviceByte(c.set);
        EXPECT_EQ(link.DeviceByte(), c.after) << "set " << int(c.set);
    }
}

// A chosen pacing reaches the output installed then and every one
// installed later; without a choice an output is never told one, so that
// it keeps its own.
TEST(DeviceLink, PacingReachesOutputsInstalledLater)
{
    CRecordingMidiOutput first, second, third;
    CDeviceLink link(&first);
    EXPECT_FALSE(link.Pacing());
    link.SetOutput(&second);
    EXPECT_TRUE(first.pacings.empty());
    EXPECT_TRUE(second.pacings.empty());

    link.SetPacing(MidiPacing::Cable);
    EXPECT_EQ(link.Pacing(), MidiPacing::Cable);
    EXPECT_EQ(second.pacings, std::vector<MidiPacing>{MidiPacing::Cable});
    link.SetOutput(nullptr);
    link.SetOutput(&third);
    EXPECT_EQ(third.pacings, std::vector<MidiPacing>{MidiPacing::Cable});
    link.SetPacing(MidiPacing::None);
    link.SetOutput(&first);
    EXPECT_EQ(third.pacings, (std::vector<MidiPacing>{MidiPacing::Cable, MidiPacing::None}));
    EXPECT_EQ(first.pacings, std::vector<MidiPacing>{MidiPacing::None});
    EXPECT_EQ(second.pacings, std::vector<MidiPacing>{MidiPacing::Cable});
}

}  // namespace
}  // namespace orv
