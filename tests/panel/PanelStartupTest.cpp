// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and restore of the programmer panel: what the first initial
// update shows and sends, and what a later one (a file opened, a new
// document) shows and sends again, in order.

#include "FullResend.h"
#include "PanelHarness.h"

#include <QComboBox>

#include <functional>

namespace orv::test {
namespace {

using Strings = std::vector<std::string>;

// The effect sliders, in the same order as kEffectDisplays, so that one index means the same
// effect in both. Chorus feedback must stay last: the test of unset type parameters loops over the
// first seven entries to leave it out.
const int kEffectSliders[8] = {IDC_SLD_REVERB_LEVEL, IDC_SLD_REVERB_TIME,  IDC_SLD_REVERB_FEEDBACK,
                               IDC_SLD_CHORUS_LEVEL, IDC_SLD_CHORUS_DEPTH, IDC_SLD_CHORUS_RATE,
                               IDC_SLD_CHORUS_DELAY, IDC_SLD_CHORUS_FEEDBACK};
// Runs parallel to kEffectSliders. The fully set restore test pairs its eight expected values with
// these entries by index, so a reordering here has to be made there and in the slider array too.
const int kEffectDisplays[8] = {IDC_ED_REVERB_LEVEL, IDC_ED_REVERB_TIME,  IDC_ED_REVERB_FEEDBACK,
                                IDC_ED_CHORUS_LEVEL, IDC_ED_CHORUS_DEPTH, IDC_ED_CHORUS_RATE,
                                IDC_ED_CHORUS_DELAY, IDC_ED_CHORUS_FEEDBACK};
// The displays that must be blank while no slot is selected. The sliders of the same area are
// checked one by one instead, because their resting positions differ.
const int kDrumDisplays[5] = {IDC_ED_DRUM_PAN, IDC_ED_DRUM_PITCH, IDC_ED_DRUM_LEVEL, IDC_ED_DRUM_REVERB,
                              IDC_ED_DRUM_CHORUS};

// Builds the sixteen switch messages that end a restore, channel 1 first. Channels count from 1
// and the array from 0, hence on[c - 1]. Whatever is not 0 counts as on, so an entry of 5 gives
// the same message as 1.
Strings AllChannelsSwitched(const std::array<int32_t, 16>& on)
{
    Strings out;
    for (int c = 1; c <= 16; ++c) out.push_back(ChannelSwitch(c, on[c - 1] != 0));
    return out;
}

// Joins groups of messages into one list and keeps their order, so that an expected sequence can
// be written in the stages of a restore and still be compared as a whole.
Strings Concat(std::initializer_list<Strings> parts)
{
    Strings out;
    for (const Strings& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The drum area as a restore leaves it: nothing selected, nothing shown.
void ExpectDrumAreaCleared(const CPanel& p)
{
    for (int s = 0; s < 20; ++s) EXPECT_FALSE(p.Checked(SlotButtonId(s))) << "slot " << s;
    EXPECT_EQ(p.Text(IDC_EDIT_DRUM_NOTE), QString());
    for (int id : kDrumDisplays) EXPECT_EQ(p.Text(id), QString()) << id;
    // With the texts blank the sliders still need a place to rest. Pan and pitch stand at 64,
    // level and the two sends at 127. The pitch slider runs inverted, so its 64 stands for the
    // value 63, which the panel displays as 0 when a slot holds it.
    EXPECT_EQ(p.Position(IDC_SLD_DRUM_PAN), 64);
    EXPECT_EQ(p.Position(IDC_SLD_DRUM_PITCH), 64);
    EXPECT_EQ(p.Position(IDC_SLD_DRUM_LEVEL), 127);
    EXPECT_EQ(p.Position(IDC_SLD_DRUM_REVERB), 127);
    EXPECT_EQ(p.Position(IDC_SLD_DRUM_CHORUS), 127);
}

// Calls OnInitialUpdate() itself instead of Start(), because the message sent by the first update
// is part of what is tested. The rest goes through the panel, the document and the view to see
// that they agree on the defaults.
TEST_F(CPanelTest, FirstStartShowsTheDefaultsAndSendsOneProgramChange)
{
    View().OnInitialUpdate();
    // The whole log is compared, opens and closes included, so a second open or a stray message
    // would fail. C0 is a program change on channel 1 and 00 is the program, matching the default
    // channel 1 and patch 0 below.
    EXPECT_EQ(P().out.Log(), (Strings{"open 0", "C0 00", "close"}));
    P().Show();

    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "48");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_CHANNEL), "1");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_PATCH), "0");
    // The caption follows from the note number: 48 / 12 = 4 gives the octave and the remainder 0
    // gives C.
    EXPECT_EQ(P().Text(IDC_TEST_NOTE), "Test Note (C4)");
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_NOTE), 48);
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_CHANNEL), 1);
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_PATCH), 0);
    EXPECT_EQ(P().Text(IDC_EDIT_DRUM_NOTE), QString());

    for (int id : kEffectDisplays) EXPECT_EQ(P().Text(id), QString()) << id;
    // The effect sliders are inverted, so 127 is the place of the value 0. An unset effect rests
    // there as well, and only its blank display tells it from a stored 0.
    for (int id : kEffectSliders) EXPECT_EQ(P().Position(id), 127) << id;
    ExpectDrumAreaCleared(P());
    for (int id : kEffectSliders) {
        auto* slider = P().W<CTrackBar>(id);
        EXPECT_EQ(slider->minimum(), 0) << id;
        EXPECT_EQ(slider->maximum(), 127) << id;
        EXPECT_EQ(slider->pageStep(), 10) << id;
    }
    struct Range {
        int id, min, max;
    };
    // Channels count from 1 while notes and programs count from 0. The drum note spin covers 27 to
    // 87 alone, and a restore likewise sends nothing for a slot whose note is 26.
    for (const Range& r : {Range{IDC_SPIN_TEST_NOTE, 0, 127}, Range{IDC_SPIN_TEST_CHANNEL, 1, 16},
                           Range{IDC_SPIN_TEST_PATCH, 0, 127}, Range{IDC_SPIN_DRUM_NOTE, 27, 87}}) {
        EXPECT_EQ(P().W<CUpDown>(r.id)->Minimum(), r.min) << r.id;
        EXPECT_EQ(P().W<CUpDown>(r.id)->Maximum(), r.max) << r.id;
    }

    for (int c = 1; c <= 16; ++c) EXPECT_TRUE(P().Checked(ChannelBoxId(c))) << "channel " << c;
    // An index of -1 is how a QComboBox says that no entry is selected: an unset type selects
    // nothing, not even entry 0.
    EXPECT_EQ(P().W<QComboBox>(IDC_REVERB_TYPE)->currentIndex(), -1);
    EXPECT_EQ(P().W<QComboBox>(IDC_CHORUS_TYPE)->currentIndex(), -1);
    auto* port = P().W<QComboBox>(IDC_PORT);
    // Stops the test here if the list is not filled, since the index and text checks after it
    // would then only repeat the same failure.
    ASSERT_EQ(port->count(), 3);
    EXPECT_EQ(port->currentIndex(), 0);
    EXPECT_EQ(port->currentText(), "Port A");
    EXPECT_TRUE(P().Shown(IDC_SLD_REVERB_FEEDBACK));
    EXPECT_TRUE(P().Shown(IDC_ED_REVERB_FEEDBACK));

    // The start also writes the default texts back into the document as numbers, and this must not
    // count as an edit, so the modified flag stays clear.
    EXPECT_EQ(Doc().m_nTestNote, 48);
    EXPECT_EQ(Doc().m_nTestChannel, 1);
    EXPECT_EQ(Doc().m_nTestPatch, 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(View().m_bReady, 1);
    EXPECT_EQ(COrvaneProgView::s_nInitCount, 1);
    EXPECT_TRUE(P().Boxes().isEmpty());
}

