// SPDX-License-Identifier: GPL-3.0-or-later
// What the real outputs put on the wire for a packed short message, and the
// texts they give for the result codes.

#include "MidiOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv {
namespace {

std::vector<uint8_t> Wire(uint32_t packed)
{
    const ShortMessageBytes message = UnpackShortMessage(packed);
    return std::vector<uint8_t>(message.data, message.data + message.length);
}

TEST(MidiOutput, ShortMessagesGoOnTheWireStatusFirst)
{
    const struct {
        uint32_t packed;
        std::vector<uint8_t> wire;
    } cases[] = {
        {0x7F3C90, {0x90, 0x3C, 0x7F}},  // note on
        {0x00075B, {}},                  // a data byte, no status
        {0x0040B1, {0xB1, 0x40, 0x00}},  // control change
        {0x7F05C2, {0xC2, 0x05}},        // program change: one data byte
        {0x7F40D3, {0xD3, 0x40}},        // channel pressure
        {0x7F01F2, {0xF2, 0x01, 0x7F}},  // song position
        {0x0002F3, {0xF3, 0x02}},        // song select
        {0x7F7FF8, {0xF8}},              // clock
        {0x0000F0, {}},                  // start of system exclusive
        {0x0000F7, {}},                  // its end
    };
    for (const auto& c : cases) EXPECT_EQ(Wire(c.packed), c.wire) << std::hex << c.packed;
}

}  // namespace
}  // namespace orv
