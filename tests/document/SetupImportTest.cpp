// SPDX-License-Identifier: GPL-3.0-or-later
// A setup read back from MIDI: the program's own exports (the round trip),
// files laid out here byte by byte as other programs write them, damaged
// files, the device identifier, and mutated files under the sanitizers.

#include "DocTestSupport.h"
#include "DocumentFiles.h"
#include "FullResend.h"
#include "GsMessages.h"
#include "MidiFileReader.h"
#include "SetupImport.h"
#include "SetupMessages.h"

#include <QTemporaryDir>

#include <functional>
#include <random>

namespace orv::test {
namespace {

QByteArray H(const char* hex) { return QByteArray::fromHex(hex); }

QByteArray BigEndian(uint32_t v, int n)
{
    QByteArray b;
    for (int i = n - 1; i >= 0; --i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
}

QByteArray Smf(int format, const std::vector<QByteArray>& tracks, int division = 96)
{
    QByteArray file = "MThd" + BigEndian(6, 4) + BigEndian(format, 2) + BigEndian(uint32_t(tracks.size()), 2) +
                      BigEndian(division, 2);
    for (const QByteArray& t : tracks) file += "MTrk" + BigEndian(uint32_t(t.size()), 4) + t;
    return file;
}

// A GS data set with its checksum worked out here: F0 41 dev 42 12, the
// address and data bytes, the checksum, F7.
QByteArray Dt1(uint8_t device, std::initializer_list<int> addressAndData)
{
    QByteArray m = H("F041");
    m.append(static_cast<char>(device));
    m += H("4212");
    int sum = 0;
    for (int b : addressAndData) {
        m.append(static_cast<char>(b));
        sum += b;
    }
    m.append(static_cast<char>((128 - sum % 128) % 128));
    m.append(static_cast<char>(0xF7));
    return m;
}

// A whole system exclusive as a track event: delta, F0, length, the rest.
QByteArray SysexEvent(uint8_t delta, const QByteArray& message)
{
    QByteArray e;
    e.append(static_cast<char>(delta));
    e.append(static_cast<char>(0xF0));
    e.append(static_cast<char>(message.size() - 1));
    return e + message.mid(1);
}

const QByteArray kEndOfTrack = H("00FF2F00");

// Read for device, then restored by a document that sends to it.
std::vector<MidiMessage> RoundTrip(const QByteArray& file, CSetupImport& setup, uint8_t device = kGsDeviceId)
{
    QString error;
    EXPECT_TRUE(setup.ReadBytes(file, device, error)) << error.toStdString();
    CDeviceLink link;
    link.SetDeviceByte(device);
    COrvaneProgDoc back(link);
    setup.ApplyTo(back);
    return back.RestoreMessages();
}

// The settings files of the round trip, each as a document.
struct RoundTripCase {
    const char* name;
    std::function<void(COrvaneProgDoc&)> fill;
};

const std::vector<RoundTripCase>& RoundTripCases()
{
    static const std::vector<RoundTripCase> cases = {
        {"defaults", [](COrvaneProgDoc&) {}},
        {"full setup", [](COrvaneProgDoc& d) { SetEveryValue(d); }},
        {"extremes",
         [](COrvaneProgDoc& d) {
             d.m_nReverbType = 7;
             d.m_nReverbLevel = 127;
             d.m_nReverbTime = 0;
             d.m_nReverbFeedback = 127;
             d.m_nChorusType = 0;
             d.m_nChorusLevel = 0;
             d.m_nChorusDepth = 127;
             d.m_nChorusRate = 127;
             d.m_nChorusDelay = 0;
             d.m_nChorusFeedback = 127;
             d.m_nTestChannel = 16;
             d.m_nTestPatch = 127;
             const int32_t notes[] = {27, 87, 127, 28, 86};
             for (std::size_t i = 0; i < 5; ++i) d.m_drum[i] = {notes[i], 0, 127, 0, 127, 0};
             d.m_drum[19] = {60, 127, 0, 127, 0, 127};
             d.m_bChannelOn.fill(0);
         }},
        {"unset fields",
         [](COrvaneProgDoc& d) {
             // Types with their parameters unset, parameters without a type,
             // no program, slots half set or without a note.
             d.m_nReverbType = 6;
             d.m_nChorusLevel = 50;
             d.m_nChorusFeedback = 3;
             d.m_nTestPatch = kUnset;
             d.m_drum[0] = {40, kUnset, 70, kUnset, kUnset, 5};
             d.m_drum[3] = {kUnset, 1, 2, 3, 4, 5};
             d.m_drum[7] = {50, kUnset, kUnset, kUnset, kUnset, kUnset};
             d.m_drum[9] = {26, 1, 2, 3, 4, 5};
             d.m_drum[12] = {55, 9, kUnset, kUnset, 11, kUnset};
             d.m_bChannelOn[9] = 0;
             d.m_bChannelOn[0] = 5;
         }},
        {"chorus type only",
         [](COrvaneProgDoc& d) {
             d.m_nChorusType = 4;
             d.m_nTestChannel = 10;
             d.m_nTestPatch = 0;
         }},
    };
    return cases;
}

// An export read back sends exactly what the original sends, and every
// message of it is taken.
TEST(SetupImport, ExportsComeBackByteExact)
{
    CProcessState state;
    CDeviceLink link;
    for (const RoundTripCase& c : RoundTripCases()) {
        COrvaneProgDoc doc(link);
        c.fill(doc);
        const std::vector<MidiMessage> sent = doc.RestoreMessages();
        for (const QByteArray& file : {BuildStandardMidiFile(sent), BuildRawMidi(sent)}) {
            CSetupImport setup;
            EXPECT_EQ(RoundTrip(file, setup), sent) << c.name;
            EXPECT_EQ(setup.Read(), sent.size()) << c.name;
            EXPECT_EQ(setup.Taken(), sent.size()) << c.name << ": " << setup.Report().toStdString();
        }
    }
}

// The device identifier: every data set carries the chosen one, with the
// checksum unchanged (it covers address and data only); an import takes
// data sets for the chosen identifier and for the broadcast, and with
// "all" chosen for any.
TEST(SetupImport, DeviceIdentifierSentExportedAndImported)
{
    CProcessState state;
    struct Case {
        uint8_t sent;      // identifier in use for the send and the export
        uint8_t chosen;    // identifier in use for the import
        bool bTaken;       // the data sets are taken
    };
    const Case cases[] = {
        {0x10, 0x10, true},  {0x00, 0x00, true},  {0x1F, 0x1F, true},  {0x7F, 0x7F, true},
        {0x00, 0x10, false}, {0x10, 0x00, false}, {0x11, 0x10, false}, {0x7F, 0x10, true},
        {0x7F, 0x00, true},  {0x10, 0x7F, true},  {0x1F, 0x7F, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sent " << int(c.sent) << " chosen " << int(c.chosen));
        CDeviceLink link;
        link.SetDeviceByte(c.sent);
        COrvaneProgDoc doc(link);
        SetEveryValue(doc);
        const std::vector<MidiMessage> sent = doc.RestoreMessages();
        std::size_t sysex = 0;
        for (const MidiMessage& m : sent) {
            if (m[0] != 0xF0) continue;
            ++sysex;
            ASSERT_EQ(m[2], c.sent);
            int sum = 0;
            for (std::size_t i = 5; i + 1 < m.size(); ++i) sum += m[i];
            EXPECT_EQ(sum % 128, 0);
        }
        ASSERT_EQ(sysex, 31u);
        const QByteArray syx = BuildRawMidi(sent);
        EXPECT_EQ(uint8_t(syx[syx.indexOf(char(0xF0)) + 2]), c.sent);

        CSetupImport setup;
        const std::vector<MidiMessage> back = RoundTrip(syx, setup, c.chosen);
        EXPECT_EQ(setup.LeftAside(CSetupImport::kOtherDevice), c.bTaken ? 0u : sysex);
        EXPECT_EQ(setup.Taken(), sent.size() - (c.bTaken ? 0 : sysex));
        if (c.bTaken) {
            COrvaneProgDoc again(link);
            setup.ApplyTo(again);
            EXPECT_EQ(again.RestoreMessages(), sent);
        }
    }
}

TEST(SetupImport, DeviceIdentifierTexts)
{
    const std::pair<const char*, int> cases[] = {
        {"1", 0x00},  {"17", 0x10}, {"32", 0x1F}, {"all", 0x7F}, {"ALL", 0x7F}, {"All", 0x7F},
        {"0", -1},    {"33", -1},   {"017", -1},  {"01", -1},    {"+1", -1},    {" 1", -1},
        {"1 ", -1},   {"", -1},     {"al", -1},   {"alll", -1},  {"0x10", -1},  {"-1", -1},
        {"100", -1},  {"16.0", -1},
    };
    for (const auto& [text, byte] : cases) {
        const std::optional<uint8_t> got = GsDeviceByteFromText(text);
        EXPECT_EQ(got ? int(*got) : -1, byte) << '"' << text << '"';
    }
    EXPECT_EQ(GsDeviceIdText(0x10), "17");
    EXPECT_EQ(GsDeviceIdText(0x00), "1");
    EXPECT_EQ(GsDeviceIdText(0x7F), "all");
    EXPECT_EQ(GsDeviceIdText(0x20), "");
}

// A format 1 song head as a sequencer writes it: a conductor track with
// meta events, a setup track with running status, a GS reset, notes and
// other devices' messages, and a third track whose events fall between.
TEST(SetupImport, SequencerFileFormatOne)
{
    CProcessState state;
    const QByteArray conductor = H("00FF03055365747570" "00FF510307A120" "00FF580404021808") + kEndOfTrack;

    QByteArray setup;
    setup += SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x3E, 0x22}));    // chorus depth, undone by the reset
    setup += SysexEvent(0, H("F04110421240007F0041F7"));            // GS reset
    setup += SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x30, 0x04}));    // reverb macro: Hall 2
    setup += SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x38, 0x02}));    // chorus macro: Chorus 3
    setup += SysexEvent(10, Dt1(0x10, {0x40, 0x01, 0x33, 0x60}));   // reverb level 96
    setup += SysexEvent(0, H("F07E7F0902F7"));                       // GM system off
    setup += H("00C005");                                            // program 5 on channel 1
    setup += H("00C910");                                            // another channel's program
    setup += H("00B96318" "006224" "000640");                        // note 36 pitch 64, running status
    setup += H("00631A" "006226" "000670");                          // note 38 level 112
    setup += H("00631C" "006224" "000620");                          // note 36 pan 32
    setup += H("00B00764" "005003");                                 // volume; reverb type select 3
    setup += H("00903C64" "603C00" "00803C40");                      // a note, off by velocity 0 and by 80
    setup += H("00E00040");                                          // pitch bend
    setup += SysexEvent(0, H("F043104C00007E00F7"));                 // another maker's reset
    QByteArray wrong = Dt1(0x10, {0x40, 0x01, 0x34, 0x50});
    wrong[9] = 0;
    setup += SysexEvent(0, wrong);                                   // reverb time, wrong checksum
    setup += SysexEvent(0, Dt1(0x11, {0x40, 0x01, 0x3A, 0x20}));    // chorus level for device 18
    setup += SysexEvent(0, Dt1(0x7F, {0x40, 0x01, 0x3A, 0x30}));    // chorus level 48 for all
    setup += SysexEvent(0, Dt1(0x10, {0x40, 0x15, 0x02, 0x10}));    // part 5 off
    setup += SysexEvent(0, Dt1(0x10, {0x40, 0x12, 0x02, 0x03}));    // part 2 on channel 4
    setup += SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x33, 0x40, 0x50, 0x10}));  // level, time, feedback
    setup += SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x31, 0x04}));    // reverb character
    // Chorus feedback 8 in two packets.
    setup += H("00F00541104212" "40") + H("00F70501" "3B087CF7");
    // Raw bytes: a clock, then reverb send on channel 1.
    setup += H("00F704F8B05B28");
    setup += kEndOfTrack;

    QByteArray later;
    later += SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x30, 0x01}));    // same time as the macro above, then the select
    later += SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x3E, 0x11}));    // same time as the first depth: after it
    later += H("8148B05107");                                        // chorus type select 7 at 200
    later += kEndOfTrack;

    CSetupImport got;
    QString error;
    ASSERT_TRUE(got.ReadBytes(Smf(1, {conductor, setup, later}), kGsDeviceId, error)) << error.toStdString();
    EXPECT_EQ(got.Report(), QStringLiteral("read 37 messages, took 23, left aside 14 (1 GS or GM reset, 3 note "
                                           "messages, 2 other controllers, 2 other channel messages, 2 "
                                           "system-exclusive messages for other devices, 1 data set with a wrong checksum, 1 "
                                           "value out of range, 1 GS message for a parameter the panel has not, "
                                           "1 system message)"));
    EXPECT_EQ(got.m_nReverbType, 3);
    EXPECT_EQ(got.m_nReverbLevel, 64);
    EXPECT_EQ(got.m_nReverbTime, 80);
    EXPECT_EQ(got.m_nReverbFeedback, 16);
    EXPECT_EQ(got.m_nChorusType, 7);
    EXPECT_EQ(got.m_nChorusLevel, 48);
    EXPECT_EQ(got.m_nChorusDepth, 0x11);
    // Chorus 3's, from the macro.
    EXPECT_EQ(got.m_nChorusRate, 3);
    EXPECT_EQ(got.m_nChorusDelay, 80);
    EXPECT_EQ(got.m_nChorusFeedback, 8);
    EXPECT_EQ(got.m_nTestChannel, 1);
    EXPECT_EQ(got.m_nTestPatch, 5);
    EXPECT_EQ(got.m_drum[0], (DrumSlot{36, 32, 64, kUnset, kUnset, kUnset}));
    EXPECT_EQ(got.m_drum[1], (DrumSlot{38, kUnset, kUnset, 112, kUnset, kUnset}));
    EXPECT_EQ(got.m_drum[2], DrumSlot{});
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(got.m_bChannelOn[std::size_t(c - 1)], c == 5 ? 0 : 1) << c;

    // Into a document: the wire's fields, the test note of a first start,
    // and the port left alone.
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    doc.m_nPort = 1;
    doc.m_nTestNote = 70;
    got.ApplyTo(doc);
    EXPECT_EQ(doc.m_nPort, 1);
    EXPECT_EQ(doc.m_nTestNote, 48);
    EXPECT_EQ(doc.m_nChorusDepth, 0x11);
    EXPECT_EQ(doc.m_drum[1].nLevel, 112);
    EXPECT_EQ(doc.m_bChannelOn[4], 0);

    // Format 0, the same events in one track, and format 2, tracks one
    // after the other: the later track wins whatever its times.
    ASSERT_TRUE(got.ReadBytes(Smf(0, {setup}), kGsDeviceId, error)) << error.toStdString();
    EXPECT_EQ(got.m_nReverbType, 3);
    EXPECT_EQ(got.m_nChorusDepth, 19);
    EXPECT_EQ(got.Read(), 34u);
    const QByteArray early = SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x3E, 0x05})) + kEndOfTrack;
    ASSERT_TRUE(got.ReadBytes(Smf(2, {setup, early}), kGsDeviceId, error)) << error.toStdString();
    EXPECT_EQ(got.m_nChorusDepth, 5);
}