// Values put into a document that no file brought (it has no path) are
// neither shown nor sent by the first update; its default texts replace the
// test values, as for any new document.
TEST_F(CPanelTest, FirstStartOfANewDocumentIgnoresItsValues)
{
    // These values differ from the defaults expected further down, so that a value which slipped
    // through to the panel or the device would be noticed. SetPathName() is deliberately not
    // called, as the path is what separates this case from a start with a file.
    Doc().m_nPort = 2;
    Doc().m_nReverbType = 6;
    Doc().m_nReverbLevel = 100;
    Doc().m_nTestNote = 60;
    Doc().m_nTestChannel = 5;
    Doc().m_nTestPatch = 9;
    Doc().m_bChannelOn.fill(0);
    View().OnInitialUpdate();

    // A single program change for channel 1 and program 0: neither the stored channel 5 and
    // program 9 nor the stored reverb and channel switches lead to a message.
    EXPECT_EQ(P().Sent(), (Strings{"C0 00"}));
    EXPECT_EQ(P().W<QComboBox>(IDC_PORT)->currentIndex(), 0);
    EXPECT_EQ(P().Text(IDC_ED_REVERB_LEVEL), QString());
    EXPECT_EQ(P().W<QComboBox>(IDC_REVERB_TYPE)->currentIndex(), -1);
    EXPECT_TRUE(P().Checked(ChannelBoxId(1)));
    // The overwriting goes one way: the default texts land in the document, so the 60, 5 and 9 set
    // above are gone after the update.
    EXPECT_EQ(Doc().m_nTestNote, 48);
    EXPECT_EQ(Doc().m_nTestChannel, 1);
    EXPECT_EQ(Doc().m_nTestPatch, 0);
    EXPECT_EQ(Doc().m_nPort, 0);  // the number of the port shown
}

// A file read before the first update (named on the command line, opened
// from the desktop) is shown and sent as File Open would: the first-time
// path, then the restore; the file's test note, channel and program stay.
TEST_F(CPanelTest, FirstStartWithAFileShowsAndSendsIt)
{
    COrvaneProgDoc& d = Doc();
    SetEveryValue(d);
    d.m_nPort = 2;
    // The path marks the document as read from a file. It has to be set before OnInitialUpdate(),
    // which then goes on to the restore instead of stopping after the defaults.
    d.SetPathName(QStringLiteral("/tmp/started-with.orv"), false);
    // Taken before the update runs, so that the expectation rests on the values of the file and
    // not on what the update leaves in the document.
    const std::vector<MidiMessage> restore = d.RestoreMessages();
    View().OnInitialUpdate();

    // The first-time path still sends its default program change ahead of the restore, although
    // the file names channel 3 and program 17.
    Strings expected{"C0 00"};
    for (const MidiMessage& m : restore) expected.push_back(HexBytes(m));
    EXPECT_EQ(P().Sent(), expected);
    // The first-time path's program change goes to the port it selects
    // (entry 0 here); the restore then sends to the file's port.
    Strings opens;
    for (const std::string& line : P().out.Log())
        if (line.rfind("open", 0) == 0) opens.push_back(line);
    // At least two opens are needed, one for the first-time path and one for the restore. Without
    // this the loop below could pass with nothing to compare.
    ASSERT_GT(opens.size(), 1u);
    EXPECT_EQ(opens.front(), "open 0");
    for (std::size_t i = 1; i < opens.size(); ++i) EXPECT_EQ(opens[i], "open 2") << i;

    EXPECT_EQ(d.m_nTestNote, 60);
    EXPECT_EQ(d.m_nTestChannel, 3);
    EXPECT_EQ(d.m_nTestPatch, 17);
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "60");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_CHANNEL), "3");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_PATCH), "17");
    EXPECT_EQ(P().Text(IDC_TEST_NOTE), "Test Note (C5)");
    EXPECT_EQ(P().W<QComboBox>(IDC_PORT)->currentIndex(), 2);
    EXPECT_EQ(P().W<QComboBox>(IDC_REVERB_TYPE)->currentText(), "Hall 2");
    EXPECT_EQ(P().Text(IDC_ED_REVERB_LEVEL), "100");
    // The channels that are off are 1, 4, 7, 10, 13 and 16: for channel 4, (4 - 1) % 3 is 0, so
    // its box must be clear.
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(P().Checked(ChannelBoxId(c)), (c - 1) % 3 != 0) << c;
    // The ranges of the first-time path are set too.
    EXPECT_EQ(P().W<CUpDown>(IDC_SPIN_DRUM_NOTE)->Minimum(), 27);
    EXPECT_EQ(P().W<QComboBox>(IDC_PORT)->count(), 3);
    EXPECT_FALSE(d.IsModified());
    // The restore that follows the first-time path is part of the same start and must not raise
    // the count to 2.
    EXPECT_EQ(COrvaneProgView::s_nInitCount, 1);
    EXPECT_EQ(View().m_bReady, 1);
}

