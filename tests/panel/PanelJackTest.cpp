// End to end: the panel driven as a user drives it, the real output on
// RtMidi, and a private JACK server with a receiver that keeps every byte
// with its time.

#include "JackReceiver.h"
#include "JackServer.h"
#include "PanelHarness.h"
#include "RtMidiOutput.h"

#include <QComboBox>

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

Strings Texts(const std::vector<CJackReceiver::Event>& events)
{
    Strings out;
    for (const auto& e : events) out.push_back(HexBytes(e.bytes));
    return out;
}

// Waits for n events, then a little longer to see that nothing follows.
std::vector<CJackReceiver::Event> Received(const CJackReceiver& receiver, std::size_t n)
{
    receiver.WaitForEvents(n, 3s);
    receiver.WaitForEvents(n + 1, 100ms);
    return receiver.Events();
}

TEST(CPanelJackTest, WhatTheUserDoesReachesTheDeviceOnTheChosenPort)
{
    CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << "no JACK server: " << server.Error();
    CJackReceiver receiver;
    ASSERT_TRUE(receiver.IsRunning()) << receiver.Error();

    CRtMidiOutput rtmidi;
    ASSERT_EQ(rtmidi.GetApi(), CRtMidiOutput::Api::Jack) << "the test runs with ORVANEPROG_MIDI_API=jack";
    CPanel p;
    SetMidiOutput(&rtmidi);  // the real output instead of the recording one
    p.Start();

    // The user picks the receiver's port from the list.
    auto* list = p.W<QComboBox>(IDC_PORT);
    const int entry = list->findText(QString::fromStdString(receiver.PortName()));
    ASSERT_GE(entry, 0) << receiver.PortName() << " is not listed";
    p.Choose(IDC_PORT, entry);
    ASSERT_EQ(p.doc.m_nPort, list->itemData(entry).toInt());
    receiver.Clear();

    // A slider step, a type choice, and a drum played from a slot.
    p.Key(IDC_SLD_REVERB_LEVEL, Qt::Key_PageUp);
    p.Choose(IDC_REVERB_TYPE, 3);
    p.Click(SlotButtonId(0));
    p.Type(IDC_EDIT_DRUM_NOTE, "36");
    p.Click(IDC_TEST_DRUM);
    EXPECT_TRUE(p.Boxes().isEmpty());

    const auto events = Received(receiver, 7);
    EXPECT_EQ(Texts(events), (Strings{"F0 41 10 42 12 40 01 33 0A 02 F7", "B0 50 03",
                                      "F0 41 10 42 12 40 01 33 0A 02 F7", "F0 41 10 42 12 40 01 34 00 0B F7",
                                      "F0 41 10 42 12 40 01 35 00 0A F7", "99 24 7F", "89 24 7F"}));
    if (events.size() == 7) {
        const int64_t gapMs = (events[6].timeUs - events[5].timeUs) / 1000;
        EXPECT_GE(gapMs, 60);
        EXPECT_LE(gapMs, 400);
    }
    SetMidiOutput(nullptr);
}

}  // namespace
}  // namespace orv::test
