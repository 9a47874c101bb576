// SPDX-License-Identifier: GPL-3.0-or-later
// The setup outside the panel: the restore messages as a Standard MIDI File
// and as raw MIDI, written to disk, and sent through an output.

#include "DocTestSupport.h"
#include "FullResend.h"
#include "SetupMessages.h"

#include <QTemporaryDir>

namespace orv::test {
namespace {

// Takes ints so the tests can write plain hex such as 0xC2; each value is narrowed to one byte
// here, so only 0 to 255 comes through unchanged.
MidiMessage M(std::initializer_list<int> bytes)
{
    MidiMessage m;
    for (int b : bytes) m.push_back(static_cast<uint8_t>(b));
    return m;
}

// Folds n bytes from offset at, highest first, into one number: 01 E0 gives (1 << 8) | 0xE0 = 480.
// n may be at most 4, and the caller must make sure the bytes exist.
uint32_t BigEndian(const QByteArray& b, int at, int n)
{
    uint32_t v = 0;
    // The cast matters where char is signed: without it E0 would widen to a negative int and set
    // all the higher bits of v.
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// A reader of format 0 files written independently of the writer: the
// events of the one track with their delta times.
struct SmfEvent {
    uint32_t delta;
    MidiMessage bytes;  // a sysex event with its F0 and without the length
};
// Checks the fixed header fields first, then walks the track as pairs of delta time and event. It
// expects a status byte in every event, so a file using running status would not be read
// correctly.
std::vector<SmfEvent> ReadTrack(const QByteArray& file)
{
    std::vector<SmfEvent> events;
    EXPECT_EQ(file.left(4), QByteArray("MThd"));
    EXPECT_EQ(BigEndian(file, 4, 4), 6u);
    EXPECT_EQ(BigEndian(file, 8, 2), 0u);  // format 0
    EXPECT_EQ(BigEndian(file, 10, 2), 1u);
    EXPECT_EQ(BigEndian(file, 12, 2), uint32_t(kExportTicksPerQuarter));
    EXPECT_EQ(file.mid(14, 4), QByteArray("MTrk"));
    // The 14 byte header chunk and the 8 bytes of track tag and length put the first event at 22.
    // The length at 18 must then reach exactly to the end of the file, which rules out trailing
    // bytes or a second track.
    const int end = 22 + int(BigEndian(file, 18, 4));
    EXPECT_EQ(end, file.size());
    int at = 22;
    // Variable length number: seven bits a byte, highest group first, with the top bit set on all
    // but the last byte. 81 00 reads as (1 << 7) | 0 = 128.
    auto varLen = [&]() {
        uint32_t v = 0;
        while (at < end) {
            const uint8_t b = static_cast<uint8_t>(file[at++]);
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) break;
        }
        return v;
    };
    while (at < end) {
        SmfEvent e;
        e.delta = varLen();
        const uint8_t status = static_cast<uint8_t>(file[at]);
        int length = 0;
        // A meta event is FF, a type, a length and the data. The length is taken as a single byte,
        // enough for the tempo (3) and the end of track (0).
        if (status == 0xFF) {
            length = 2 + 1 + static_cast<uint8_t>(file[at + 2]);
        } else if (status == 0xF0) {
            // The file puts the length between F0 and the data, so F0 is stepped over and stored
            // by hand. The length counts the closing F7 but not F0, which makes the result equal
            // to the message as it was sent.
            ++at;
            length = int(varLen());
            e.bytes.push_back(0xF0);
        } else {
            length = int(ShortMessageLength(status));
        }
        for (int i = 0; i < length && at < end; ++i) e.bytes.push_back(static_cast<uint8_t>(file[at++]));
        events.push_back(e);
    }
    return events;
}

TEST(SetupExport, CableTicksRoundUp)
{
    // 320 us a byte; 1041.7 us a tick at 480 ticks and 120 beats a minute.
    EXPECT_EQ(CableTicks(0), 0u);
    // 2 bytes take 640 us, or 0.61 of a tick, and 3 bytes 0.92, so both need one. 4 bytes take
    // 1.23 ticks and need two; rounding down would place the next message too early.
    EXPECT_EQ(CableTicks(2), 1u);
    EXPECT_EQ(CableTicks(3), 1u);
    EXPECT_EQ(CableTicks(4), 2u);
    EXPECT_EQ(CableTicks(11), 4u);
    EXPECT_EQ(CableTicks(1000), 308u);
}

TEST(SetupExport, StandardMidiFileBytes)
{
    const QByteArray file =
        BuildStandardMidiFile({M({0xC2, 0x05}), M({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x33, 0x64, 0x08, 0xF7}),
                               M({0xB9, 0x63, 0x1C})});
    // Each delta is the cable time of the message before: 1 tick after the 2 bytes of C2 05, 4
    // after the 11 byte sysex, 1 after the 3 bytes of B9. The tempo 07A120 is 500000 us a quarter,
    // and 0A counts the sysex without its F0. The track length 1F is 7 + 3 + 13 + 4 + 4 = 31.
    EXPECT_EQ(file.toHex(' ').toStdString(), QByteArray::fromHex("4d546864 00000006 0000 0001 01e0"
                                                                 "4d54726b 0000001f"
                                                                 "00 ff5103 07a120"
                                                                 "00 c205"
                                                                 "01 f0 0a 41104212400133 64 08 f7"
                                                                 "04 b9631c"
                                                                 "01 ff2f00")
                                                 .toHex(' ')
                                                 .toStdString());
}

// Every message in order, none closer to the one before it than that one
// takes on a cable, and the end of the track only after the last.
TEST(SetupExport, StandardMidiFileOfAFullSetupKeepsCablePace)
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    SetEveryValue(doc);
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    const std::vector<SmfEvent> events = ReadTrack(BuildStandardMidiFile(messages));
    // The two extra events are the tempo in front and the end of track behind, so message i is
    // event i + 1. This has to be an ASSERT because the loop below indexes by that count.
    ASSERT_EQ(events.size(), messages.size() + 2);
    EXPECT_EQ(events.front().bytes, M({0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}));
    EXPECT_EQ(events.back().bytes, M({0xFF, 0x2F, 0x00}));
    const double usPerTick = double(kExportMicrosPerQuarter) / kExportTicksPerQuarter;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(events[i + 1].bytes, messages[i]) << i;
        // The first message follows only the tempo event, which needs no cable time, so any delta
        // will do.
        const std::size_t before = i == 0 ? 0 : messages[i - 1].size();
        EXPECT_GE(events[i + 1].delta * usPerTick, 320.0 * before) << i;
    }
    EXPECT_GE(events.back().delta * usPerTick, 320.0 * messages.back().size());
}