// The panel's restore sends exactly the document's restore messages, for
// documents that take every rule of the restore.
TEST(CPanelRestoreSequenceTest, PanelSendsTheDocumentsRestoreMessages)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they work
        // on the document passed to them.
        void (*set)(COrvaneProgDoc&);
    };
    const Case cases[] = {
        {"every value set", [](COrvaneProgDoc& d) { SetEveryValue(d); }},
        {"new document", [](COrvaneProgDoc&) {}},
        {"reverb type 6, parameters unset",
         [](COrvaneProgDoc& d) {
             d.m_nReverbType = 6;
             d.m_nChorusType = 3;
         }},
        {"types unset, parameters set",
         [](COrvaneProgDoc& d) {
             d.m_nReverbLevel = 5;
             d.m_nChorusFeedback = 7;
         }},
        {"type out of range, chorus feedback unset",
         [](COrvaneProgDoc& d) {
             d.m_nReverbType = 9;
             d.m_nChorusType = 4;
             d.m_nChorusLevel = 90;
         }},
        {"slot notes 26 and 27",
         [](COrvaneProgDoc& d) {
             // The two notes lie on either side of the lower limit of 27. The fields of a slot are
             // note, pan, pitch, level, reverb and chorus, so the second slot has a pitch of 63
             // and nothing else to send.
             d.m_drum[0] = {26, 50, 50, 50, 50, 50};
             d.m_drum[1] = {27, kUnset, 63, kUnset, kUnset, kUnset};
         }},
        {"test values out of range, program unset",
         [](COrvaneProgDoc& d) {
             d.m_nTestChannel = 0;
             d.m_nTestNote = 200;
             d.m_nTestPatch = kUnset;
             d.m_bChannelOn[4] = 5;
         }},
        {"program out of range, effect value beyond a data byte",
         [](COrvaneProgDoc& d) {
             // Both numbers exceed 127, the largest value a MIDI data byte can hold. The case asks
             // that the list and the panel treat them alike, without fixing here what that
             // treatment is.
             d.m_nTestPatch = 300;
             d.m_nReverbTime = 1000;
         }},
    };
    for (const Case& c : cases) {
        // A new panel for each case keeps values and selections of one case out of the next.
        CPanel panel;
        panel.Start();
        c.set(panel.doc);
        // The list must be taken before Restore(), since a restore can change the document: a
        // stored type, for instance, turns its unset parameters into 0.
        const std::vector<MidiMessage> expected = panel.doc.RestoreMessages();
        panel.Forget();
        panel.Restore();
        EXPECT_EQ(panel.out.Messages(), expected) << c.name;
    }
}

TEST_F(CPanelTest, RestoreShowsAndSendsAFullySetDocumentInOrder)
{
    P().Start();
    COrvaneProgDoc& d = Doc();
    // The eight effect values differ from one another, so two fields that were swapped on the way
    // to the panel or the device could not pass unnoticed.
    d.m_nPort = 1;
    d.m_nReverbType = 6;
    d.m_nReverbLevel = 100;
    d.m_nReverbTime = 80;
    d.m_nReverbFeedback = 20;
    d.m_nChorusType = 2;
    d.m_nChorusLevel = 90;
    d.m_nChorusDepth = 30;
    d.m_nChorusRate = 40;
    d.m_nChorusDelay = 50;
    d.m_nChorusFeedback = 60;
    d.m_nTestNote = 60;
    d.m_nTestChannel = 3;
    d.m_nTestPatch = 5;
    d.m_drum[0] = {36, 0, 127, 100, 10, 20};
    d.m_drum[1] = {26, 50, 50, 50, 50, 50};  // below 27: nothing is sent
    d.m_drum[2] = {40, kUnset, 63, kUnset, kUnset, kUnset};
    d.m_drum[19] = {87, kUnset, kUnset, kUnset, kUnset, 127};
    for (int c = 1; c <= 16; ++c) d.m_bChannelOn[c - 1] = c % 2;
    // A slot shown before the file came in must be cleared by the restore.
    P().Click(SlotButtonId(0));
    // Makes sure that the slot really is on display. If the click had shown nothing, the later
    // check that the drum area is cleared would prove nothing.
    ASSERT_EQ(P().Text(IDC_ED_DRUM_LEVEL), "100");
    // The flag is cleared after the setup so that the check at the end speaks of the restore
    // alone. Forget() does the same for the messages recorded up to this point.
    d.SetModifiedFlag(false);
    P().Forget();

    P().Restore();

    // The stages in order: reverb type with its parameters, chorus type with its parameters, the
    // program change twice, the effects again, the drum slots, the channel switches. Chorus
    // feedback (0x3B) appears in the second effect stage alone. C2 05 is program 5 on channel 3.
    // Slot 0 sends five parameters, slot 2 only its pitch 63 and slot 19 only its chorus 127,
    // because unset fields are skipped.
    const Strings expected = Concat({
        {Bytes({0xB0, 80, 6}), Effect(0x33, 100), Effect(0x34, 80), Effect(0x35, 20)},
        {Bytes({0xB0, 81, 2}), Effect(0x3A, 90), Effect(0x3E, 30), Effect(0x3D, 40), Effect(0x3C, 50)},
        {"C2 05", "C2 05"},
        {Effect(0x33, 100), Effect(0x34, 80), Effect(0x35, 20), Effect(0x3A, 90), Effect(0x3E, 30),
         Effect(0x3D, 40), Effect(0x3C, 50), Effect(0x3B, 60)},
        DrumParam(0x1C, 36, 0), DrumParam(0x18, 36, 127), DrumParam(0x1A, 36, 100), DrumParam(0x1D, 36, 10),
        DrumParam(0x1E, 36, 20),
        DrumParam(0x18, 40, 63),
        DrumParam(0x1E, 87, 127),
        AllChannelsSwitched(d.m_bChannelOn),
    });
    EXPECT_EQ(P().Sent(), expected);
    // The restore may open the output more than once. Whatever the number of opens, none of them
    // may go to the port 0 that was selected at the start.
    for (const std::string& line : P().out.Log()) {
        if (line.rfind("open", 0) == 0) {
            EXPECT_EQ(line, "open 1");
        }
    }

    EXPECT_EQ(P().W<QComboBox>(IDC_PORT)->currentIndex(), 1);
    EXPECT_EQ(P().W<QComboBox>(IDC_REVERB_TYPE)->currentText(), "Delay");
    EXPECT_EQ(P().W<QComboBox>(IDC_CHORUS_TYPE)->currentText(), "Chorus 3");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "60");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_CHANNEL), "3");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_PATCH), "5");
    EXPECT_EQ(P().Text(IDC_TEST_NOTE), "Test Note (C5)");
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_NOTE), 60);
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_CHANNEL), 3);
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_PATCH), 5);
    // Listed in the order of kEffectDisplays, which is not the order in which the messages go out.
    // The slider shows the inverse of the number: a reverb level of 100 puts it at 127 - 100 = 27.
    const int values[8] = {100, 80, 20, 90, 30, 40, 50, 60};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(P().Text(kEffectDisplays[i]), QString::number(values[i])) << kEffectDisplays[i];
        EXPECT_EQ(P().Position(kEffectSliders[i]), 127 - values[i]) << kEffectSliders[i];
    }
    EXPECT_TRUE(P().Shown(IDC_SLD_REVERB_FEEDBACK));
    EXPECT_TRUE(P().Shown(IDC_ED_REVERB_FEEDBACK));
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(P().Checked(ChannelBoxId(c)), c % 2 == 1) << "channel " << c;
    ExpectDrumAreaCleared(P());

    EXPECT_FALSE(d.IsModified());
    // The click on slot 0 selected it. After the restore no slot is current, so a drum entry made
    // next cannot change a slot the user no longer sees selected.
    EXPECT_EQ(d.m_nCurSlot, kUnset);
    EXPECT_EQ(View().m_bReady, 1);
    EXPECT_TRUE(P().Boxes().isEmpty());
}

