// SPDX-License-Identifier: GPL-3.0-or-later
// The ALSA input's events as bytes and whole messages, without a
// sequencer: events are built here as a sender's client would send them.

#include "AlsaEventAssembly.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

std::string Hex(const Bytes& bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        if (!text.empty()) text += ' ';
        text += hex;
    }
    return text;
}

snd_seq_event_t From(int client, int port)
{
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    ev.source.client = static_cast<unsigned char>(client);
    ev.source.port = static_cast<unsigned char>(port);
    return ev;
}

snd_seq_event_t Fixed(snd_seq_event_type_t type, int client = 130, int port = 0)
{
    snd_seq_event_t ev = From(client, port);
    ev.type = type;
    snd_seq_ev_set_fixed(&ev);
    return ev;
}

// A piece of system exclusive; the event points into bytes, which must
// outlive it.
snd_seq_event_t SysexPiece(const Bytes& bytes, int client = 130, int port = 0)
{
    snd_seq_event_t ev = From(client, port);
    snd_seq_ev_set_sysex(&ev, static_cast<unsigned>(bytes.size()), const_cast<uint8_t*>(bytes.data()));
    return ev;
}

snd_seq_event_t Control(snd_seq_event_type_t type, int channel, unsigned param, int value)
{
    snd_seq_event_t ev = Fixed(type);
    ev.data.control.channel = static_cast<unsigned char>(channel);
    ev.data.control.param = param;
    ev.data.control.value = value;
    return ev;
}

std::string NameOf(int client, int port)
{
    return "sender " + std::to_string(client) + ":" + std::to_string(port);
}

// A GS data set (reverb macro) and a module's identity reply.
const Bytes kDataSet{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x04, 0x0B, 0xF7};
const Bytes kIdentityReply{0xF0, 0x7E, 0x10, 0x06, 0x02, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0xF7};

TEST(AlsaEventAssembly, EventsBecomeTheirBytes)
{
    CAlsaEventAssembly assembly(NameOf);
    snd_seq_event_t on = Fixed(SND_SEQ_EVENT_NOTEON);
    snd_seq_ev_set_noteon(&on, 3, 60, 100);
    snd_seq_event_t off = Fixed(SND_SEQ_EVENT_NOTEOFF);
    snd_seq_ev_set_noteoff(&off, 3, 60, 0);
    const Bytes piece{0x41, 0x10, 0x42};
    snd_seq_event_t pressure = Fixed(SND_SEQ_EVENT_KEYPRESS);
    snd_seq_ev_set_keypress(&pressure, 4, 64, 10);
    snd_seq_event_t subscribed = Fixed(SND_SEQ_EVENT_PORT_SUBSCRIBED);
    const struct {
        const char* what;
        snd_seq_event_t event;
        const char* bytes;
    } cases[] = {
        {"note on", on, "93 3C 64"},
        {"note off", off, "83 3C 00"},
        {"controller", Control(SND_SEQ_EVENT_CONTROLLER, 1, 91, 64), "B1 5B 40"},
        {"program change", Control(SND_SEQ_EVENT_PGMCHANGE, 9, 0, 25), "C9 19"},
        {"channel pressure", Control(SND_SEQ_EVENT_CHANPRESS, 2, 0, 33), "D2 21"},
        {"pitch bend, centre 0", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, -8192), "E0 00 00"},
        {"key pressure", pressure, "A4 40 0A"},
        {"14-bit controller, each with its status", Control(SND_SEQ_EVENT_CONTROL14, 0, 7, 0x1234),
         "B0 07 24 B0 27 34"},
        {"song position", Control(SND_SEQ_EVENT_SONGPOS, 0, 0, 0x0123), "F2 23 02"},
        {"song select", Control(SND_SEQ_EVENT_SONGSEL, 0, 0, 5), "F3 05"},
        {"time code quarter frame", Control(SND_SEQ_EVENT_QFRAME, 0, 0, 0x31), "F1 31"},
        {"tune request", Fixed(SND_SEQ_EVENT_TUNE_REQUEST), "F6"},
        {"clock", Fixed(SND_SEQ_EVENT_CLOCK), "F8"},
        {"start", Fixed(SND_SEQ_EVENT_START), "FA"},
        {"active sensing", Fixed(SND_SEQ_EVENT_SENSING), "FE"},
        {"reset", Fixed(SND_SEQ_EVENT_RESET), "FF"},
        {"a piece of system exclusive, as it came", SysexPiece(piece), "41 10 42"},
        {"the sequencer's news: no MIDI", subscribed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hex(assembly.Decode(c.event)), c.bytes);
    }
    // Two of one status in a row keep their status byte.
    EXPECT_EQ(Hex(assembly.Decode(on)), "93 3C 64");
}

