// SPDX-License-Identifier: GPL-3.0-or-later
// Whole messages out of the pieces an input delivers.

#include "MidiMessageAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds byte pieces to an assembler and compares the messages it passes to its callback, and its
// two loss counters, with what is expected. Pieces may break anywhere, so the cases cover state
// carried from one feed to the next: a begun message, running status and an overlong message being
// skipped. Most cases go through one helper that uses a new assembler each time; the reset case
// drives its own, as it must act between two feeds.
struct Result {
    std::vector<Bytes> messages;
    std::size_t incomplete = 0, tooLong = 0;
};

Result Assemble(const std::vector<Bytes>& pieces)
{
    Result r;
    // The callback gets a pointer and a length, and the bytes are copied at once, so the result
    // does not rely on the assembler's buffer.
    CMidiMessageAssembler assembler([&r](const uint8_t* b, std::size_t n) { r.messages.emplace_back(b, b + n); });
    for (const Bytes& piece : pieces) assembler.Feed(piece.data(), piece.size());
    r.incomplete = assembler.Incomplete();
    r.tooLong = assembler.TooLong();
    return r;
}

TEST(MidiMessageAssembler, PiecesBecomeWholeMessages)
{
    const Bytes dt1{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x33, 0x40, 0x4C, 0xF7};
    const struct {
        const char* what;
        std::vector<Bytes> pieces;
        std::vector<Bytes> expected;
        std::size_t incomplete;
    } cases[] = {
        {"whole", {dt1}, {dt1}, 0},
        {"in three pieces", {{0xF0, 0x41, 0x10}, {0x42, 0x12, 0x40, 0x01}, {0x33, 0x40, 0x4C, 0xF7}}, {dt1}, 0},
        {"real time inside, passed on first",
         {{0xF0, 0x41, 0x10, 0xF8, 0x42, 0x12}, {0xFE}, {0x40, 0x01, 0x33, 0x40, 0x4C, 0xF7}},
         {{0xF8}, {0xFE}, dt1},
         0},
        {"running status", {{0xB0, 0x5B, 0x10, 0x5D}, {0x20}, {0xC1, 0x05, 0x06}}, {{0xB0, 0x5B, 0x10}, {0xB0, 0x5D, 0x20}, {0xC1, 0x05}, {0xC1, 0x06}}, 0},
        {"cut by a status", {{0xF0, 0x41, 0x10, 0x90, 0x3C, 0x40}}, {{0x90, 0x3C, 0x40}}, 1},
        {"an F7 alone", {{0xF7, 0xC0, 0x01}}, {{0xC0, 0x01}}, 1},
        {"data without a status", {{0x01, 0x02, 0x03}, {0xF6}}, {{0xF6}}, 1},
        {"system common ends running status", {{0x90, 0x3C, 0x40, 0xF1, 0x10, 0x3C, 0x40}}, {{0x90, 0x3C, 0x40}, {0xF1, 0x10}}, 1},
    };
    // A run of stray data counts once, not per byte: 01 02 03 gives 1. In the last case F1 takes
    // 10 and ends the running status of 90, so 3C 40 is such a run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Assemble(c.pieces);
        EXPECT_EQ(r.messages, c.expected);
        EXPECT_EQ(r.incomplete, c.incomplete);
        EXPECT_EQ(r.tooLong, 0u);
    }
}

TEST(MidiMessageAssembler, TooLongIsDroppedAndCountedThenAllGoesOn)
{
    Bytes huge{0xF0};
    // F0, kMaxMessage data bytes and F7 make the limit plus 2. The longest below has 2 data bytes
    // fewer and hits the limit exactly.
    huge.insert(huge.end(), CMidiMessageAssembler::kMaxMessage, 0x01);
    huge.push_back(0xF7);
    Bytes longest{0xF0};
    longest.insert(longest.end(), CMidiMessageAssembler::kMaxMessage - 2, 0x02);
    longest.push_back(0xF7);
    const Result r = Assemble({huge, {0xC0, 0x07}, longest});
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0], (Bytes{0xC0, 0x07}));
    EXPECT_EQ(r.messages[1].size(), CMidiMessageAssembler::kMaxMessage) << "64 KiB still passes";
    EXPECT_EQ(r.tooLong, 1u);
    EXPECT_EQ(r.incomplete, 0u);

    // Cut short while too long: counted once, as too long.
    EXPECT_EQ(Assemble({Bytes(huge.begin(), huge.end() - 1), {0x90, 0x3C, 0x40}}).tooLong, 1u);
}

TEST(MidiMessageAssembler, ResetForgetsWhatWasBegun)
{
    Result r;
    CMidiMessageAssembler assembler([&r](const uint8_t* b, std::size_t n) { r.messages.emplace_back(b, b + n); });
    const Bytes begun{0xF0, 0x41, 0x10, 0xB0};
    // Only F0 41 10 is fed; the B0 stays out.
    assembler.Feed(begun.data(), 3);
    assembler.Reset();
    const Bytes after{0x3C, 0x40, 0xB0, 0x07, 0x64};
    assembler.Feed(after.data(), after.size());
    EXPECT_EQ(r.messages, std::vector<Bytes>{(Bytes{0xB0, 0x07, 0x64})}) << "no running status from before";
    // One for the message dropped by Reset, one for the stray 3C 40. Without the reset, 3C 40
    // would have joined the open message and B0 cut it, giving only 1.
    EXPECT_EQ(assembler.Incomplete(), 2u);
}

}  // namespace
}  // namespace orv