// The window maps before the MIDI system is open: the first update shows
// everything and sends nothing; once the output is there the panel lists
// and sends exactly what a start with the output already open sends, in
// the same order, to the same ports.
TEST(CPanelStartTest, AStartBesideTheOpeningMidiSystemSendsWhatAnOpenOneSends)
{
    struct Case {
        const char* name;
        // A std::function rather than a function pointer, so that it can be null and be tested as
        // a condition; null also leaves the document without a path.
        std::function<void(COrvaneProgDoc&)> fill;  // null: a new document, no file
        const char* remembered;
    };
    const Case cases[] = {
        {"no file", nullptr, ""},
        {"no file, the remembered port", nullptr, "Port B"},
        {"a file with every value",
         [](COrvaneProgDoc& d) {
             SetEveryValue(d);
             d.m_nPort = 2;
         },
         ""},
        {"a file whose port is not listed, the remembered port",
         [](COrvaneProgDoc& d) {
             SetEveryValue(d);
             d.m_nPort = 7;
         },
         "Port C"},
        {"a file with types alone and refused test values",
         [](COrvaneProgDoc& d) {
             d.m_nReverbType = 6;
             d.m_nChorusType = 1;
             d.m_nTestChannel = 17;
             d.m_nTestPatch = 200;
             d.m_bChannelOn.fill(0);
             d.m_nPort = 1;
         },
         ""},
    };
    // The messages in order, each with the device it went to; how many
    // messages share one open is the output's business.
    const auto delivered = [](const CPanel& p) {
        Strings out;
        std::string device;
        for (const std::string& line : p.out.Log()) {
            if (line.rfind("open ", 0) == 0)
                device = line.substr(5);
            else if (line != "close")
                out.push_back(device + ": " + line);
        }
        return out;
    };
    // What one start leaves behind, copied out as plain values because the panel it came from is
    // destroyed when the lambda returns.
    struct Run {
        Strings log;
        QStringList boxes;
        QString shown;
        int32_t port = 0;
        std::string portName;
    };
    const auto start = [&delivered](const Case& c, bool opening) {
        CPanel p;
        // The remembered port is set before the view updates, because it has to be in place by the
        // time the start chooses its port.
        RememberPort(QString::fromUtf8(c.remembered));
        if (c.fill) {
            c.fill(p.doc);
            p.doc.SetPathName(QStringLiteral("/tmp/started-with.orv"), false);
        }
        Run run;
        if (opening) {
            // The flag is static and belongs to the view class, not to this panel. OnMidiOpen()
            // takes it back, which is checked below; if it stayed set, the following start would
            // be held back too.
            COrvaneProgView::s_bMidiOpening = true;
            p.view->OnInitialUpdate();
            // Looks at the raw events and not just the messages, so even an open without a message
            // would fail.
            EXPECT_TRUE(p.out.events.empty()) << "sent before the MIDI system was open";
            EXPECT_EQ(p.W<QComboBox>(IDC_PORT)->count(), 0);
            EXPECT_EQ(p.view->m_bReady, 1);
            if (c.fill) {
                // The values of the file are on display before there is a port list, including the
                // channel 17 that lies outside its range.
                EXPECT_EQ(p.Text(IDC_EDIT_TEST_CHANNEL), QString::number(p.doc.m_nTestChannel));
            }
            p.view->OnMidiOpen();
            EXPECT_FALSE(COrvaneProgView::s_bMidiOpening);
        } else {
            p.view->OnInitialUpdate();
        }
        run.log = delivered(p);
        run.boxes = p.Boxes();
        run.shown = p.W<QComboBox>(IDC_PORT)->currentText();
        run.port = p.doc.m_nPort;
        run.portName = p.doc.m_port->name;
        EXPECT_FALSE(p.doc.IsModified());
        // The list follows the MIDI system from then on.
        EXPECT_TRUE(p.out.HasChangeHandler());
        return run;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run open = start(c, false);
        const Run opening = start(c, true);
        // Two empty logs would be equal, so the reference must have sent something before the
        // comparison means anything.
        ASSERT_FALSE(open.log.empty());
        EXPECT_EQ(opening.log, open.log);
        EXPECT_EQ(opening.boxes, open.boxes);
        EXPECT_EQ(opening.shown, open.shown);
        EXPECT_EQ(opening.port, open.port);
        EXPECT_EQ(opening.portName, open.portName);
    }
}