// A data set in three pieces, clock and active sensing between them: the
// real-time ones pass at once, the data set whole, each told with its port.
TEST(AlsaEventAssembly, PiecesBecomeOneMessageAndRealTimeOnesTheirOwn)
{
    CAlsaEventAssembly assembly(NameOf);
    const Bytes a(kDataSet.begin(), kDataSet.begin() + 4);
    const Bytes b(kDataSet.begin() + 4, kDataSet.begin() + 8);
    const Bytes c(kDataSet.begin() + 8, kDataSet.end());
    std::vector<MidiInMessage> out;
    for (const snd_seq_event_t& ev : {SysexPiece(kIdentityReply, 130, 2), SysexPiece(a, 130, 2),
                                      Fixed(SND_SEQ_EVENT_CLOCK, 130, 2), SysexPiece(b, 130, 2),
                                      Fixed(SND_SEQ_EVENT_SENSING, 130, 2), SysexPiece(c, 130, 2)})
        assembly.Add(ev, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].bytes, kIdentityReply);
    EXPECT_EQ(Hex(out[1].bytes), "F8");
    EXPECT_EQ(Hex(out[2].bytes), "FE");
    EXPECT_EQ(out[3].bytes, kDataSet);
    for (const MidiInMessage& m : out) EXPECT_EQ(m.port, "sender 130:2");
    EXPECT_EQ(assembly.Dropped(), 0u);
}

// Two senders' pieces in turns: neither's message takes the other's bytes,
// and a note of one between the other's pieces cuts nothing short (a
// sender's own note would, as on a cable).
TEST(AlsaEventAssembly, TwoSendersAreToldApart)
{
    CAlsaEventAssembly assembly(NameOf);
    const Bytes a1(kDataSet.begin(), kDataSet.begin() + 5), a2(kDataSet.begin() + 5, kDataSet.end());
    const Bytes b1(kIdentityReply.begin(), kIdentityReply.begin() + 6), b2(kIdentityReply.begin() + 6, kIdentityReply.end());
    snd_seq_event_t note = From(131, 0);
    snd_seq_ev_set_noteon(&note, 0, 64, 1);
    std::vector<MidiInMessage> out;
    for (const snd_seq_event_t& ev : {SysexPiece(a1, 130, 0), note, SysexPiece(b1, 131, 0), SysexPiece(a2, 130, 0),
                                      SysexPiece(b2, 131, 0)})
        assembly.Add(ev, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(Hex(out[0].bytes), "90 40 01");
    EXPECT_EQ(out[0].port, "sender 131:0");
    EXPECT_EQ(out[1].bytes, kDataSet);
    EXPECT_EQ(out[1].port, "sender 130:0");
    EXPECT_EQ(out[2].bytes, kIdentityReply);
    EXPECT_EQ(out[2].port, "sender 131:0");
    EXPECT_EQ(assembly.Dropped(), 0u);
}

// What the sequencer threw away (an overflow) and what is too long are
// counted; a piece after an overflow never finishes what it began; what
// Clear throws away is not counted, and the next message passes whole.
TEST(AlsaEventAssembly, LossesAreCountedAndNeverPassedOn)
{
    const Bytes head(kDataSet.begin(), kDataSet.begin() + 6), tail(kDataSet.begin() + 6, kDataSet.end());
    {
        SCOPED_TRACE("an overflow between two pieces");
        CAlsaEventAssembly assembly(NameOf);
        std::vector<MidiInMessage> out;
        assembly.Add(SysexPiece(head), out);
        assembly.Lost();
        assembly.Add(SysexPiece(tail), out);
        EXPECT_TRUE(out.empty());
        EXPECT_GE(assembly.Dropped(), 2u);  // the overflow's, and the message it cut
        const uint64_t dropped = assembly.Dropped();
        assembly.Add(SysexPiece(kDataSet), out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].bytes, kDataSet);
        EXPECT_EQ(assembly.Dropped(), dropped);
    }
    {
        SCOPED_TRACE("an overflow with nothing begun");
        CAlsaEventAssembly assembly(NameOf);
        assembly.Lost();
        EXPECT_EQ(assembly.Dropped(), 1u);
    }
    {
        SCOPED_TRACE("longer than an input takes");
        CAlsaEventAssembly assembly(NameOf);
        std::vector<MidiInMessage> out;
        Bytes start{0xF0};
        const Bytes middle(4096, 0x55);
        const Bytes end{0x01, 0xF7};
        assembly.Add(SysexPiece(start), out);
        for (std::size_t sent = 0; sent <= CMidiMessageAssembler::kMaxMessage; sent += middle.size())
            assembly.Add(SysexPiece(middle), out);
        assembly.Add(SysexPiece(end), out);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(assembly.Dropped(), 1u);
    }
    {
        SCOPED_TRACE("thrown away by Clear");
        CAlsaEventAssembly assembly(NameOf);
        std::vector<MidiInMessage> out;
        assembly.Add(SysexPiece(head), out);
        assembly.Clear();
        EXPECT_EQ(assembly.Dropped(), 0u);
        assembly.Add(SysexPiece(kDataSet), out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].bytes, kDataSet);
    }
}

}  // namespace
}  // namespace orv