TEST(SetupImport, RawStream)
{
    CProcessState state;
    QByteArray syx;
    syx += H("F04110421240007F0041F7");                     // GS reset
    syx += H("B05002" "5103");                              // both type selects, running status
    syx += H("F04110421240" "F8" "01330B01F7");             // a clock inside reverb level 11
    syx += H("C107" "08");                                  // program 7 then 8 on channel 2
    syx += H("C305");                                       // another channel's program
    syx += H("B9631D" "6230" "0633" "0634");                // reverb send of note 48, twice
    syx += H("F8FE");                                       // clock, active sensing
    syx += H("B96318626A0610");                             // note 106 pitch 16
    syx += H("B963186214063F");                             // note 20: below the drum notes
    syx += H("B96500" "6400" "0602");                       // an RPN
    syx += H("B96318");                                     // a select no data entry follows
    CSetupImport got;
    QString error;
    ASSERT_TRUE(got.ReadBytes(syx, kGsDeviceId, error)) << error.toStdString();
    // The type selects name the types; the reset gave the parameters.
    EXPECT_EQ(got.m_nReverbType, 2);
    EXPECT_EQ(got.m_nChorusType, 3);
    EXPECT_EQ(got.m_nReverbLevel, 11);
    EXPECT_EQ(got.m_nReverbTime, 64);
    EXPECT_EQ(got.m_nChorusLevel, 64);
    EXPECT_EQ(got.m_nTestChannel, 2);
    EXPECT_EQ(got.m_nTestPatch, 8);
    EXPECT_EQ(got.m_drum[0], (DrumSlot{48, kUnset, kUnset, kUnset, 0x34, kUnset}));
    EXPECT_EQ(got.m_drum[1], (DrumSlot{106, kUnset, 16, kUnset, kUnset, kUnset}));
    EXPECT_EQ(got.m_drum[2], DrumSlot{});
    EXPECT_EQ(got.Report(), QStringLiteral("read 24 messages, took 13, left aside 11 (4 other controllers, 1 other "
                                           "channel message, 3 values out of range, 3 system messages)"));
}