TEST(SetupExport, RawMidiIsEveryByteInOrder)
{
    EXPECT_EQ(BuildRawMidi({M({0xC2, 0x05}), M({0xF0, 0x41, 0xF7}), M({0xB9, 0x63, 0x1C})}),
              QByteArray::fromHex("c205f041f7b9631c"));
}

TEST(SetupExport, WritesByTheNamesEndingAndReplacesAnExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<MidiMessage> messages{M({0xC0, 0x01})};
    QString error;

    const QString syx = dir.filePath(QStringLiteral("setup.SYX"));
    // The old content is far longer than the new, so any of it left behind would show in the
    // comparison. The upper case ending also has to be accepted as .syx.
    WriteFile(syx, QByteArray(1000, 'x'));
    ASSERT_TRUE(WriteSetupExport(messages, syx, error)) << error.toStdString();
    EXPECT_EQ(ReadFile(syx), QByteArray::fromHex("c001"));

    const QString mid = dir.filePath(QStringLiteral("setup.mid"));
    ASSERT_TRUE(WriteSetupExport(messages, mid, error)) << error.toStdString();
    EXPECT_EQ(ReadFile(mid), BuildStandardMidiFile(messages));

    struct Refused {
        const char* name;
        const char* says;
    };
    // The first two names fail on their ending. The third has a good ending but lies in a folder
    // that does not exist, so it fails only at writing.
    for (const Refused& r : {Refused{"setup.txt", "must end in .mid"}, Refused{"setup", "must end in .mid"},
                             Refused{"missing/setup.mid", "cannot be written"}}) {
        const QString path = dir.filePath(QString::fromLatin1(r.name));
        // Cleared so that text left from the previous case cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(WriteSetupExport(messages, path, error)) << r.name;
        EXPECT_TRUE(error.contains(QString::fromLatin1(r.says))) << error.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(path).fileName())) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << r.name;
    }
    // A folder in the way is not replaced.
    const QString folder = dir.filePath(QStringLiteral("folder.mid"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(WriteSetupExport(messages, folder, error));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(DocFixture, SendSetupMessagesOneOpenOrOneEach)
{
    const std::vector<MidiMessage> messages{M({0xC0, 0x01}), M({0xF0, 0x41, 0x10, 0xF7}), M({0xB9, 0x63, 0x1C})};
    SendResult result = SendSetupMessages(out, 2, messages);
    EXPECT_TRUE(result.bOpened);
    EXPECT_EQ(result.nFailed, 0u);
    EXPECT_EQ(Log(), (std::vector<std::string>{"open 2", "C0 01", "F0 41 10 F7", "B9 63 1C", "close"}));

    out.Clear();
    // With the last argument true the port is opened and closed around each message, in the same
    // order.
    SendSetupMessages(out, 1, messages, true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"open 1", "C0 01", "close", "open 1", "F0 41 10 F7", "close",
                                               "open 1", "B9 63 1C", "close"}));

    out.Clear();
    out.failOpen = {0};
    result = SendSetupMessages(out, 0, messages);
    EXPECT_FALSE(result.bOpened);
    EXPECT_TRUE(out.Messages().empty());

    out.Clear();
    out.failOpen.clear();
    // Only the sysex fails: it is counted once, its code is kept as the first error, and the short
    // message after it is still sent.
    out.failLongCode = kMidiNotReady;
    out.stillPlayingRetries = 2;
    result = SendSetupMessages(out, 0, messages);
    EXPECT_TRUE(result.bOpened);
    EXPECT_EQ(result.nFailed, 1u);
    EXPECT_EQ(result.nFirstError, kMidiNotReady);
    // The buffer is waited for before the port closes.
    EXPECT_EQ(Log(), (std::vector<std::string>{"open 0", "C0 01", "wait 300", "wait 300", "B9 63 1C", "close"}));
}

// By name the port is looked up at each open: the listed one, or none.
TEST_F(DocFixture, SendSetupMessagesByNameReachesOnlyThatPort)
{
    const std::vector<MidiMessage> messages{M({0xC0, 0x01}), M({0xB9, 0x63, 0x1C})};
    out.SetDevices({"a:in", "b:in", "c:in"});
    SendResult result = SendSetupMessages(out, std::string("b:in"), messages);
    EXPECT_TRUE(result.bOpened);
    EXPECT_EQ(Log(), (std::vector<std::string>{"open 1", "C0 01", "B9 63 1C", "close"}));

    out.Clear();
    // With b:in gone, c:in moves up to number 1. A number remembered from the first send would now
    // reach the wrong device, so the send must fail without opening anything.
    out.SetDevices({"a:in", "c:in"});
    result = SendSetupMessages(out, std::string("b:in"), messages);
    EXPECT_FALSE(result.bOpened);
    EXPECT_EQ(result.nFirstError, kMidiBadDeviceId);
    EXPECT_TRUE(out.Messages().empty());
}

}  // namespace
}  // namespace orv::test