// A change made while the MIDI system opens (no file named) goes nowhere at
// first; once the output is there the whole setup follows the start's
// program change, so that the device ends at what the panel shows. Without
// a change only the program change goes.
TEST(CPanelStartupTest, AChangeMadeWhileMidiOpensReachesTheDeviceOnceItIsOpen)
{
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        CPanel p;
        COrvaneProgView::s_bMidiOpening = true;
        p.view->OnInitialUpdate();
        p.Show();
        // One page step on the reverb level slider is the edit. It gives the level a value in the
        // document, which the expected list then picks up.
        if (change) p.Key(IDC_SLD_REVERB_LEVEL, Qt::Key_PageUp);
        EXPECT_TRUE(p.out.Messages().empty()) << "sent before the MIDI system was open";
        p.view->OnMidiOpen();
        const std::vector<std::string> sent = p.Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "C0 00");
        Strings expected{"C0 00"};
        if (change) {
            // The expected restore comes from a second document with its own recording output, so
            // the panel is not measured against itself. Only the reverb level has to be copied,
            // since the rest of both documents is still at its defaults. The recorder is declared
            // first and so outlives the link and the document that use it.
            CRecordingMidiOutput recording;
            CDeviceLink recordingLink(&recording);
            COrvaneProgDoc copy(recordingLink);
            copy.m_nReverbLevel = p.doc.m_nReverbLevel;
            copy.SendRestore();
            for (const auto& m : recording.Messages()) expected.push_back(HexBytes(m));
            // Guards the expectation itself: the 33 that ends this prefix is the reverb level
            // parameter. If the key press had not set a level, both lists could match without the
            // edit ever being sent.
            EXPECT_NE(std::find_if(expected.begin(), expected.end(),
                                   [](const std::string& m) { return m.rfind("F0 41 10 42 12 40 01 33", 0) == 0; }),
                      expected.end());
        }
        EXPECT_EQ(sent, expected);
    }
}

// A MIDI system that opens before its server answers lists no port: the
// start's program change and the held restore go once it lists ports, not
// never.
TEST(CPanelStartupTest, TheStartWaitsForAMidiSystemThatListsNoPortYet)
{
    CPanel p;
    p.out.SetDevices({});
    COrvaneProgView::s_bMidiOpening = true;
    p.view->OnInitialUpdate();
    p.Show();
    p.view->OnMidiOpen();
    EXPECT_TRUE(p.out.Messages().empty());
    p.out.SetDevices({"Test Port"});
    p.out.Announce();
    // Runs the event loop until something is sent, for up to five seconds, so the test does not
    // depend on the panel answering within Announce() itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.out.Messages().empty(); }, 5000));
    EXPECT_EQ(p.Sent(), Strings{"C0 00"});
    // Once only.
    p.out.Announce();
    // Gives a late second sending time to arrive. Comparing straight after the announcement could
    // miss a repeat that is still waiting in the event loop.
    QTest::qWait(50);
    EXPECT_EQ(p.Sent(), Strings{"C0 00"});
}

TEST_F(CPanelTest, RestoreOfADocumentWithoutEffectsSendsNoEffectMessage)
{
    P().Start();
    P().Restore();

    // The messages are the program change twice and sixteen switches, 18 in all. The change that
    // the start sends is not among them, as the log is empty when Start() returns.
    std::array<int32_t, 16> allOn;
    allOn.fill(1);
    EXPECT_EQ(P().Sent(), Concat({{"C0 00", "C0 00"}, AllChannelsSwitched(allOn)}));
    for (int id : kEffectDisplays) EXPECT_EQ(P().Text(id), QString()) << id;
    for (int id : kEffectSliders) EXPECT_EQ(P().Position(id), 127) << id;
    EXPECT_TRUE(P().Shown(IDC_SLD_REVERB_FEEDBACK));
    // Unset effects must stay unset in the document; writing 0 into them would make the next
    // restore send messages for effects that nobody had set.
    EXPECT_EQ(Doc().m_nReverbLevel, kUnset);
    EXPECT_EQ(Doc().m_nChorusFeedback, kUnset);
    EXPECT_FALSE(Doc().IsModified());
}

