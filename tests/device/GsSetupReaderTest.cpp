// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceAnswers.h"
#include "GsModule.h"
#include "ModuleLoopback.h"
#include "GsSetupReader.h"
#include "IdentitySearch.h"
#include "MidiOutput.h"

#include <gtest/gtest.h>


#include <map>

namespace orv {
namespace {

using test::CGsModuleModel;
using test::MidiBytes;
using test::CModuleLoopback;
using namespace std::chrono_literals;

// Checks a reader that asks a GS module for blocks of its memory one at a time and gathers the
// answers. The reader acts on calls from outside: Request gives the message that is due, Sent
// starts its wait, Take is offered what comes in and Advance ends a wait whose time is up. Some
// tests make these calls themselves with invented times, so they never sleep. The others let
// RunGsSetupReader drive the reader against a simulated module and compare the result with what
// the module holds.
constexpr const char* kModuleIn = "module:in";

// One module behind the port "module:in", answering on "module:out"; with
// bSplit each of its data sets comes as two valid ones of its halves.
class CModuleLoop {
public:
    // The loopback member is declared before the reference, so it is built first and AddModule can
    // be called on it; swapping the two members would use it before its construction. Index 0 is
    // the one client named here.
    CModuleLoop(CGsModuleModel::Options options, bool bSplit) : m_loop({"module"}), m_model(m_loop.AddModule(0, options))
    {
        m_loop.bSplitDataSets = bSplit;
    }
    CGsModuleModel& Model() { return m_model; }
    // Every request sent, by its address.
    std::map<uint32_t, unsigned>& Asked() { return m_loop.askedAddresses; }
    // With these two conversions the same object can be passed both as the output and as the input
    // of RunGsSetupReader.
    operator CMidiOutput&() { return m_loop; }
    operator CMidiInput&() { return m_loop; }
    int OpenByName(const std::string& name) { return m_loop.OpenByName(name); }

private:
    CModuleLoopback m_loop;
    CGsModuleModel& m_model;
};

std::array<uint8_t, 3> At(const GsBlock& block, uint32_t offset) { return GsAddressPlus(block.address, offset); }

// The order matters as well as the content: reverb, chorus, then the parts 1 to 16, so that the
// block of part n is at index n + 1.
TEST(GsSetupReader, StandardBlocksAreTheEffectsAndEachPartsReceiveChannel)
{
    const std::vector<GsBlock> blocks = StandardSetupBlocks();
    // Fatal on purpose, since the checks below index up to blocks[17].
    ASSERT_EQ(blocks.size(), 18u);
    EXPECT_EQ(blocks[0].address, (std::array<uint8_t, 3>{0x40, 0x01, 0x30}));
    EXPECT_EQ(blocks[0].size, 8u);
    EXPECT_EQ(blocks[1].address, (std::array<uint8_t, 3>{0x40, 0x01, 0x38}));
    EXPECT_EQ(blocks[1].size, 8u);
    // Part numbers do not follow the address byte: part 10 has 0x10, parts 1 to 9 have 0x11 to
    // 0x19, and parts 11 to 16 go on from 0x1A.
    const uint8_t parts[16] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
                               0x10, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(blocks[2 + i].address, (std::array<uint8_t, 3>{0x40, parts[i], 0x02})) << "part " << i + 1;
        EXPECT_EQ(blocks[2 + i].size, 1u);
    }
}

// Runs the whole reading once per row of a table. The counts expected of the reader are the row's
// figures per block times the 18 blocks: a silent module gives 36 requests and 18 retries.
TEST(GsSetupReader, ReadsWhatTheModuleHoldsOrSaysWhatWentUnanswered)
{
    struct Case {
        const char* name;
        CGsModuleModel::Options module;
        bool bSplit;
        // The device byte put in the requests; 0x7F is the broadcast, which a module answers with
        // its own byte.
        uint8_t askedDevice;
        bool bAnswered;
        // 1 when the first request is answered, 2 when it fails and its one repetition fails too.
        unsigned askingsPerBlock;
        // Both askings count, so a module whose checksums are always wrong gives 2 for a block, 36
        // in the whole reading.
        unsigned badChecksumsPerBlock;
    };
    CGsModuleModel::Options plain, silent, wrongSum, otherDevice, noisy, device5;
    silent.bSilent = true;
    wrongSum.bWrongChecksum = true;
    // The module still listens as device 0x10 but signs its answers with 0x11, so the reader must
    // refuse them although address and data would fit.
    otherDevice.nAnswerDeviceByte = 0x11;
    noisy.bNoise = true;
    device5.deviceByte = 0x05;
    const Case cases[] = {
        {"answers at once", plain, false, 0x10, true, 1, 0},
        {"silent", silent, false, 0x10, false, 2, 0},
        {"wrong checksum", wrongSum, false, 0x10, false, 2, 2},
        {"answers with another device byte", otherDevice, false, 0x10, false, 2, 0},
        {"noise around its answers", noisy, false, 0x10, true, 1, 0},
        {"answers split in two data sets", plain, true, 0x10, true, 1, 0},
        {"split and noisy", noisy, true, 0x10, true, 1, 0},
        {"asked by broadcast", device5, false, 0x7F, true, 1, 0},
        {"asked by broadcast, split", device5, true, 0x7F, true, 1, 0},
    };
    // Loopback, module and reader are new for each row, so no counter or parameter carries over
    // from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModuleLoop loop(c.module, c.bSplit);
        CGsModuleModel& model = loop.Model();
        const std::vector<GsBlock> blocks = StandardSetupBlocks();
        // A setup other than the defaults: a reverb macro (which sets its
        // presets), a chorus level, part 1 off, part 16 on channel 4.
        const uint8_t dev = c.module.deviceByte;
        // These go straight to the model and not through the loopback, so they are not among the
        // requests counted later.
        model.Take(CGsModuleModel::DataSet(dev, 0x40, 0x01, 0x30, {6}));
        // Two bytes from 3A on: 100 lands at 3A and 33 at 3B, which are looked up separately at
        // the end.
        model.Take(CGsModuleModel::DataSet(dev, 0x40, 0x01, 0x3A, {100, 33}));
        model.Take(CGsModuleModel::DataSet(dev, 0x40, 0x11, 0x02, {0x10}));
        model.Take(CGsModuleModel::DataSet(dev, 0x40, 0x1F, 0x02, {3}));
        // Shows that the model accepted the four messages, silent and wrongly summing modules
        // included; otherwise the comparison below could pass on untouched defaults.
        ASSERT_EQ(model.DataSetsTaken(), 4u);

        // Must come before the run: with a closed output the requests count as unsent and nothing
        // is read.
        ASSERT_EQ(loop.OpenByName(kModuleIn), kMidiOk);
        CGsSetupReader reader(c.askedDevice, blocks, 5ms);
        RunGsSetupReader(loop, loop, reader);

        EXPECT_TRUE(reader.Done());
        EXPECT_EQ(reader.AllAnswered(), c.bAnswered);
        EXPECT_EQ(reader.RequestsSent(), blocks.size() * c.askingsPerBlock);
        EXPECT_EQ(reader.Retries(), blocks.size() * (c.askingsPerBlock - 1));
        EXPECT_EQ(reader.BadChecksums(), blocks.size() * c.badChecksumsPerBlock);
        EXPECT_EQ(reader.Unsent(), 0u);
        ASSERT_EQ(reader.Readings().size(), blocks.size());
        for (const GsBlock& block : blocks) {
            // The loopback counts requests under the address packed seven bits to a byte: 40 01 30
            // becomes 0x100000 + 0x80 + 0x30 = 0x1000B0.
            const uint32_t flat = uint32_t(block.address[0]) << 14 | uint32_t(block.address[1]) << 7 | block.address[2];
            EXPECT_EQ(loop.Asked()[flat], c.askingsPerBlock);
            // Compares byte by byte with the model itself, so presets and defaults that the test
            // never sent are covered too.
            for (uint32_t i = 0; i < block.size; ++i) {
                const std::array<uint8_t, 3> a = At(block, i);
                const std::optional<uint8_t> value = reader.Value(a);
                SCOPED_TRACE(HexBytes(a.data(), a.size()));
                if (c.bAnswered) {
                    ASSERT_TRUE(value.has_value());
                    EXPECT_EQ(int(*value), model.Parameter(a[0], a[1], a[2]));
                } else {
                    EXPECT_FALSE(value.has_value());
                }
            }
        }
        for (const GsBlockReading& reading : reader.Readings()) {
            EXPECT_EQ(reading.data.has_value(), c.bAnswered);
            if (reading.data) {
                // After a broadcast this is the byte the module answered with, 0x05, and not the
                // 0x7F that was asked.
                EXPECT_EQ(reading.answerer, dev);
            }
        }
        if (c.bAnswered) {
            // What the test sent shows through, presets of the macro included.
            EXPECT_EQ(reader.Value({0x40, 0x01, 0x30}), 6);
            EXPECT_EQ(reader.Value({0x40, 0x01, 0x34}), 32);  // the delay's reverb time
            EXPECT_EQ(reader.Value({0x40, 0x01, 0x3A}), 100);
            EXPECT_EQ(reader.Value({0x40, 0x01, 0x3B}), 33);
            EXPECT_EQ(reader.Value({0x40, 0x11, 0x02}), 0x10);
            EXPECT_EQ(reader.Value({0x40, 0x1F, 0x02}), 3);
            // Part 10 was left alone, so its default shows: channels count from 0, and 9 is
            // channel 10.
            EXPECT_EQ(reader.Value({0x40, 0x10, 0x02}), 9);
        }
        EXPECT_FALSE(reader.Value({0x40, 0x01, 0x41}).has_value());  // in no block read
    }
}

