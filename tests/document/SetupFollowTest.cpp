// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceLink.h"
#include "FullResend.h"
#include "GsModule.h"
#include "OrvaneProgDoc.h"
#include "SetupFollow.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using test::CGsModuleModel;
using Bytes = std::vector<uint8_t>;

// Feeds MIDI messages to a CSetupFollower and checks which of them change the document. Each case
// starts from a document with every value set, passes its messages in order for device 0x10, and
// then compares whether anything changed and what the document holds. Messages for another device,
// damaged ones and values already held must count as no change.
TEST(SetupFollow, WhatMeansSomethingToThePanelChangesTheDocument)
{
    struct Case {
        const char* name;
        std::vector<Bytes> messages;
        bool changes;
        // Null where the case checks only the change flag and the two test fields.
        std::function<bool(const COrvaneProgDoc&)> holds;
    };
    // The wrong checksum is 0: address and data add up to 0x40 + 0x01 + 0x33 + 0x4D = 193, which
    // calls for 128 - 65 = 63.
    const Case cases[] = {
        {"a reverb level for our ID", {CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x33, {77})}, true,
         [](const COrvaneProgDoc& d) { return d.m_nReverbLevel == 77; }},
        {"a chorus rate for all", {CGsModuleModel::DataSet(0x7F, 0x40, 0x01, 0x3D, {5})}, true,
         [](const COrvaneProgDoc& d) { return d.m_nChorusRate == 5; }},
        {"part 1 switched on", {CGsModuleModel::DataSet(0x10, 0x40, 0x11, 0x02, {0x00})}, true,
         [](const COrvaneProgDoc& d) { return d.m_bChannelOn[0] != 0; }},
        {"a reverb type by controller 80", {{0xB0, 80, 6}}, true,
         [](const COrvaneProgDoc& d) { return d.m_nReverbType == 6; }},
        {"a drum's level by NRPN", {{0xB9, 99, 0x1A}, {0xB9, 98, 35}, {0xB9, 6, 11}}, true,
         [](const COrvaneProgDoc& d) { return d.m_drum[0].nNote == 35 && d.m_drum[0].nLevel == 11; }},
        {"a program change on the test channel", {{0xC2, 40}}, true,
         [](const COrvaneProgDoc& d) { return d.m_nTestPatch == 40 && d.m_nTestNote == 60; }},
        {"another device's data set", {CGsModuleModel::DataSet(0x11, 0x40, 0x01, 0x33, {77})}, false,
         [](const COrvaneProgDoc& d) { return d.m_nReverbLevel == 100; }},
        {"a wrong checksum", {{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x33, 0x4D, 0x00, 0xF7}}, false, nullptr},
        {"notes, clock and another channel's program", {{0x90, 60, 100}, {0xF8}, {0xC5, 3}, {0xB0, 7, 100}}, false,
         nullptr},
        {"what the document holds already", {CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x33, {100})}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeviceLink link;
        COrvaneProgDoc doc(link);
        test::SetEveryValue(doc);
        // With all slots free, the drum edit for note 35 must land in the first one.
        for (DrumSlot& slot : doc.m_drum) slot.nNote = kUnset;  // no slot used yet
        CSetupFollower follower;
        bool changed = false;
        // Take stands first so that it runs for every message; the other way round, the first
        // change would keep the later ones from the follower.
        for (const Bytes& m : c.messages) changed = follower.Take(doc, m, 0x10) || changed;
        EXPECT_EQ(changed, c.changes);
        if (c.holds) {
            EXPECT_TRUE(c.holds(doc));
        }
        // What the wire does not carry stays.
        EXPECT_EQ(doc.m_nTestNote, 60);
        // Counted from 0, as in the status byte, so the program change C2 is the one on this
        // channel.
        EXPECT_EQ(doc.m_nTestChannel, 3);
    }
}

}  // namespace
}  // namespace orv