// Raw MIDI must be MIDI from its first byte to its last; the first byte out
// of place is named, and nothing is taken.
TEST(SetupImport, RawBytesThatAreNoMidiAreRefused)
{
    CProcessState state;
    const QByteArray good = Dt1(0x10, {0x40, 0x01, 0x33, 0x40});
    QByteArray noise(3000, 0);
    quint32 x = 12345;
    for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
    noise[0] = char(0x90);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"a data byte after a data set", good + H("40"), "byte 11 (40) is a data byte with no status byte before it"},
        {"a data set cut by a status", H("F0411042124001") + good, "byte 7 (F0) cuts short the message that begins at byte 0"},
        {"an F7 alone", H("C005F7"), "byte 2 (F7) ends a system-exclusive message that never began"},
        {"cut at the end", good + H("B05B"), "it ends inside the message that begins at byte 11"},
        {"an open data set", good + H("F04110"), "it ends inside the message that begins at byte 11"},
        {"a JPEG's head", H("FFD8FFE000104A464946"), "byte 3 (E0) cuts short the message that begins at byte 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSetupImport got;
        QString error;
        EXPECT_FALSE(got.ReadBytes(c.bytes, kGsDeviceId, error));
        EXPECT_EQ(error, QStringLiteral("it is not well-formed MIDI: ") + QLatin1String(c.error));
        EXPECT_EQ(got.Read(), 0u);
    }
    CSetupImport got;
    QString error;
    EXPECT_FALSE(got.ReadBytes(noise, kGsDeviceId, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("it is not well-formed MIDI: byte "))) << error.toStdString();
    // Real time anywhere, running status and a closed data set are MIDI.
    EXPECT_TRUE(got.ReadBytes(H("F8") + good + H("B05B10" "F8" "5D20"), kGsDeviceId, error)) << error.toStdString();
    // A name that says Standard MIDI File must be one.
    EXPECT_FALSE(got.ReadBytes(good, kGsDeviceId, error, true));
    EXPECT_EQ(error, QStringLiteral("its name says Standard MIDI File, but it does not begin as one (\"MThd\")"));
}