// A message with what it is (to a reader asking device 10 for 40 01 38, 9
// bytes) and whether it is taken as (part of) the answer.
struct Offered {
    const char* what;
    MidiBytes bytes;
    // Taken does not mean that its data is used: an answer with a wrong checksum is also taken,
    // because it ends the wait.
    bool bTaken;
};

TEST(GsSetupReader, OnlyDataSetsOfTheAskedDeviceWithinTheAskedBlockAreAnswers)
{
    const MidiBytes nine{0, 64, 8, 80, 3, 19, 0, 0, 0};
    MidiBytes badSum = CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x38, nine);
    // The checksum is the last byte before the closing F7. Flipping its lowest bit makes it wrong
    // but keeps it below 0x80, so the message remains well formed.
    badSum[badSum.size() - 2] ^= 0x01;
    MidiBytes otherModel = CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x38, nine);
    // Index 3 is the model byte after F0, maker and device. The checksum covers address and data
    // alone, so it still fits, and the refusal can come from the model byte only.
    otherModel[3] = 0x45;
    // The asked block runs from 40 01 38 to 40 01 40. A data set must lie wholly inside it: 37
    // with two bytes also covers 38, and 3F with three also covers 40, yet both are refused whole
    // and not trimmed.
    const Offered offers[] = {
        {"a note", {0x90, 0x3C, 0x40}, false},
        {"a clock", {0xF8}, false},
        {"a controller", {0xB0, 0x5B, 0x28}, false},
        {"another maker's message", {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, false},
        {"an identity reply", {0xF0, 0x7E, 0x10, 0x06, 0x02, 0x41, 0x42, 0x00, 0x0E, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7},
         false},
        {"the request itself, echoed", CGsModuleModel::DataRequest(0x10, 0x40, 0x01, 0x38, 9), false},
        {"another model's data set", otherModel, false},
        {"the answer of another device", CGsModuleModel::DataSet(0x11, 0x40, 0x01, 0x38, nine), false},
        {"a broadcast data set", CGsModuleModel::DataSet(0x7F, 0x40, 0x01, 0x38, nine), false},
        {"the reverb block", CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x30, {4, 4, 0, 64, 64, 0, 0, 0}), false},
        {"starting before the block", CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x37, {0, 0}), false},
        {"running past the block", CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x3F, {0, 0, 0}), false},
        {"a part's channel", CGsModuleModel::DataSet(0x10, 0x40, 0x11, 0x02, {0}), false},
        {"the answer with a wrong checksum", badSum, true},
        {"the answer's last byte", CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x40, {7}), true},
        {"the whole answer", CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x38, nine), true},
    };
    const auto t0 = CGsSetupReader::Clock::now();
    for (const Offered& offer : offers) {
        SCOPED_TRACE(offer.what);
        // A new reader for each message, since one that is taken would change how the next is
        // judged.
        CGsSetupReader reader(0x10, {{{0x40, 0x01, 0x38}, 9}}, 10ms);
        // Before its request has gone, nothing is an answer.
        EXPECT_FALSE(reader.Take({offer.bytes, "m:out"}));
        // From here on the reader is waiting, and the same message offered again is judged by its
        // content.
        reader.Sent(t0);
        EXPECT_EQ(reader.Take({offer.bytes, "m:out"}), offer.bTaken);
        const bool bWhole = offer.bytes == CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x38, nine);
        const bool bBad = offer.bytes == badSum;
        EXPECT_EQ(reader.Done(), bWhole);
        EXPECT_EQ(reader.BadChecksums(), bBad ? 1u : 0u);
        // A bad answer ends the wait at once: the request is to go again.
        EXPECT_EQ(reader.Deadline().has_value(), !bWhole && !bBad);
        // The whole answer leaves nothing to ask, and a refused message or a mere piece leaves the
        // wait running; a bad checksum alone makes a request due here.
        EXPECT_EQ(reader.Request() != nullptr, bBad);
    }
}