// A type with its parameters unset sends them as 0 twice and keeps 0.
TEST_F(CPanelTest, RestoreOfATypeWithUnsetParametersSendsZeros)
{
    P().Start();
    Doc().m_nReverbType = 6;
    Doc().m_nChorusType = 1;
    P().Restore();

    const Strings sent = P().Sent();
    // The first 21 messages are reverb type and three parameters (4), chorus type and four
    // parameters (5), two program changes (2), the seven parameters again (7) and the first three
    // channel switches (3). The switches show that nothing for chorus feedback slips in between.
    const Strings head(sent.begin(), sent.begin() + 21);
    EXPECT_EQ(head, (Strings{Bytes({0xB0, 80, 6}), Effect(0x33, 0), Effect(0x34, 0), Effect(0x35, 0),
                             Bytes({0xB0, 81, 1}), Effect(0x3A, 0), Effect(0x3E, 0), Effect(0x3D, 0),
                             Effect(0x3C, 0), "C0 00", "C0 00", Effect(0x33, 0), Effect(0x34, 0),
                             Effect(0x35, 0), Effect(0x3A, 0), Effect(0x3E, 0), Effect(0x3D, 0), Effect(0x3C, 0),
                             ChannelSwitch(1, true), ChannelSwitch(2, true), ChannelSwitch(3, true)}));
    // Seven entries, which leaves out chorus feedback at index 7. The sliders stand at 127 for a 0
    // just as for an unset value, so the text "0" is what proves that the zeros were taken over.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(P().Text(kEffectDisplays[i]), "0") << kEffectDisplays[i];
        EXPECT_EQ(P().Position(kEffectSliders[i]), 127) << kEffectSliders[i];
    }
    // Chorus feedback is not part of the type's parameters.
    EXPECT_EQ(P().Text(IDC_ED_CHORUS_FEEDBACK), QString());
    EXPECT_EQ(Doc().m_nChorusFeedback, kUnset);
    EXPECT_EQ(Doc().m_nReverbLevel, 0);
    EXPECT_FALSE(Doc().IsModified());
}

// A file may hold any 32-bit number in an effect field. The restore shows
// it as it is; a value outside 0..127 is not inverted, so the slider goes to
// the end of its scale nearest to the value taken as a position.
TEST_F(CPanelTest, RestoreOfExtremeEffectValuesKeepsTheSlidersInRange)
{
    P().Start();
    struct Case {
        int32_t value;
        int position;
    };
    // The pairs sit around the edges of the range. 0 and 127 are inverted to 127 and 0. 128 is
    // left as it is and held at the upper end, 127, and -2 is held at the lower end, 0. The
    // numbers near the 32-bit limits would overflow in careless arithmetic.
    for (const Case c : {Case{INT32_MIN, 0}, Case{INT32_MIN + 1, 0}, Case{-2, 0}, Case{0, 127}, Case{127, 0},
                         Case{128, 127}, Case{INT32_MAX - 127, 127}, Case{INT32_MAX, 127}}) {
        // Both types are stored again in each round, so every value is restored under the same
        // conditions.
        Doc().m_nReverbType = 4;
        Doc().m_nChorusType = 2;
        for (int32_t* field : {&Doc().m_nReverbLevel, &Doc().m_nReverbTime, &Doc().m_nReverbFeedback,
                               &Doc().m_nChorusLevel, &Doc().m_nChorusDepth, &Doc().m_nChorusRate,
                               &Doc().m_nChorusDelay, &Doc().m_nChorusFeedback})
            *field = c.value;
        P().Restore();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(P().Text(kEffectDisplays[i]), QString::number(c.value)) << c.value;
            EXPECT_EQ(P().Position(kEffectSliders[i]), c.position) << c.value << " slider " << kEffectSliders[i];
        }
    }
    EXPECT_FALSE(Doc().IsModified());
}