// A reset returns what it covers to a module's defaults and a macro sets
// its effect's presets, both before what follows; values after them win.
TEST(SetupImport, ResetsAndMacrosAsAModuleTakesThem)
{
    CProcessState state;
    const QByteArray before = Dt1(0x10, {0x40, 0x01, 0x33, 0x10}) + Dt1(0x10, {0x40, 0x01, 0x3C, 0x01}) +
                              Dt1(0x10, {0x40, 0x15, 0x02, 0x10}) + H("B9631A" "6226" "0670") + H("C009");
    struct Effects {
        int32_t reverb[4], chorus[6];  // type, level, time, feedback; type, level, feedback, delay, rate, depth
    };
    const Effects defaults{{4, 64, 64, 0}, {2, 64, 8, 80, 3, 19}};
    const struct {
        const char* what;
        QByteArray bytes;
        Effects expected;
        bool bReset;
    } cases[] = {
        {"GS reset", before + H("F04110421240007F0041F7"), defaults, true},
        {"system mode set", before + H("F0411042120000" "7F0001F7"), defaults, true},
        {"GM System On", before + H("F07E7F0901F7"), defaults, true},
        {"GM2 System On", before + H("F07E7F0903F7"), defaults, true},
        {"reverb macro Delay", before + Dt1(0x10, {0x40, 0x01, 0x30, 0x06}), {{6, 64, 32, 40}, {kUnset, kUnset, kUnset, 1, kUnset, kUnset}}, false},
        {"chorus macro Flanger", before + Dt1(0x10, {0x40, 0x01, 0x38, 0x05}), {{kUnset, 0x10, kUnset, kUnset}, {5, 64, 112, 127, 1, 5}}, false},
        {"a level after the macro", before + Dt1(0x10, {0x40, 0x01, 0x30, 0x00}) + Dt1(0x10, {0x40, 0x01, 0x33, 0x50}), {{0, 0x50, 80, 0}, {kUnset, kUnset, kUnset, 1, kUnset, kUnset}}, false},
        {"macro and level in one data set", before + Dt1(0x10, {0x40, 0x01, 0x38, 0x07, 0x00, 0x00, 0x11}), {{kUnset, 0x10, kUnset, kUnset}, {7, 0, 0x11, 127, 0, 127}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSetupImport got;
        QString error;
        ASSERT_TRUE(got.ReadBytes(c.bytes, kGsDeviceId, error)) << error.toStdString();
        const Effects taken{{got.m_nReverbType, got.m_nReverbLevel, got.m_nReverbTime, got.m_nReverbFeedback},
                            {got.m_nChorusType, got.m_nChorusLevel, got.m_nChorusFeedback, got.m_nChorusDelay,
                             got.m_nChorusRate, got.m_nChorusDepth}};
        EXPECT_TRUE(std::equal(std::begin(taken.reverb), std::end(taken.reverb), std::begin(c.expected.reverb)));
        EXPECT_TRUE(std::equal(std::begin(taken.chorus), std::end(taken.chorus), std::begin(c.expected.chorus)))
            << taken.chorus[0] << " " << taken.chorus[1] << " " << taken.chorus[2] << " " << taken.chorus[3] << " "
            << taken.chorus[4] << " " << taken.chorus[5];
        // A reset also turns part 5 back on, forgets the drum edit and
        // leaves the test channel at program 0.
        EXPECT_EQ(got.m_bChannelOn[4], c.bReset ? 1 : 0);
        EXPECT_EQ(got.m_drum[0], c.bReset ? DrumSlot{} : (DrumSlot{38, kUnset, kUnset, 0x70, kUnset, kUnset}));
        EXPECT_EQ(got.m_nTestPatch, c.bReset ? 0 : 9);
        EXPECT_EQ(got.LeftAside(), 0u) << got.Report().toStdString();
    }
}

// More than 20 drum notes: the first 20 in the order they come fill the
// slots, later values of those notes still count, the others are left aside.
TEST(SetupImport, TwentyDrumSlots)
{
    CProcessState state;
    QByteArray syx;
    for (int note = 30; note < 52; ++note) {
        syx += H("B9631C6200");
        syx[syx.size() - 1] = char(note);
        syx += H("0640");
    }
    syx += H("B9631A621E0611");  // level of the first note, after all
    CSetupImport got;
    QString error;
    ASSERT_TRUE(got.ReadBytes(syx, kGsDeviceId, error));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(got.m_drum[std::size_t(i)].nNote, 30 + i);
    EXPECT_EQ(got.m_drum[0].nLevel, 0x11);
    EXPECT_EQ(got.LeftAside(CSetupImport::kDrumSlotsFull), 6u);
    EXPECT_EQ(got.Taken(), 63u);
}

// A file that cannot be read is refused with what is wrong, and nothing of
// it is kept.
TEST(SetupImport, DamagedFilesAreRefused)
{
    CProcessState state;
    const QByteArray track = H("00C005") + kEndOfTrack;
    const QByteArray good = Smf(1, {track, track});
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    QByteArray longHeader = good;
    longHeader[7] = 100;
    QByteArray longTrack = good;
    longTrack[21] = 30;  // the first track claims 30 bytes
    const Case cases[] = {
        {"empty", QByteArray(), "it is empty"},
        {"text", QByteArray("setup: hall 2\n"), "neither a Standard MIDI File nor MIDI bytes"},
        {"settings file", NewDocumentFile(), "neither a Standard MIDI File nor MIDI bytes"},
        {"header cut", QByteArray("MThd\0\0", 6), "its header chunk is cut short"},
        {"header short", H("4D546864000000040001"), "its header chunk is 4 bytes long"},
        {"header long", longHeader.left(20), "its header chunk is cut short: it claims 100 bytes"},
        {"format 3", Smf(3, {track}), "it is of format 3"},
        {"track missing", good.left(good.size() - 15), "it ends after 1 of its 2 tracks"},
        {"track header cut", good.left(good.size() - 10), "it ends inside the chunk header of track 2 of 2"},
        {"track cut", good.left(good.size() - 2), "track 2 is cut short: its chunk claims 7 bytes, 5 follow"},
        {"track claims more", longTrack, "track 1 is cut short: its chunk claims 30 bytes"},
        {"event past the chunk", Smf(0, {H("00C0")}) + H("05FF2F00"),
         "track 1 is damaged at byte 22: an event runs past the end of the track's chunk"},
        {"event past the chunk, meta", Smf(0, {H("00FF0110414243")}), "an event runs past the end of the track's chunk"},
        {"long number", Smf(0, {H("8181818100C005")}), "a time or length has more than four bytes"},
        {"no status", Smf(0, {H("000506")}), "a data byte has no status before it"},
        {"unknown kind", Smf(0, {H("00F4")}), "the event kind F4 is unknown"},
        {"status inside", Smf(0, {H("00B00790")}), "a channel message holds the status byte 90"},
        {"channel message cut", Smf(0, {H("00B007")}), "runs past the end"},
    };
    for (const Case& c : cases) {
        CSetupImport got;
        QString error;
        EXPECT_FALSE(got.ReadBytes(c.bytes, kGsDeviceId, error)) << c.name;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << c.name << ": " << error.toStdString();
        EXPECT_EQ(got.Read(), 0u) << c.name;
        EXPECT_EQ(got.m_nTestPatch, kUnset) << c.name;
    }
    // What is only odd is read: a chunk of another kind, bytes after the
    // last track, a track without its end event, a sysex never ended.
    CSetupImport got;
    QString error;
    const QByteArray odd = "MThd" + BigEndian(6, 4) + H("00010001 0060") + "XFIL" + BigEndian(2, 4) + H("0102") +
                           "MTrk" + BigEndian(7, 4) + H("00C109" "00F00141") + QByteArray("trailing");
    ASSERT_TRUE(got.ReadBytes(odd, kGsDeviceId, error)) << error.toStdString();
    EXPECT_EQ(got.m_nTestPatch, 9);
    EXPECT_EQ(got.Report(), QStringLiteral("read 2 messages, took 1, left aside 1 (1 incomplete message)"));
}

TEST(SetupImport, FilesOnDisk)
{
    CProcessState state;
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.syx"));
    WriteFile(big, QByteArray(int(CSetupImport::kMaxFileBytes) + 1, char(0xF8)));
    const QString limit = dir.filePath(QStringLiteral("limit.syx"));
    WriteFile(limit, QByteArray(int(CSetupImport::kMaxFileBytes), char(0xF8)));
    CSetupImport got;
    QString error;
    EXPECT_FALSE(got.ReadFile(big, kGsDeviceId, error));
    EXPECT_EQ(error, QStringLiteral("%1 cannot be imported: it is larger than 16 MiB, more than any setup.")
                         .arg(QDir::toNativeSeparators(big)));
    // 16 MiB of clock bytes: each a message, none kept in memory.
    ASSERT_TRUE(got.ReadFile(limit, kGsDeviceId, error)) << error.toStdString();
    EXPECT_EQ(got.LeftAside(CSetupImport::kSystem), std::size_t(CSetupImport::kMaxFileBytes));
    EXPECT_FALSE(got.ReadFile(dir.filePath(QStringLiteral("none.mid")), kGsDeviceId, error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("none.mid was not found."))) << error.toStdString();
    EXPECT_FALSE(got.ReadFile(dir.path(), kGsDeviceId, error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("is not a regular file."))) << error.toStdString();
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    WriteFile(text, "hello");
    EXPECT_FALSE(got.ReadFile(text, kGsDeviceId, error));
    EXPECT_EQ(error, QStringLiteral("%1 cannot be imported: it is neither a Standard MIDI File nor MIDI bytes that "
                                    "begin with a status byte.")
                         .arg(QDir::toNativeSeparators(text)));
}

// Mutated files, read from buffers of exactly their size so that the
// sanitizers see any read past the end: no crash, no hang, and the counts
// always add up.
TEST(SetupImport, MutatedFilesAreReadSafely)
{
    CProcessState state;
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    const std::vector<MidiMessage> sent = doc.RestoreMessages();
    const QByteArray track = H("00B96318" "6224" "0640") + SysexEvent(0, Dt1(0x10, {0x40, 0x01, 0x30, 0x04})) +
                             H("00F00541104212" "40") + H("00F70501" "3B087CF7") + H("00F704F8B05B28") + kEndOfTrack;
    const std::vector<QByteArray> seeds = {BuildStandardMidiFile(sent), BuildRawMidi(sent),
                                           Smf(1, {H("00FF510307A120") + kEndOfTrack, track, track})};
    std::mt19937 random(19);
    auto below = [&random](std::size_t n) { return n == 0 ? 0 : std::size_t(random() % n); };
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> bytes(seeds[std::size_t(round) % seeds.size()].begin(),
                                   seeds[std::size_t(round) % seeds.size()].end());
        const int changes = 1 + int(below(8));
        for (int k = 0; k < changes && !bytes.empty(); ++k) {
            const std::size_t at = below(bytes.size());
            switch (below(6)) {
            case 0: bytes[at] = uint8_t(random()); break;
            case 1: bytes[at] ^= uint8_t(1u << below(8)); break;
            case 2: bytes.erase(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), at + 1 + below(16)))); break;
            case 3: bytes.insert(bytes.begin() + std::ptrdiff_t(at), 1 + below(4), uint8_t(random())); break;
            case 4: bytes.resize(at); break;
            default: {
                // A length or time turned into a large one.
                const uint8_t large[] = {0xFF, 0xFF, 0xFF, 0x7F};
                for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = large[i];
            }
            }
        }
        // Exactly the file's bytes on the heap, nothing after them.
        std::unique_ptr<char[]> exact(new char[bytes.size() ? bytes.size() : 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        const QByteArray file = QByteArray::fromRawData(exact.get(), int(bytes.size()));
        CSetupImport got;
        QString error;
        if (got.ReadBytes(file, kGsDeviceId, error)) {
            EXPECT_EQ(got.Read(), got.Taken() + got.LeftAside()) << round;
            for (const DrumSlot& slot : got.m_drum) EXPECT_TRUE(slot.nNote == kUnset || slot.nNote >= 27) << round;
            COrvaneProgDoc back(link);
            got.ApplyTo(back);
            back.RestoreMessages();
        } else {
            EXPECT_FALSE(error.isEmpty()) << round;
            EXPECT_EQ(got.Read(), 0u) << round;
        }
    }
}

}  // namespace
}  // namespace orv::test