TEST(GsSetupReader, EachRequestWaitsItsCableTimeAndMarginThenIsAskedOnceMore)
{
    const GsBlock reverb{{0x40, 0x01, 0x30}, 8};
    const GsBlock chorus{{0x40, 0x01, 0x38}, 9};
    CGsSetupReader reader(0x10, {reverb, chorus}, 20ms);
    // 13 bytes of request, 18 of answer, at 320 microseconds each.
    EXPECT_EQ(reader.Wait(8), 20ms + 9920us);
    ASSERT_NE(reader.Request(), nullptr);
    // The size travels as three seven-bit bytes like an address, so 8 bytes are 00 00 08.
    EXPECT_EQ(*reader.Request(), *BuildGsDataRequest(0x10, reverb.address, {0, 0, 8}));
    EXPECT_FALSE(reader.Deadline().has_value());

    const auto t0 = CGsSetupReader::Clock::now();
    reader.Sent(t0);
    EXPECT_EQ(reader.Request(), nullptr);
    ASSERT_TRUE(reader.Deadline().has_value());
    EXPECT_EQ(*reader.Deadline(), t0 + reader.Wait(8));
    // The deadline itself belongs to the end of the wait: one microsecond earlier nothing happens,
    // and at the exact time the wait is over.
    EXPECT_FALSE(reader.Advance(t0 + reader.Wait(8) - 1us));
    EXPECT_TRUE(reader.Advance(t0 + reader.Wait(8)));
    // Silence: the same request once more.
    ASSERT_NE(reader.Request(), nullptr);
    EXPECT_EQ(*reader.Request(), *BuildGsDataRequest(0x10, reverb.address, {0, 0, 8}));
    EXPECT_EQ(reader.BlocksDone(), 0u);
    // Any time after the first wait of 29.92 ms would do; a wait is counted from the time given to
    // Sent.
    const auto t1 = t0 + 40ms;
    reader.Sent(t1);
    EXPECT_EQ(reader.Retries(), 1u);
    EXPECT_TRUE(reader.Advance(t1 + reader.Wait(8)));
    // A second silence gives the block up; the next one's request is due.
    EXPECT_EQ(reader.BlocksDone(), 1u);
    EXPECT_FALSE(reader.Readings()[0].data.has_value());
    ASSERT_NE(reader.Request(), nullptr);
    EXPECT_EQ(*reader.Request(), *BuildGsDataRequest(0x10, chorus.address, {0, 0, 9}));

    // Between requests nothing is an answer, not even the given-up block's.
    const MidiBytes lateReverb = CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x30, {4, 4, 0, 64, 64, 0, 0, 0});
    EXPECT_FALSE(reader.Take({lateReverb, "m:out"}));
    const auto t2 = t1 + 80ms;
    reader.Sent(t2);
    // The wait grows with the block: 13 bytes of request and 19 of answer make 32 × 320
    // microseconds, so 30.24 ms with the margin.
    EXPECT_EQ(*reader.Deadline(), t2 + reader.Wait(9));
    // The reverb's answer, late, comes during the chorus's wait: not taken
    // for it, and the wait goes on.
    EXPECT_FALSE(reader.Take({lateReverb, "m:out"}));
    EXPECT_FALSE(reader.Done());
    EXPECT_EQ(*reader.Deadline(), t2 + reader.Wait(9));
    // 15 ms is well within the 30.24 ms, so the refused message has neither ended nor shortened
    // the wait.
    EXPECT_FALSE(reader.Advance(t2 + 15ms));
    // The chorus's own answer, in two pieces, the later first.
    EXPECT_TRUE(reader.Take({CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x3D, {3, 19, 0, 0}), "m:out"}));
    // Four of the nine bytes, 3D to 40, are there; the gap from 38 to 3C keeps the block open.
    EXPECT_FALSE(reader.Done());
    EXPECT_TRUE(reader.Take({CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x38, {2, 0, 64, 8, 80}), "m:out"}));
    EXPECT_TRUE(reader.Done());
    // Done says that no block is left to ask, AllAnswered that none was given up; here the reverb
    // was.
    EXPECT_FALSE(reader.AllAnswered());
    EXPECT_EQ(reader.RequestsSent(), 3u);
    // The bytes stand in address order, whatever the order of arrival.
    EXPECT_EQ(reader.Readings()[1].data, (std::vector<uint8_t>{2, 0, 64, 8, 80, 3, 19, 0, 0}));
    EXPECT_FALSE(reader.Value({0x40, 0x01, 0x30}).has_value());
    EXPECT_EQ(reader.Value({0x40, 0x01, 0x3C}), 80);
    // Once done, nothing is due and nothing is taken.
    EXPECT_EQ(reader.Request(), nullptr);
    EXPECT_FALSE(reader.Take({lateReverb, "m:out"}));
    EXPECT_FALSE(reader.Advance(t2 + 1s));
}