// The outcome depends on the stored type, the stored feedback and what was visible before. Where
// the restore has to change the visibility, the case starts from the opposite state, so that a
// restore doing nothing would fail.
TEST_F(CPanelTest, RestoreSetsTheFeedbackVisibilityOnlyWhenFeedbackIsStored)
{
    struct Case {
        const char* name;
        int32_t type, feedback;
        bool startHidden, shown;
        int listed;  // the reverb list's selection afterwards
    };
    const Case cases[] = {
        {"Delay shows", 6, 20, true, true, 6},
        {"Pan Delay shows", 7, 20, true, true, 7},
        {"Plate hides", 5, 20, false, false, 5},
        {"no type hides", kUnset, 20, false, false, -1},
        {"type 9 shows, nothing listed", 9, 20, true, true, -1},
        // A stored type writes 0 over an unset feedback; only with neither
        // stored does the visibility stay as it was.
        {"Plate with feedback unset hides", 5, kUnset, false, false, 5},
        {"nothing stored keeps shown", kUnset, kUnset, false, true, -1},
        {"nothing stored keeps hidden", kUnset, kUnset, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPanel p;
        p.Start();
        // Type 0 with a feedback of 0 stored is a combination that hides the controls. The hidden
        // state is thus reached through a restore, and the assertion confirms it before the real
        // case begins.
        if (c.startHidden) {
            p.doc.m_nReverbType = 0;
            p.doc.m_nReverbFeedback = 0;
            p.Restore();
            ASSERT_FALSE(p.Shown(IDC_SLD_REVERB_FEEDBACK));
        }
        p.doc.m_nReverbType = c.type;
        p.doc.m_nReverbFeedback = c.feedback;
        // Puts the view's reverb selection back to none. Otherwise the type 0 chosen by the hiding
        // step could remain, where the cases without a type expect an index of -1.
        p.view->m_nReverbTypeSel = -1;
        p.Forget();
        p.Restore();
        EXPECT_EQ(p.Shown(IDC_SLD_REVERB_FEEDBACK), c.shown);
        EXPECT_EQ(p.Shown(IDC_ED_REVERB_FEEDBACK), c.shown);
        EXPECT_EQ(p.W<QComboBox>(IDC_REVERB_TYPE)->currentIndex(), c.listed);
        if (c.type == 9) {
            // No type select for a type the device does not have.
            for (const std::string& m : p.Sent()) {
                // The first five characters are the status and controller bytes: B0 is a control
                // change on channel 1 and hexadecimal 50 is 80, the controller that carries the
                // reverb type.
                EXPECT_NE(m.substr(0, 5), "B0 50") << m;
            }
        }
    }
}

// Each entry carries its device number; m_nPort is always a device number.
TEST(CPanelPortTest, RestoreSelectsTheEntryThatCarriesThePort)
{
    struct Case {
        const char* name;
        std::vector<std::string> devices;
        // Numbers of the devices whose name cannot be read; these get no entry. With device 1
        // missing from four, device 2 stands at entry 1 and device 3 at entry 2. A port that is
        // not listed falls back to entry 0, which carries device 1 when device 0 is the one
        // missing.
        std::set<unsigned> failName;
        int32_t port;
        int entry;         // selected afterwards (-1: none)
        int32_t portAfter;  // m_nPort afterwards
    };
    const std::vector<std::string> four = {"A", "B", "C", "D"};
    const Case cases[] = {
        {"all listed", four, {}, 2, 2, 2},
        {"after a skipped device", four, {1}, 2, 1, 2},
        {"last after a skipped device", four, {1}, 3, 2, 3},
        {"the skipped device itself", four, {1}, 1, 0, 0},
        {"beyond the count", four, {1}, 7, 0, 0},
        {"negative", four, {1}, -1, 0, 0},
        {"beyond the count, first device skipped", {"A", "B", "C"}, {0}, 5, 0, 1},
        {"no device", {}, {}, 3, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPanel p(c.devices);
        // Must be set before Start(), which fills the list; the cases have to meet a list that
        // already lacks these devices.
        p.out.failName = c.failName;
        p.Start();
        auto* list = p.W<QComboBox>(IDC_PORT);
        ASSERT_EQ(list->count(), static_cast<int>(c.devices.size() - c.failName.size()));
        for (int i = 0; i < list->count(); ++i) {
            // The number kept with the entry leads back to the name in the original device list,
            // which holds even where the entry's own index would not.
            const int device = list->itemData(i).toInt();
            EXPECT_EQ(list->itemText(i).toStdString(), c.devices[static_cast<std::size_t>(device)]);
        }
        p.doc.m_nPort = c.port;
        p.Restore();
        EXPECT_EQ(list->currentIndex(), c.entry);
        EXPECT_EQ(p.doc.m_nPort, c.portAfter);
        // Without a device there is no port to open, so the log is looked at only in the other
        // cases. Its first line must name the port after any fallback, not the number that was
        // stored.
        if (!c.devices.empty()) {
            const Strings log = p.out.Log();
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.front(), "open " + std::to_string(c.portAfter));
        }
        EXPECT_FALSE(p.doc.IsModified());
    }
}

TEST_F(CPanelTest, AfterARestoreNoSlotIsSelectedForATypedDrumNote)
{
    P().Start();
    // The last slot is the one filled, so a missing selection that was mistaken for an index would
    // have a note there to overwrite. The note 40 has to survive the typing.
    Doc().m_drum[19] = {40, 64, kUnset, kUnset, kUnset, kUnset};
    P().Restore();
    EXPECT_EQ(Doc().m_nCurSlot, kUnset);
    P().Forget();

    // With no slot selected the typed digit is refused: a message box appears, the entry is
    // emptied again, and neither the document nor the device sees the 3.
    P().Type(IDC_EDIT_DRUM_NOTE, "3");
    EXPECT_EQ(P().Boxes(), QStringList{"Please select a drum (1-20) above before entering data"});
    EXPECT_EQ(P().Text(IDC_EDIT_DRUM_NOTE), QString());
    EXPECT_EQ(Doc().m_drum[19].nNote, 40);
    EXPECT_TRUE(P().Sent().empty());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(CPanelTest, AChannelEntryOfFiveIsSentAsOnAndShownCleared)
{
    P().Start();
    Doc().m_bChannelOn[0] = 5;
    P().Restore();
    const Strings sent = P().Sent();
    // Two program changes and sixteen switches make 18, so index 2 is the switch of channel 1. The
    // assertion also keeps that access within the list.
    ASSERT_EQ(sent.size(), 18u);
    EXPECT_EQ(sent[2], ChannelSwitch(1, true));
    // Sending and showing treat the 5 differently: the device is told on, the box stays clear. The
    // document keeps the 5, so a restore does not rewrite what the file held.
    EXPECT_FALSE(P().Checked(IDC_CHAN1));
    EXPECT_EQ(View().m_nChannelCheck[0], 0);
    EXPECT_EQ(Doc().m_bChannelOn[0], 5);
}

TEST_F(CPanelTest, StoredTestValuesOutsideTheirRangesAreRefusedButKept)
{
    P().Start();
    Doc().m_nTestChannel = 17;
    Doc().m_nTestPatch = 200;
    P().Restore();
    // One box for each refused value, the channel before the program. The order is part of the
    // expectation.
    EXPECT_EQ(P().Boxes(), (QStringList{"Number must be between 1-16", "Number must be between 0-127"}));
    EXPECT_EQ(Doc().m_nTestChannel, 17);
    EXPECT_EQ(Doc().m_nTestPatch, 200);
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_CHANNEL), "17");
    for (const std::string& m : P().Sent()) {
        // The messages are hexadecimal text, and a program change has a status byte from C0 to CF,
        // so the first character is enough to recognise one on any channel.
        EXPECT_NE(m[0], 'C') << "no program change for 200: " << m;
    }
    EXPECT_FALSE(Doc().IsModified());
}

// Inside 0 to 127 the result is 127 minus the value, so 64 becomes 63 and a second inversion
// restores it. Outside that range the value comes back unchanged, which is why -1 and 128 map to
// themselves.
TEST(CPanelConventionTest, InvertSliderValue)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 127}, {127, 0}, {64, 63}, {63, 64}, {1, 126},
                                                 {-1, -1}, {128, 128}, {-200, -200}};
    for (auto [in, out] : cases) {
        // The function changes its argument in place, so it works on a copy and leaves the input
        // for the failure message.
        int32_t value = in;
        COrvaneProgView::InvertSliderValue(value);
        EXPECT_EQ(value, out) << in;
    }
}

// The everyday inputs: text without a number gives 0, reading stops at the first character that
// does not fit, fractions are cut towards zero, and numbers too large for 32 bits end at the
// nearest limit.
TEST(CPanelConventionTest, ReadNumber)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},          {"abc", 0},        {"17", 17},         {"  12", 12},       {"-3", -3},
        {"+4", 4},        {"2.9", 2},        {"-2.9", -2},       {"1e2", 100},       {"12abc", 12},
        {"007", 7},       {"99999999999", 2147483647},           {"-99999999999", -2147483647 - 1},
        {"nan", 0},
    };
    for (auto [text, value] : cases) EXPECT_EQ(COrvaneProgView::ReadNumber(text), value) << '"' << text << '"';
}

