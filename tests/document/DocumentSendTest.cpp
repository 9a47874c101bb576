// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocTestSupport.h"

#include <string>
#include <vector>

namespace orv::test {
namespace {

using Lines = std::vector<std::string>;
using DocumentSend = DocFixture;

// Checks what the document's send operations put on the wire and what they leave behind in its
// fields. Each case sets public fields, calls one operation and compares the recording output's
// log, in which opens, messages, waits and closes appear in order. Long messages carry effect
// parameters and channel switches, while notes, patches, type selects, effect sends and drum
// parameters go as short ones. The tables of member pointers run one check over a whole family of
// operations. The fixture's document, output and prompt recorder are shared within a case, so
// loops clear the log between rounds.
TEST_F(DocumentSend, NewDocumentHoldsTheDefaults)
{
    EXPECT_EQ(doc.m_nPort, 0);
    EXPECT_EQ(doc.m_nTestNote, 48);
    EXPECT_EQ(doc.m_nTestChannel, 1);
    EXPECT_EQ(doc.m_nTestPatch, 0);
    for (int32_t v : {doc.m_nReverbType, doc.m_nReverbLevel, doc.m_nReverbTime,
                      doc.m_nReverbFeedback, doc.m_nChorusType, doc.m_nChorusLevel,
                      doc.m_nChorusDepth, doc.m_nChorusRate, doc.m_nChorusDelay,
                      doc.m_nChorusFeedback})
        EXPECT_EQ(v, kUnset);
    for (const DrumSlot& s : doc.m_drum) EXPECT_EQ(s, DrumSlot{});
    // The loop above compares slots with a default slot, which would pass whatever the defaults
    // are, so one member is pinned here.
    EXPECT_EQ(DrumSlot{}.nChorus, kUnset);
    for (int32_t on : doc.m_bChannelOn) EXPECT_EQ(on, 1);
    EXPECT_EQ(doc.m_nCurSlot, kUnset);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    EXPECT_TRUE(doc.GetPathName().isEmpty());
}

// Pairs a send operation with the field it reads, so that a loop can set the field and call the
// operation without naming either.
struct EffectOp {
    const char* name;
    void (COrvaneProgDoc::*send)();
    int32_t COrvaneProgDoc::*field;
    const char* at64;     // message for the value 64
    const char* atUnset;  // message for a field never set
};

// The bytes after 40 01 are the parameter, the value and the checksum, which brings address, value
// and checksum to a multiple of 128. For reverb level 64, 40+01+33+40 is 180, or 52 past 128, and
// 128 - 52 = 76 = 4C. With value 0 the sum is 116 and the checksum 12 = 0C.
const EffectOp kEffectOps[] = {
    {"ReverbLevel", &COrvaneProgDoc::SendReverbLevel, &COrvaneProgDoc::m_nReverbLevel,
     "F0 41 10 42 12 40 01 33 40 4C F7", "F0 41 10 42 12 40 01 33 00 0C F7"},
    {"ReverbTime", &COrvaneProgDoc::SendReverbTime, &COrvaneProgDoc::m_nReverbTime,
     "F0 41 10 42 12 40 01 34 40 4B F7", "F0 41 10 42 12 40 01 34 00 0B F7"},
    {"ReverbFeedback", &COrvaneProgDoc::SendReverbFeedback, &COrvaneProgDoc::m_nReverbFeedback,
     "F0 41 10 42 12 40 01 35 40 4A F7", "F0 41 10 42 12 40 01 35 00 0A F7"},
    {"ChorusLevel", &COrvaneProgDoc::SendChorusLevel, &COrvaneProgDoc::m_nChorusLevel,
     "F0 41 10 42 12 40 01 3A 40 45 F7", "F0 41 10 42 12 40 01 3A 00 05 F7"},
    {"ChorusFeedback", &COrvaneProgDoc::SendChorusFeedback, &COrvaneProgDoc::m_nChorusFeedback,
     "F0 41 10 42 12 40 01 3B 40 44 F7", "F0 41 10 42 12 40 01 3B 00 04 F7"},
    {"ChorusDelay", &COrvaneProgDoc::SendChorusDelay, &COrvaneProgDoc::m_nChorusDelay,
     "F0 41 10 42 12 40 01 3C 40 43 F7", "F0 41 10 42 12 40 01 3C 00 03 F7"},
    {"ChorusRate", &COrvaneProgDoc::SendChorusRate, &COrvaneProgDoc::m_nChorusRate,
     "F0 41 10 42 12 40 01 3D 40 42 F7", "F0 41 10 42 12 40 01 3D 00 02 F7"},
    {"ChorusDepth", &COrvaneProgDoc::SendChorusDepth, &COrvaneProgDoc::m_nChorusDepth,
     "F0 41 10 42 12 40 01 3E 40 41 F7", "F0 41 10 42 12 40 01 3E 00 01 F7"},
};

TEST_F(DocumentSend, EffectParameterOpensSendsOneLongMessageAndCloses)
{
    for (const EffectOp& op : kEffectOps) {
        out.Clear();
        doc.*op.field = 64;
        (doc.*op.send)();
        EXPECT_EQ(Log(), (Lines{"open 0", op.at64, "close"})) << op.name;
        // The document keeps the last message it built in m_sysex, and that copy must match what
        // went out.
        EXPECT_EQ(HexBytes({doc.m_sysex.begin(), doc.m_sysex.end()}), op.at64) << op.name;
    }
}

TEST_F(DocumentSend, EffectParameterNeverSetSendsZeroAndKeepsIt)
{
    for (const EffectOp& op : kEffectOps) {
        out.Clear();
        // The field must still be unset when its turn comes: had an earlier send in this loop
        // zeroed a neighbour's field, the check for 0 below would prove nothing.
        ASSERT_EQ(doc.*op.field, kUnset);
        (doc.*op.send)();
        EXPECT_EQ(Log(), (Lines{"open 0", op.atUnset, "close"})) << op.name;
        EXPECT_EQ(doc.*op.field, 0) << op.name;
    }
    // Writing 0 over an unset field is a side effect of sending, not an edit, so it must not mark
    // the document as modified.
    EXPECT_FALSE(doc.IsModified());
}

// An unchanged value is not skipped: each call opens the port, sends and closes again, even if the
// same message has just gone out.
TEST_F(DocumentSend, EffectParameterSentTwiceGoesOutTwice)
{
    doc.m_nReverbTime = 64;
    doc.SendReverbTime();
    doc.SendReverbTime();
    const std::string m = "F0 41 10 42 12 40 01 34 40 4B F7";
    EXPECT_EQ(Log(), (Lines{"open 0", m, "close", "open 0", m, "close"}));
}

TEST_F(DocumentSend, EffectValueOutsideDataByteSendsNothingAndStays)
{
    // 128 is the first value too large for a seven-bit data byte. An unset field is left out here
    // because it is sent as 0 instead of being refused.
    for (int32_t value : {128, 200, -2, -128, 0x7FFFFFFF}) {
        out.Clear();
        // A marker that no message starts with, as they begin with F0. If it survives the call,
        // the value was refused before the buffer was touched.
        doc.m_sysex.fill(0xAA);
        doc.m_nChorusRate = value;
        doc.SendChorusRate();
        EXPECT_TRUE(out.events.empty()) << value;
        EXPECT_EQ(doc.m_nChorusRate, value);
        EXPECT_EQ(doc.m_sysex[0], 0xAA) << "nothing was built for " << value;
    }
}

// The unset field becomes 0 and the message is built before the port is opened, so both effects
// remain when opening fails. The failure itself is silent: no event and no box.
TEST_F(DocumentSend, BufferHoldsTheMessageEvenWhenThePortWillNotOpen)
{
    out.failOpen = {0};
    doc.SendChorusDepth();
    EXPECT_TRUE(out.events.empty());
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(HexBytes({doc.m_sysex.begin(), doc.m_sysex.end()}), "F0 41 10 42 12 40 01 3E 00 01 F7");
    EXPECT_EQ(doc.m_nChorusDepth, 0);
}

TEST_F(DocumentSend, SendsGoToPortNumberedByTheDocument)
{
    // The fixture lists three ports, so 2 is the last valid number and 3, used further down, is
    // the first without a device.
    doc.m_nPort = 2;
    doc.SendReverbLevel();
    doc.SetAllEffectsOff();
    ASSERT_FALSE(out.events.empty());
    EXPECT_EQ(Log().front(), "open 2");
    // The first send logs open, message and close as entries 0 to 2, so entry 3 is the open of the
    // second send.
    EXPECT_EQ(Log()[3], "open 2");

    // No such device, or a damaged value: silent.
    for (int32_t port : {3, 99, -1, kUnset}) {
        out.Clear();
        doc.m_nPort = port;
        doc.SendReverbLevel();
        doc.PlayTestNote();
        doc.SetAllEffectsMax();
        EXPECT_TRUE(out.events.empty()) << port;
        EXPECT_EQ(doc.m_nPort, port);
    }
    EXPECT_TRUE(prompts.boxes.empty());
}

// An enabled channel sends its zero-based number as the value and a disabled one sends 0x10, one
// above the highest channel. Channel 16 off is therefore 1F 02 10, and channel 2 on is 12 02 01.
// The entry itself is only read, so 7 or -1 stays as it was.
TEST_F(DocumentSend, ChannelSwitchExamples)
{
    struct Case {
        int channel;
        int32_t on;
        const char* bytes;
    };
    const Case cases[] = {
        {1, 1, "F0 41 10 42 12 40 11 02 00 2D F7"},
        {1, 0, "F0 41 10 42 12 40 11 02 10 1D F7"},
        {10, 1, "F0 41 10 42 12 40 10 02 09 25 F7"},
        {16, 0, "F0 41 10 42 12 40 1F 02 10 0F F7"},
        {2, 1, "F0 41 10 42 12 40 12 02 01 2B F7"},
        // Any non-zero entry is on.
        {3, 7, "F0 41 10 42 12 40 13 02 02 29 F7"},
        {3, -1, "F0 41 10 42 12 40 13 02 02 29 F7"},
    };
    for (const Case& c : cases) {
        out.Clear();
        doc.m_bChannelOn[static_cast<std::size_t>(c.channel - 1)] = c.on;
        doc.SendChannelSwitch(c.channel);
        EXPECT_EQ(Log(), (Lines{"open 0", c.bytes, "close"})) << c.channel << " " << c.on;
        EXPECT_EQ(doc.m_bChannelOn[static_cast<std::size_t>(c.channel - 1)], c.on);
    }
}

TEST_F(DocumentSend, ChannelSwitchEachChannelReadsItsOwnEntry)
{
    doc.m_bChannelOn.fill(1);
    // One entry differs from the rest, so reading a neighbour's entry, or forgetting that channel
    // 5 is at index 4, gives a wrong value for some channel.
    doc.m_bChannelOn[4] = 0;  // channel 5 only
    for (int channel = 1; channel <= 16; ++channel) {
        out.Clear();
        doc.SendChannelSwitch(channel);
        ASSERT_EQ(out.Messages().size(), 1u);
        // Byte 8 is the data byte, after five header bytes and the three address bytes.
        const uint8_t value = out.Messages()[0][8];
        EXPECT_EQ(value, channel == 5 ? 0x10 : channel - 1) << channel;
    }
}

TEST_F(DocumentSend, ChannelSwitchOutsideOneToSixteenDoesNothing)
{
    for (int channel : {0, 17, -1}) doc.SendChannelSwitch(channel);
    EXPECT_TRUE(out.events.empty());
}

TEST_F(DocumentSend, FailedLongMessageShowsTheErrorTextAndStillUnprepares)
{
    out.failLongCode = kMidiNoMem;
    out.errorTexts[kMidiNoMem] = "The system is unable to allocate or lock memory.";
    doc.SendReverbTime();
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "Error: The system is unable to allocate or lock memory.");
    EXPECT_EQ(prompts.boxes[0].type, unsigned(MB_OK | MB_ICONHAND));
    // A refused message leaves no line in the log, but the port is still closed and the buffer's
    // header still unprepared, so neither stays held after the error.
    EXPECT_EQ(Log(), (Lines{"open 0", "close"}));
    EXPECT_EQ(out.UnprepareCalls(), 1u);
    EXPECT_FALSE(out.IsOpen());
}

TEST_F(DocumentSend, OnlyTheLongMessageFailureIsShown)
{
    // No text is registered for this code, so the box falls back to the number. The two calls that
    // follow send short messages only and must raise no box, while the long message after them
    // must.
    out.failLongCode = kMidiError;
    doc.SetAllEffectsMax();
    doc.PlayTestNote();
    EXPECT_TRUE(prompts.boxes.empty());
    doc.SendChorusLevel();
    EXPECT_EQ(prompts.Texts(), QStringList{"Error: MIDI error 1"});
}

// The restore writes 0 over the unset parameters of a set type, as that
// type's send does, so that a save afterwards keeps what was sent; a type
// not set leaves its parameters unset. A refused long message is shown once.
TEST_F(DocumentSend, RestoreSendsItsMessagesAndZeroesOnlyTheParametersOfASetType)
{
    doc.m_nReverbType = 6;
    doc.m_nReverbTime = 70;
    doc.m_nChorusFeedback = kUnset;
    // Taken while the parameters are still unset. Comparing with it again after the restore shows
    // that the zeros written to the fields stand for the same messages as the unset values did.
    const std::vector<MidiMessage> expected = doc.RestoreMessages();
    doc.SendRestore();
    EXPECT_EQ(out.Messages(), expected);
    EXPECT_EQ(doc.m_nReverbLevel, 0);
    EXPECT_EQ(doc.m_nReverbTime, 70);
    EXPECT_EQ(doc.m_nReverbFeedback, 0);
    for (int32_t v : {doc.m_nChorusLevel, doc.m_nChorusDepth, doc.m_nChorusRate, doc.m_nChorusDelay,
                      doc.m_nChorusFeedback})
        EXPECT_EQ(v, kUnset);
    EXPECT_EQ(doc.RestoreMessages(), expected);
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_FALSE(doc.IsModified());

    out.failLongCode = kMidiError;
    doc.SendRestore();
    EXPECT_EQ(prompts.Texts(), QStringList{"Error: MIDI error 1"});
}

// After sending, the buffer is unprepared, and each answer that it is still playing costs one wait
// before the next try. Four such answers give four waits and five unprepare calls, the last of
// which succeeds, and only then is the port closed.
TEST_F(DocumentSend, BufferStillInUseWaitsThreeHundredMillisecondsPerRetry)
{
    for (unsigned retries : {0u, 1u, 4u}) {
        CRecordingMidiOutput slow({"Port A"});
        link.SetOutput(&slow);
        slow.stillPlayingRetries = retries;
        doc.m_nReverbLevel = 1;
        doc.SendReverbLevel();
        Lines expected{"open 0", "F0 41 10 42 12 40 01 33 01 0B F7"};
        for (unsigned i = 0; i < retries; ++i) expected.push_back("wait 300");
        expected.push_back("close");
        EXPECT_EQ(slow.Log(), expected) << retries;
        EXPECT_EQ(slow.UnprepareCalls(), retries + 1);
    }
}

// The select is a short message on channel 1, and each parameter then goes out with its own open
// and close. Time 100 is 0x64: 40+01+34+64 is 217, 89 past 128, so the checksum is 39 = 27. Level
// and feedback were unset and become 0.
TEST_F(DocumentSend, ReverbTypeSelectsThenSendsItsThreeParameters)
{
    doc.m_nReverbType = 3;
    doc.m_nReverbTime = 100;
    doc.SendReverbType();
    EXPECT_EQ(Log(), (Lines{"open 0", "B0 50 03", "close",
                            "open 0", "F0 41 10 42 12 40 01 33 00 0C F7", "close",
                            "open 0", "F0 41 10 42 12 40 01 34 64 27 F7", "close",
                            "open 0", "F0 41 10 42 12 40 01 35 00 0A F7", "close"}));
    EXPECT_EQ(doc.m_nReverbLevel, 0);
    EXPECT_EQ(doc.m_nReverbTime, 100);
    EXPECT_EQ(doc.m_nReverbFeedback, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentSend, TypeOutsideZeroToSevenSendsNoSelectButTheParameters)
{
    for (int32_t type : {kUnset, 8, 127, -2}) {
        // A new document for each type, since a send turns unset parameters into 0 and the checks
        // below would then hold for a reused one without any work being done.
        COrvaneProgDoc d(link);
        out.Clear();
        d.m_nReverbType = type;
        d.SendReverbType();
        const Lines log = out.Log();
        // An empty open and close where the select would have been, then three lines for each of
        // the three parameters: 2 + 9 = 11. The invalid type is kept, not corrected.
        ASSERT_EQ(log.size(), 11u) << type;
        EXPECT_EQ(log[0], "open 0");
        EXPECT_EQ(log[1], "close");
        EXPECT_EQ(out.Messages().size(), 3u);
        EXPECT_EQ(d.m_nReverbType, type);
        EXPECT_EQ(d.m_nReverbLevel, 0);
        EXPECT_EQ(d.m_nReverbTime, 0);
        EXPECT_EQ(d.m_nReverbFeedback, 0);
    }
}

// The order is level, depth, rate, delay, which is not the order of their addresses (3A, 3E, 3D,
// 3C). Feedback is not part of the group, so it also stays unset.
TEST_F(DocumentSend, ChorusTypeSendsFourParametersButNotFeedback)
{
    doc.m_nChorusType = 4;
    doc.SendChorusType();
    EXPECT_EQ(Log(), (Lines{"open 0", "B0 51 04", "close",
                            "open 0", "F0 41 10 42 12 40 01 3A 00 05 F7", "close",
                            "open 0", "F0 41 10 42 12 40 01 3E 00 01 F7", "close",
                            "open 0", "F0 41 10 42 12 40 01 3D 00 02 F7", "close",
                            "open 0", "F0 41 10 42 12 40 01 3C 00 03 F7", "close"}));
    EXPECT_EQ(doc.m_nChorusLevel, 0);
    EXPECT_EQ(doc.m_nChorusDepth, 0);
    EXPECT_EQ(doc.m_nChorusRate, 0);
    EXPECT_EQ(doc.m_nChorusDelay, 0);
    EXPECT_EQ(doc.m_nChorusFeedback, kUnset);
}

TEST_F(DocumentSend, TypeSelectWithClosedPortStillTriesItsParameters)
{
    out.failOpen = {0};
    doc.m_nChorusType = 2;
    doc.SendChorusType();
    EXPECT_TRUE(out.events.empty());
    EXPECT_EQ(doc.m_nChorusLevel, 0);
    // A failed open does not end the sequence: every parameter is still tried, and so each unset
    // one still becomes 0.
    EXPECT_EQ(doc.m_nChorusDelay, 0);
    // The last parameter tried was the delay.
    EXPECT_EQ(doc.m_sysex[7], 0x3C);
}

// Both sends of a channel go out before the next channel's, all within a single open and close.
// The value is not stored in the document, whose saved bytes still equal those of a new one.
TEST_F(DocumentSend, AllEffectSendsOneOpenThirtyTwoMessagesOneClose)
{
    struct Case {
        void (COrvaneProgDoc::*send)();
        const char* value;
    };
    for (const Case& c : {Case{&COrvaneProgDoc::SetAllEffectsOff, "00"},
                          Case{&COrvaneProgDoc::SetAllEffectsMax, "7F"}}) {
        out.Clear();
        (doc.*c.send)();
        Lines expected{"open 0"};
        const char* hex = "0123456789ABCDEF";
        for (int n = 0; n < 16; ++n) {
            expected.push_back(std::string("B") + hex[n] + " 5B " + c.value);
            expected.push_back(std::string("B") + hex[n] + " 5D " + c.value);
        }
        expected.push_back("close");
        EXPECT_EQ(Log(), expected);
    }
    COrvaneProgDoc fresh(link);
    EXPECT_EQ(SavedBytes(doc), SavedBytes(fresh));
}

// The port stays open through the wait so that the note off reaches the same device. The defaults
// give channel 1 and note 48 (90 30), and the release repeats the velocity 7F.
TEST_F(DocumentSend, TestNoteWaitsTwoHundredMillisecondsWithThePortOpen)
{
    doc.PlayTestNote();
    EXPECT_EQ(Log(), (Lines{"open 0", "90 30 7F", "wait 200", "80 30 7F", "close"}));
    out.Clear();
    doc.m_nTestChannel = 10;
    doc.m_nTestNote = 36;
    doc.PlayTestNote();
    EXPECT_EQ(Log(), (Lines{"open 0", "99 24 7F", "wait 200", "89 24 7F", "close"}));
}

TEST_F(DocumentSend, TestPatchIsOneProgramChange)
{
    doc.m_nTestChannel = 16;
    doc.m_nTestPatch = 5;
    doc.SendTestPatch();
    EXPECT_EQ(Log(), (Lines{"open 0", "CF 05", "close"}));
}

// Every row is invalid for both operations, by its channel or by its note and patch. The messages
// are built before the port is opened, so not even an open is logged, unlike a type select that is
// out of range.
TEST_F(DocumentSend, TestValuesThatFitNoMessagePlayNothingAndWaitNothing)
{
    struct Case {
        int32_t channel, note, patch;
    };
    const Case cases[] = {{1, 200, 128}, {1, 128, 255}, {1, -1, -1}, {0, 60, 5},
                          {17, 60, 5},   {-3, 60, 5}};
    for (const Case& c : cases) {
        out.Clear();
        doc.m_nTestChannel = c.channel;
        doc.m_nTestNote = c.note;
        doc.m_nTestPatch = c.patch;
        doc.PlayTestNote();
        doc.SendTestPatch();
        EXPECT_TRUE(out.events.empty()) << c.channel << " " << c.note << " " << c.patch;
        EXPECT_EQ(doc.m_nTestNote, c.note);
        EXPECT_EQ(doc.m_nTestChannel, c.channel);
        EXPECT_EQ(doc.m_nTestPatch, c.patch);
    }
}

// Like EffectOp, but value points into DrumSlot and select is the NRPN message that names the
// parameter.
struct DrumOp {
    const char* name;
    void (COrvaneProgDoc::*send)();
    int32_t DrumSlot::*value;
    const char* select;
};

const DrumOp kDrumOps[] = {
    {"Pitch", &COrvaneProgDoc::SendDrumPitch, &DrumSlot::nPitch, "B9 63 18"},
    {"Level", &COrvaneProgDoc::SendDrumLevel, &DrumSlot::nLevel, "B9 63 1A"},
    {"Pan", &COrvaneProgDoc::SendDrumPan, &DrumSlot::nPan, "B9 63 1C"},
    {"Reverb", &COrvaneProgDoc::SendDrumReverb, &DrumSlot::nReverb, "B9 63 1D"},
    {"Chorus", &COrvaneProgDoc::SendDrumChorus, &DrumSlot::nChorus, "B9 63 1E"},
};

TEST_F(DocumentSend, DrumParametersAreNrpnsForTheCurrentSlot)
{
    doc.m_nCurSlot = 3;
    doc.m_drum[3] = DrumSlot{38, 64, 64, 64, 64, 64};
    // A neighbouring slot with another note and other values: reading it by mistake would send 28
    // and 01 in place of 26 and 40.
    doc.m_drum[4] = DrumSlot{40, 1, 1, 1, 1, 1};
    for (const DrumOp& op : kDrumOps) {
        out.Clear();
        (doc.*op.send)();
        EXPECT_EQ(Log(), (Lines{"open 0", op.select, "B9 62 26", "B9 06 40", "close"})) << op.name;
    }
    // Slots count from 0, so 19 is the last of the twenty. Note 87 is 0x57, and 7 is the chorus
    // value, the last member.
    doc.m_nCurSlot = 19;
    doc.m_drum[19] = DrumSlot{87, 0, 127, 5, 6, 7};
    out.Clear();
    doc.SendDrumChorus();
    EXPECT_EQ(Log(), (Lines{"open 0", "B9 63 1E", "B9 62 57", "B9 06 07", "close"}));
}

// Drums sound on channel 10 whatever the test channel is set to, and for half as long as the test
// note.
TEST_F(DocumentSend, TestDrumWaitsOneHundredMillisecondsOnTheRhythmChannel)
{
    doc.m_nCurSlot = 0;
    doc.m_drum[0].nNote = 36;
    doc.PlayTestDrum();
    EXPECT_EQ(Log(), (Lines{"open 0", "99 24 7F", "wait 100", "89 24 7F", "close"}));
}

// An NRPN goes out whole or not at all. Sending only the selecting messages would leave the device
// pointing at a parameter that a later value could change by accident.
TEST_F(DocumentSend, DrumValuesThatFitNoMessageSendNothing)
{
    doc.m_nCurSlot = 2;
    // The note is never set: no drum to name.
    doc.m_drum[2] = DrumSlot{kUnset, 64, 64, 64, 64, 64};
    for (const DrumOp& op : kDrumOps) (doc.*op.send)();
    doc.PlayTestDrum();
    EXPECT_TRUE(out.events.empty());

    // The value is never set or out of range: no half NRPN either.
    for (int32_t bad : {kUnset, 128, 1000}) {
        doc.m_drum[2] = DrumSlot{38, bad, bad, bad, bad, bad};
        for (const DrumOp& op : kDrumOps) (doc.*op.send)();
        EXPECT_TRUE(out.events.empty()) << bad;
        EXPECT_EQ(doc.m_drum[2], (DrumSlot{38, bad, bad, bad, bad, bad}));
    }

    doc.m_drum[2].nNote = 200;
    doc.PlayTestDrum();
    EXPECT_TRUE(out.events.empty());
}

TEST_F(DocumentSend, DrumOperationsOutsideTheTwentySlotsDoNothing)
{
    // All slots hold valid data, so only the slot number can be what stops the send.
    for (DrumSlot& s : doc.m_drum) s = DrumSlot{38, 64, 64, 64, 64, 64};
    for (int32_t slot : {kUnset, 20, 21, -5, 0x7FFFFFFF}) {
        doc.m_nCurSlot = slot;
        for (const DrumOp& op : kDrumOps) (doc.*op.send)();
        doc.PlayTestDrum();
        EXPECT_TRUE(out.events.empty()) << slot;
    }
}

// Unlike a refused long message, a port that does not open is never reported, for any of these
// operations.
TEST_F(DocumentSend, ShortMessageOperationsWithClosedPortAreSilent)
{
    out.failOpen = {0};
    doc.m_nCurSlot = 0;
    doc.m_drum[0] = DrumSlot{38, 64, 64, 64, 64, 64};
    doc.SetAllEffectsMax();
    doc.SetAllEffectsOff();
    doc.PlayTestNote();
    doc.SendTestPatch();
    doc.PlayTestDrum();
    for (const DrumOp& op : kDrumOps) (doc.*op.send)();
    EXPECT_TRUE(out.events.empty());
    EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(DocumentSend, WithoutAnOutputNothingFails)
{
    link.SetOutput(nullptr);
    doc.SendReverbType();
    doc.PlayTestNote();
    doc.SendChannelSwitch(1);
    EXPECT_TRUE(prompts.boxes.empty());
    // The field is still zeroed without an output, as it is when the port does not open.
    EXPECT_EQ(doc.m_nReverbLevel, 0);
}

}  // namespace
}  // namespace orv::test