TEST(GsSetupReader, PiecesOfTheFirstAskingCountAfterABadChecksumAndBroadcastHoldsToTheFirstAnswerer)
{
    const auto t0 = CGsSetupReader::Clock::now();
    {
        CGsSetupReader reader(0x10, {{{0x40, 0x01, 0x30}, 4}}, 10ms);
        reader.Sent(t0);
        EXPECT_TRUE(reader.Take({CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x30, {1, 2}), "m:out"}));
        MidiBytes bad = CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x32, {3, 4});
        // Again the checksum byte, so this piece is counted as bad and its 3 and 4 are not kept.
        bad[bad.size() - 2] ^= 0x01;
        EXPECT_TRUE(reader.Take({bad, "m:out"}));
        // No Advance is needed: the bad piece has made the repetition due at once.
        ASSERT_NE(reader.Request(), nullptr);
        reader.Sent(t0 + 1ms);
        // The second asking brings only 32 and 33. The block is complete all the same, because 30
        // and 31 were kept from the first.
        EXPECT_TRUE(reader.Take({CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x32, {3, 4}), "m:out"}));
        EXPECT_TRUE(reader.AllAnswered());
        EXPECT_EQ(reader.Readings()[0].data, (std::vector<uint8_t>{1, 2, 3, 4}));
        EXPECT_EQ(reader.Retries(), 1u);
        EXPECT_EQ(reader.BadChecksums(), 1u);
    }
    {
        // Two modules answer a broadcast: the second one's piece is not mixed in.
        CGsSetupReader reader(0x7F, {{{0x40, 0x01, 0x30}, 4}}, 10ms);
        reader.Sent(t0);
        EXPECT_TRUE(reader.Take({CGsModuleModel::DataSet(0x03, 0x40, 0x01, 0x30, {1, 2}), "m:out"}));
        // The piece would fill the gap exactly and its checksum is right; mixed in, it would give
        // 1, 2, 9, 9.
        EXPECT_FALSE(reader.Take({CGsModuleModel::DataSet(0x04, 0x40, 0x01, 0x32, {9, 9}), "m:out"}));
        EXPECT_TRUE(reader.Take({CGsModuleModel::DataSet(0x03, 0x40, 0x01, 0x32, {3, 4}), "m:out"}));
        EXPECT_TRUE(reader.AllAnswered());
        EXPECT_EQ(reader.Readings()[0].data, (std::vector<uint8_t>{1, 2, 3, 4}));
        EXPECT_EQ(reader.Readings()[0].answerer, 0x03);
    }
}