// The entries read a number as the C library reads one in the "C" locale,
// then truncate it towards zero; these are its results, the odd ones too.
TEST(CPanelConventionTest, ReadNumberReadsAsTheCLibraryDoes)
{
    constexpr int32_t kMax = 2147483647;
    // Written as a subtraction because the minus sign is not part of a literal: 2147483648 by
    // itself does not fit a 32-bit int.
    constexpr int32_t kMin = -2147483647 - 1;
    // An exponent counts only when digits follow it, so "1e" reads as 1, and "0x1.8p1" is 1.5
    // times 2, or 3. The fraction is cut before a limit applies, so "2147483646.9" stays below the
    // maximum. The literal "\xa0" "5" is split because the 5 would otherwise be read as another
    // hexadecimal digit of the escape.
    const std::pair<const char*, int32_t> cases[] = {
        // blanks, signs, what follows the number
        {" 12", 12},        {"\t\n\v\f\r 7", 7}, {"+5", 5},            {"-3", -3},       {"12abc", 12},
        {"12 34", 12},      {"1,5", 1},           {"  -  3", 0},        {"+-3", 0},       {"-+3", 0},
        {"-", 0},           {"+", 0},             {"\xa0" "5", 0},     {"-0", 0},
        // fractions and exponents
        {"3.9", 3},         {"-3.9", -3},         {"-0.5", 0},          {".5", 0},        {"-.5e1", -5},
        {"1.", 1},          {".", 0},             {"1e3", 1000},        {"1E3", 1000},    {"1.5e2", 150},
        {"1e-2", 0},        {"1e", 1},            {"1e+", 1},           {"e5", 0},        {"+.e1", 0},
        // beyond 32 bits, and beyond a double
        {"2147483647", kMax}, {"2147483648", kMax}, {"2147483646.9", 2147483646}, {"-2147483648", kMin},
        {"-2147483649", kMin}, {"99999999999", kMax}, {"-99999999999", kMin},
        {"1e400", kMax},    {"-1e400", kMin},     {"4e-400", 0},        {"-4e-400", 0},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000001e5", 0},
        {"10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000e-5", kMax},
        // hexadecimal
        {"0x10", 16},       {"0X1A", 26},         {"-0x10", -16},       {"0x1p4", 16},    {"0x1.8p1", 3},
        {"0x.8", 0},        {"0x", 0},            {"0xg", 0},           {"0x-1", 0},      {"0x.", 0},
        {"0x1p2000", kMax}, {"-0x1p-2000", 0},
        // infinities and NaNs
        {"inf", kMax},      {"-inf", kMin},       {"InF", kMax},        {"infinity", kMax}, {"nan", 0},
        {"NAN", 0},         {"-nan", 0},          {"nan(123)", 0},
    };
    // Latin-1 turns the byte A0 into a no-break space, which must not be skipped as a leading
    // blank; the 5 after it is therefore never reached.
    for (auto [text, value] : cases)
        EXPECT_EQ(COrvaneProgView::ReadNumber(QString::fromLatin1(text)), value) << '"' << text << '"';
    // Characters beyond Latin-1 are no part of a number.
    EXPECT_EQ(COrvaneProgView::ReadNumber(QStringLiteral("\u0661")), 0);
    // The second character is an Arabic-Indic digit two. Reading ends in front of it, giving 4 and
    // not 42.
    EXPECT_EQ(COrvaneProgView::ReadNumber(QStringLiteral("4\u0662")), 4);
}

// The octave is the note divided by 12 and the name comes from the remainder: 61 is 5 * 12 + 1, so
// C#5, and 127 is 10 * 12 + 7, so G10. Outside 0 to 127 nothing is appended.
TEST(CPanelConventionTest, AppendNoteName)
{
    CPanel p;
    const std::pair<int32_t, const char*> cases[] = {
        {0, " (C0)"},   {11, " (B0)"},   {12, " (C1)"}, {48, " (C4)"},      {60, " (C5)"}, {61, " (C#5)"},
        {127, " (G10)"}, {-1, ""},       {128, ""},     {kUnset - 5, ""},
    };
    for (auto [note, suffix] : cases) {
        // The caption is set afresh in each round because AppendNoteName() adds to what is there;
        // without this the suffixes would pile up.
        p.view->m_strTestCaption = "Test Note";
        p.view->AppendNoteName(note);
        EXPECT_EQ(p.view->m_strTestCaption, QString("Test Note") + suffix) << note;
    }
}

// Pan is displayed as the value minus 64 and pitch as the value minus 63, so a stored 63 reads
// "-1" for pan but "0" for pitch. The pan slider takes the value directly, while the pitch slider
// is inverted: 127 - 63 = 64.
TEST(CPanelConventionTest, DrumPanAndPitchDisplays)
{
    struct Case {
        int32_t value;
        const char* pan;
        const char* pitch;
        int pitchPosition;
    };
    const Case cases[] = {{0, "-64", "-63", 127}, {63, "-1", "0", 64}, {64, "0", "1", 63}, {127, "63", "64", 0}};
    CPanel p;
    p.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        p.doc.m_drum[4] = {36, c.value, c.value, kUnset, kUnset, kUnset};
        // The slot was written straight into the document, so the click is what brings the new
        // values onto the panel.
        p.Click(SlotButtonId(4));
        EXPECT_EQ(p.Text(IDC_ED_DRUM_PAN), c.pan);
        EXPECT_EQ(p.Text(IDC_ED_DRUM_PITCH), c.pitch);
        EXPECT_EQ(p.Position(IDC_SLD_DRUM_PAN), c.value);
        EXPECT_EQ(p.Position(IDC_SLD_DRUM_PITCH), c.pitchPosition);
    }
    // Selecting a slot only displays it; the device hears nothing until a value is changed or
    // restored.
    EXPECT_TRUE(p.Sent().empty());
}

}  // namespace
}  // namespace orv::test