TEST(GsSetupReader, RequestsThatCannotBeBuiltOrSentGiveTheirBlocksUp)
{
    struct Case {
        const char* what;
        uint8_t device;
        std::vector<GsBlock> blocks;
        bool bOpen;
        // Counts blocks whose request never went out, once per block: two blocks on a closed
        // output give 2.
        std::size_t unsent;
        std::size_t sent;
    };
    const GsBlock reverb{{0x40, 0x01, 0x30}, 8};
    // In each row the first block is the one that fails. Where a sound reverb block follows it,
    // that one must still be asked and answered, so one failure does not end the reading.
    const Case cases[] = {
        {"a device byte that is no device ID", 0x20, {reverb}, true, 1, 0},
        {"a block of no bytes", 0x10, {{{0x40, 0x01, 0x30}, 0}, reverb}, true, 1, 1},
        {"an address byte above 7F", 0x10, {{{0x40, 0x81, 0x30}, 1}, reverb}, true, 1, 1},
        {"a block past the address space", 0x10, {{{0x7F, 0x7F, 0x7F}, 2}, reverb}, true, 1, 1},
        {"an output that is not open", 0x10, {reverb, reverb}, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModuleLoop loop({}, false);
        if (c.bOpen) {
            ASSERT_EQ(loop.OpenByName(kModuleIn), kMidiOk);
        }
        CGsSetupReader reader(c.device, c.blocks, 5ms);
        RunGsSetupReader(loop, loop, reader);
        EXPECT_TRUE(reader.Done());
        EXPECT_EQ(reader.Unsent(), c.unsent);
        EXPECT_EQ(reader.RequestsSent(), c.sent);
        // A block that was given up keeps its place among the readings, without data, so indexes
        // still match the blocks passed in.
        EXPECT_FALSE(reader.Readings()[0].data.has_value());
        EXPECT_FALSE(reader.AllAnswered());
        // What could be asked was answered.
        if (c.sent) {
            EXPECT_TRUE(reader.Readings().back().data.has_value());
        }
    }
}

TEST(GsSetupReader, CancellingEndsTheReadingBetweenWaits)
{
    CGsModuleModel::Options silent;
    silent.bSilent = true;
    CModuleLoop loop(silent, false);
    ASSERT_EQ(loop.OpenByName(kModuleIn), kMidiOk);
    CGsSetupReader reader(0x10, StandardSetupBlocks(), 5ms);
    // The condition is met by the third request: two went for the first block, which was then
    // given up, and one for the second.
    RunGsSetupReader(loop, loop, reader, [&reader] { return reader.RequestsSent() >= 3; });
    EXPECT_FALSE(reader.Done());
    EXPECT_EQ(reader.RequestsSent(), 3u);
    // The second block still had its repetition to come, so it does not count as done.
    EXPECT_EQ(reader.BlocksDone(), 1u);
}

}  // namespace
}  // namespace orv
