// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the programmer panel, driven as a user drives it: what
// it stores, shows, sends, refuses and marks modified.

#include "PanelHarness.h"

#include <QComboBox>

#include <cstdlib>
#include <functional>

namespace orv::test {
namespace {

using Strings = std::vector<std::string>;

// Drives the panel by simulated keys, clicks and choices, then compares the document's fields, the
// view's copies of them, the texts and positions shown, the message boxes and the MIDI bytes sent.
// The fixture's tests begin with a started panel, reached through P(), Doc() and View(); the two
// plain tests build their own CPanel, for special devices or a fresh start per case. Forget() and
// SetModifiedFlag(false) come before a step whose effects are to be judged alone. Expected bytes
// are written as hexadecimal text, one string per message.
const char* const kChannelRange = "Number must be between 1-16";
const char* const kProgramRange = "Number must be between 0-127";
const char* const kSelectDrumFirst = "Please select a drum (1-20) above before entering data";
const char* const kSelectDrumAndNote = "Please select a drum (1-20) and note # above";
const char* const kDrumNoteRange = "Note number above must be between 27-87";

// Starts the panel after the base class has set itself up, so a test body can act on it at once.
class CHandlerTest : public CPanelTest {
protected:
    void SetUp() override
    {
        CPanelTest::SetUp();
        P().Start();
    }
};

TEST_F(CHandlerTest, ProgramEditSendsEveryKeystrokeAndRefusesBeyond127)
{
    P().Erase(IDC_EDIT_TEST_PATCH);
    P().Type(IDC_EDIT_TEST_PATCH, "100");
    // Each change of the text sends a program: the erased entry counts as 0, then come 1, 10 and
    // 100, which are 00, 01, 0A and 64 in hexadecimal.
    EXPECT_EQ(P().Sent(), (Strings{"C0 00", "C0 01", "C0 0A", "C0 64"}));
    EXPECT_EQ(Doc().m_nTestPatch, 100);
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_PATCH), 100);
    EXPECT_TRUE(P().Boxes().isEmpty());
    EXPECT_TRUE(Doc().IsModified());

    P().Forget();
    P().Type(IDC_EDIT_TEST_PATCH, "0");  // 1000: refused, the last program goes out again
    EXPECT_EQ(P().Boxes(), QStringList{kProgramRange});
    EXPECT_EQ(P().Sent(), (Strings{"C0 64"}));
    // The refused text stays in the entry for the user to correct, while the document, the view
    // and the up-down keep 100. Entry and stored value may therefore differ.
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_PATCH), "1000");
    EXPECT_EQ(Doc().m_nTestPatch, 100);
    EXPECT_EQ(View().m_nTestPatchVal, 100);
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_PATCH), 100);
    // The mask leaves just the icon bits, so the box's button flags do not affect the comparison.
    EXPECT_EQ(P().prompts.boxes.at(0).type & MB_ICONMASK, static_cast<unsigned>(MB_ICONEXCLAMATION));
}

TEST_F(CHandlerTest, ChannelEditRefusesOutside1To16AndSendsNothing)
{
    P().Erase(IDC_EDIT_TEST_CHANNEL);
    P().Type(IDC_EDIT_TEST_CHANNEL, "17");
    // Two boxes for three changes: the erased entry counts as 0 and is refused, "1" is accepted,
    // and "17" is refused.
    EXPECT_EQ(P().Boxes(), (QStringList{kChannelRange, kChannelRange}));
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_CHANNEL), "17");
    EXPECT_EQ(Doc().m_nTestChannel, 1);
    EXPECT_EQ(View().m_nTestChannelVal, 1);
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_CHANNEL), 1);
    EXPECT_TRUE(P().Sent().empty());
    EXPECT_TRUE(Doc().IsModified());

    // The next program change goes out on the newly accepted channel.
    P().Erase(IDC_EDIT_TEST_CHANNEL);
    P().Type(IDC_EDIT_TEST_CHANNEL, "3");
    EXPECT_EQ(Doc().m_nTestChannel, 3);
    EXPECT_TRUE(P().Sent().empty());
    P().ClickArrow(IDC_SPIN_TEST_PATCH, true);
    // Channel 3 gives the status byte C0 + 3 - 1 = C2, and the arrow steps the program from 0 to
    // 1.
    EXPECT_EQ(P().Sent(), (Strings{"C2 01"}));
}

// The note entry has no range check when it stores a number. The button's caption names the note
// with octave number / 12, so 48 is C4 and 60 is C5; 200 lies above the last MIDI note, 127, and
// gets no name.
TEST_F(CHandlerTest, NoteEditStoresAnyNumberAndNamesOnlyNotes)
{
    P().Erase(IDC_EDIT_TEST_NOTE);
    // An empty entry counts as 0, which is C0.
    EXPECT_EQ(P().Text(IDC_TEST_NOTE), "Test Note (C0)");
    P().Type(IDC_EDIT_TEST_NOTE, "200");
    EXPECT_EQ(Doc().m_nTestNote, 200);
    EXPECT_EQ(P().Text(IDC_TEST_NOTE), "Test Note");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "200");
    EXPECT_TRUE(P().Boxes().isEmpty());
    EXPECT_TRUE(P().Sent().empty());

    P().Erase(IDC_EDIT_TEST_NOTE);
    P().Type(IDC_EDIT_TEST_NOTE, "60");
    EXPECT_EQ(P().Text(IDC_TEST_NOTE), "Test Note (C5)");
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_NOTE), 60);
    P().Click(IDC_TEST_NOTE);
    // Note 60 is 3C: the device is opened for this one test, the note goes on at 7F and off after
    // the wait, and the device is closed again.
    EXPECT_EQ(P().out.Log(), (Strings{"open 0", "90 3C 7F", "wait 200", "80 3C 7F", "close"}));
}

TEST_F(CHandlerTest, ReverbTypeShowsFeedbackOnlyForTheDelays)
{
    struct Step {
        int type;
        bool shown;
    };
    // The order alternates between types that hide the feedback and the two that show it, so both
    // directions of the switch are exercised.
    for (const Step& s : {Step{5, false}, Step{6, true}, Step{0, false}, Step{7, true}, Step{5, false}}) {
        SCOPED_TRACE(s.type);
        P().Forget();
        P().Choose(IDC_REVERB_TYPE, s.type);
        EXPECT_EQ(Doc().m_nReverbType, s.type);
        // The type goes out as controller 80 on channel 1, followed by level, time and feedback.
        // The new document has no values for these three, and they are sent as 0; feedback is sent
        // even when its slider is hidden.
        EXPECT_EQ(P().Sent(), (Strings{Bytes({0xB0, 80, s.type}), Effect(0x33, 0), Effect(0x34, 0), Effect(0x35, 0)}));
        EXPECT_EQ(P().Shown(IDC_SLD_REVERB_FEEDBACK), s.shown);
        EXPECT_EQ(P().Shown(IDC_ED_REVERB_FEEDBACK), s.shown);
    }
    EXPECT_EQ(P().W<QComboBox>(IDC_REVERB_TYPE)->currentText(), "Plate");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(CHandlerTest, ChorusTypeSendsItsParametersAndNeverChangesVisibility)
{
    // One stored value among unset ones tells them apart in the expected bytes: the level is sent
    // as 90, the others as 0.
    Doc().m_nChorusLevel = 90;
    // The first pass relies on a new panel showing the reverb feedback; the second hides it with
    // reverb type 5. The chorus choice must leave either state alone.
    for (bool feedbackShown : {true, false}) {
        if (!feedbackShown) P().Choose(IDC_REVERB_TYPE, 5);
        for (int type : {4, 7}) {
            P().Forget();
            P().Choose(IDC_CHORUS_TYPE, type);
            EXPECT_EQ(Doc().m_nChorusType, type);
            // Controller 81 carries the type, then level, depth, rate and delay follow in that
            // order. The chorus feedback, parameter 3B, is not among them, and stays unset in the
            // document.
            EXPECT_EQ(P().Sent(), (Strings{Bytes({0xB0, 81, type}), Effect(0x3A, 90), Effect(0x3E, 0),
                                           Effect(0x3D, 0), Effect(0x3C, 0)}));
            EXPECT_EQ(P().Shown(IDC_SLD_REVERB_FEEDBACK), feedbackShown);
            EXPECT_EQ(P().Shown(IDC_ED_REVERB_FEEDBACK), feedbackShown);
        }
    }
    EXPECT_EQ(Doc().m_nChorusFeedback, kUnset);
}

TEST_F(CHandlerTest, EffectSlidersStoreShowAndSendFromBottomToTop)
{
    // The trailing underscore keeps the struct from hiding the function Effect, which builds the
    // expected messages inside this test.
    struct Effect_ {
        int slider, display, param;
        // Pointers to members let one loop check the matching field of the document and of the
        // view for each slider.
        int32_t COrvaneProgDoc::*field;
        int32_t COrvaneProgView::*panel;
    };
    const Effect_ effects[] = {
        {IDC_SLD_REVERB_LEVEL, IDC_ED_REVERB_LEVEL, 0x33, &COrvaneProgDoc::m_nReverbLevel,
         &COrvaneProgView::m_nReverbLevelVal},
        {IDC_SLD_REVERB_TIME, IDC_ED_REVERB_TIME, 0x34, &COrvaneProgDoc::m_nReverbTime,
         &COrvaneProgView::m_nReverbTimeVal},
        {IDC_SLD_REVERB_FEEDBACK, IDC_ED_REVERB_FEEDBACK, 0x35, &COrvaneProgDoc::m_nReverbFeedback,
         &COrvaneProgView::m_nReverbFeedbackVal},
        {IDC_SLD_CHORUS_LEVEL, IDC_ED_CHORUS_LEVEL, 0x3A, &COrvaneProgDoc::m_nChorusLevel,
         &COrvaneProgView::m_nChorusLevelVal},
        {IDC_SLD_CHORUS_DEPTH, IDC_ED_CHORUS_DEPTH, 0x3E, &COrvaneProgDoc::m_nChorusDepth,
         &COrvaneProgView::m_nChorusDepthVal},
        {IDC_SLD_CHORUS_RATE, IDC_ED_CHORUS_RATE, 0x3D, &COrvaneProgDoc::m_nChorusRate,
         &COrvaneProgView::m_nChorusRateVal},
        {IDC_SLD_CHORUS_DELAY, IDC_ED_CHORUS_DELAY, 0x3C, &COrvaneProgDoc::m_nChorusDelay,
         &COrvaneProgView::m_nChorusDelayVal},
        {IDC_SLD_CHORUS_FEEDBACK, IDC_ED_CHORUS_FEEDBACK, 0x3B, &COrvaneProgDoc::m_nChorusFeedback,
         &COrvaneProgView::m_nChorusFeedbackVal},
    };
    for (const Effect_& e : effects) {
        SCOPED_TRACE(e.slider);
        P().Forget();
        P().Key(e.slider, Qt::Key_PageUp, 13);  // 10, 20, ..., 120, 127
        // The position counts from the top while the value counts from the bottom: value = 127 -
        // position, so position 0 is 127.
        EXPECT_EQ(P().Position(e.slider), 0);
        EXPECT_EQ(P().Text(e.display), "127");
        EXPECT_EQ(Doc().*e.field, 127);
        EXPECT_EQ(View().*e.panel, 127);
        const Strings sent = P().Sent();
        ASSERT_EQ(sent.size(), 13u);
        EXPECT_EQ(sent.front(), Effect(e.param, 10));
        EXPECT_EQ(sent.back(), Effect(e.param, 127));

        P().Forget();
        P().Key(e.slider, Qt::Key_PageDown, 13);
        // Twelve pages down from 127 leave 7, and the thirteenth stops at 0 instead of passing the
        // end.
        EXPECT_EQ(P().Position(e.slider), 127);
        EXPECT_EQ(P().Text(e.display), "0");
        EXPECT_EQ(Doc().*e.field, 0);
        ASSERT_FALSE(P().Sent().empty());
        EXPECT_EQ(P().Sent().back(), Effect(e.param, 0));
    }
    P().Forget();
    P().Key(IDC_SLD_REVERB_LEVEL, Qt::Key_PageUp);
    // One whole message spelled out, independent of the helper Effect. The value 10 is 0A, and the
    // byte before F7 is the checksum: 40 + 01 + 33 + 0A is 126 in decimal, and 128 - 126 = 2.
    EXPECT_EQ(P().Sent(), (Strings{"F0 41 10 42 12 40 01 33 0A 02 F7"}));
}

TEST_F(CHandlerTest, EveryChannelBoxSwitchesItsOwnChannel)
{
    for (int c = 1; c <= 16; ++c) {
        SCOPED_TRACE(c);
        P().Forget();
        P().Click(ChannelBoxId(c));
        EXPECT_FALSE(P().Checked(ChannelBoxId(c)));
        EXPECT_EQ(P().Sent(), (Strings{ChannelSwitch(c, false)}));
        EXPECT_EQ(Doc().m_bChannelOn[c - 1], 0);
        EXPECT_EQ(View().m_nChannelCheck[c - 1], 0);
        // The next channel must still be on, which shows that a click reaches one channel. Channel
        // 16 has no next one; the test keeps the index inside the array.
        if (c < 16) {
            EXPECT_EQ(Doc().m_bChannelOn[c], 1);
        }
    }
    P().Forget();
    // The loop has left all sixteen channels off, so this click switches channel 10 on again.
    P().Click(IDC_CHAN6 + 4);  // "drums"
    EXPECT_EQ(P().Text(IDC_CHAN6 + 4), "drums");
    // Channel 10 is block 0 in the address 40 10 02. Switched on, it receives on 09, its own
    // number less one; switched off below, the value is 10. Both checksums follow: 128 - 91 = 37
    // is 25, and 128 - 98 = 30 is 1E in hexadecimal.
    EXPECT_EQ(P().Sent(), (Strings{"F0 41 10 42 12 40 10 02 09 25 F7"}));
    EXPECT_EQ(Doc().m_bChannelOn[9], 1);
    P().Forget();
    P().Click(IDC_CHAN6 + 4);
    EXPECT_EQ(P().Sent(), (Strings{"F0 41 10 42 12 40 10 02 10 1E F7"}));
}

TEST_F(CHandlerTest, PortChoiceSendsNothingAndLaterSendsGoToThatDevice)
{
    P().Choose(IDC_PORT, 2);
    EXPECT_EQ(Doc().m_nPort, 2);
    // Choosing a port opens no device; the open comes with the next send, here the test note.
    EXPECT_TRUE(P().out.Log().empty());
    EXPECT_TRUE(Doc().IsModified());
    P().Click(IDC_TEST_NOTE);
    ASSERT_FALSE(P().out.Log().empty());
    EXPECT_EQ(P().out.Log().front(), "open 2");
}

// With device 1 unreadable, entry 1 is device 2.
TEST(CPanelPortChoiceTest, TheChosenEntrysDeviceBecomesThePort)
{
    CPanel p({"A", "B", "C"});
    // Set before Start, so that the port list is filled with "B" already failing and "C" takes its
    // place as entry 1.
    p.out.failName = {1};
    p.Start();
    p.Choose(IDC_PORT, 1);
    EXPECT_EQ(p.doc.m_nPort, 2);
    p.Click(IDC_TEST_NOTE);
    ASSERT_FALSE(p.out.Log().empty());
    EXPECT_EQ(p.out.Log().front(), "open 2");
}

TEST_F(CHandlerTest, UpDownClickWritesTheLandingValueAndWraps)
{
    struct Case {
        int spin, edit;
        const char* start;
        bool up;
        const char* shown;
    };
    // The order matters: the channel cases end on 16, which the program cases then send on, and
    // the last note and channel results are checked after the loop. Past either end the value
    // wraps, as from 127 to 0 or from channel 1 to 16.
    const Case cases[] = {
        {IDC_SPIN_TEST_NOTE, IDC_EDIT_TEST_NOTE, "48", true, "49"},
        {IDC_SPIN_TEST_NOTE, IDC_EDIT_TEST_NOTE, "48", false, "47"},
        {IDC_SPIN_TEST_NOTE, IDC_EDIT_TEST_NOTE, "127", true, "0"},
        {IDC_SPIN_TEST_NOTE, IDC_EDIT_TEST_NOTE, "0", false, "127"},
        {IDC_SPIN_TEST_CHANNEL, IDC_EDIT_TEST_CHANNEL, "16", true, "1"},
        {IDC_SPIN_TEST_CHANNEL, IDC_EDIT_TEST_CHANNEL, "1", false, "16"},
        {IDC_SPIN_TEST_PATCH, IDC_EDIT_TEST_PATCH, "127", true, "0"},
        {IDC_SPIN_TEST_PATCH, IDC_EDIT_TEST_PATCH, "0", false, "127"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spin) + " from " + c.start + (c.up ? " up" : " down"));
        P().Erase(c.edit);
        P().Type(c.edit, c.start);
        // Erasing and typing have already sent programs, raised a box for an empty channel and
        // marked the document. Clearing all this leaves the arrow click's own effects.
        P().Forget();
        Doc().SetModifiedFlag(false);
        P().ClickArrow(c.spin, c.up);
        EXPECT_EQ(P().Text(c.edit), c.shown);
        EXPECT_EQ(P().SpinPos(c.spin), QString(c.shown).toInt());
        EXPECT_TRUE(P().Boxes().isEmpty());
        EXPECT_TRUE(Doc().IsModified());
        if (c.spin == IDC_SPIN_TEST_PATCH) {
            // With channel 16 chosen by the earlier cases, the status byte is C0 + 16 - 1 = CF.
            EXPECT_EQ(P().Sent(), (Strings{Bytes({0xC0 + Doc().m_nTestChannel - 1, QString(c.shown).toInt()})}));
        } else {
            EXPECT_TRUE(P().Sent().empty());
        }
    }
    EXPECT_EQ(Doc().m_nTestNote, 127);
    EXPECT_EQ(Doc().m_nTestChannel, 16);
}

TEST_F(CHandlerTest, DrumNoteUpDownWithoutASlotIsRefusedButMarksModified)
{
    // No slot is chosen yet, so there is nowhere to store a note. The step is refused with a box
    // and the entry stays blank, yet the document is marked.
    P().ClickArrow(IDC_SPIN_DRUM_NOTE, true);
    EXPECT_EQ(P().Boxes(), QStringList{kSelectDrumFirst});
    EXPECT_EQ(P().Text(IDC_EDIT_DRUM_NOTE), QString());
    EXPECT_TRUE(Doc().IsModified());
    for (const DrumSlot& s : Doc().m_drum) EXPECT_EQ(s.nNote, kUnset);

    // With a slot: the arrows step the stored note.
    Doc().m_drum[0].nNote = 36;
    // The note was written straight into the document; the click on its slot brings it into the
    // entry and the up-down, from where the arrow steps it.
    P().Click(SlotButtonId(0));
    P().ClickArrow(IDC_SPIN_DRUM_NOTE, true);
    EXPECT_EQ(P().Text(IDC_EDIT_DRUM_NOTE), "37");
    EXPECT_EQ(P().SpinPos(IDC_SPIN_DRUM_NOTE), 37);
    EXPECT_EQ(Doc().m_drum[0].nNote, 37);
    Doc().m_drum[1].nNote = 87;
    P().Click(SlotButtonId(1));
    P().ClickArrow(IDC_SPIN_DRUM_NOTE, true);
    // The drum range is 27 to 87, so a step up from 87 wraps to 27.
    EXPECT_EQ(Doc().m_drum[1].nNote, 27);
}

TEST_F(CHandlerTest, SlotSelectionShowsTheSlotAndSendsNothing)
{
    // The values stand in the order note, pan, pitch, level, reverb, chorus, so slot 0 shows level
    // 30 below.
    Doc().m_drum[0] = {36, 10, 20, 30, 40, 50};
    Doc().m_drum[3] = {kUnset, 1, 2, 3, 4, 5};  // never got a note: the rest is not looked at
    Doc().m_drum[12] = {40, kUnset, 70, 80, kUnset, 5};
    P().Click(SlotButtonId(0));
    EXPECT_EQ(P().Text(IDC_EDIT_DRUM_NOTE), "36");
    EXPECT_EQ(P().Text(IDC_ED_DRUM_LEVEL), "30");

    P().Click(SlotButtonId(3));
    EXPECT_EQ(Doc().m_nCurSlot, 3);
    EXPECT_TRUE(P().Checked(SlotButtonId(3)));
    EXPECT_FALSE(P().Checked(SlotButtonId(0)));
    EXPECT_EQ(P().Text(IDC_EDIT_DRUM_NOTE), QString());
    for (int id : {IDC_ED_DRUM_PAN, IDC_ED_DRUM_PITCH, IDC_ED_DRUM_LEVEL, IDC_ED_DRUM_REVERB, IDC_ED_DRUM_CHORUS})
        EXPECT_EQ(P().Text(id), QString()) << id;
    // With nothing to show, the handles go to their rest positions: the middle, 64, for pan and
    // pitch, and the bottom, 127, for the others.
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_PAN), 64);
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_PITCH), 64);
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_LEVEL), 127);
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_REVERB), 127);
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_CHORUS), 127);

    P().Click(SlotButtonId(12));
    EXPECT_EQ(Doc().m_nCurSlot, 12);
    EXPECT_EQ(P().Text(IDC_EDIT_DRUM_NOTE), "40");
    EXPECT_EQ(P().SpinPos(IDC_SPIN_DRUM_NOTE), 40);
    // A slot with a note may still lack single values. Each missing one is blank with its handle
    // at rest, while its neighbours show theirs.
    EXPECT_EQ(P().Text(IDC_ED_DRUM_PAN), QString());
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_PAN), 64);
    // Pitch is shown around a centre of 63: 70 - 63 = 7, and the handle stands at 127 - 70 = 57.
    EXPECT_EQ(P().Text(IDC_ED_DRUM_PITCH), "7");
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_PITCH), 57);
    EXPECT_EQ(P().Text(IDC_ED_DRUM_LEVEL), "80");
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_LEVEL), 47);
    EXPECT_EQ(P().Text(IDC_ED_DRUM_REVERB), QString());
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_REVERB), 127);
    EXPECT_EQ(P().Text(IDC_ED_DRUM_CHORUS), "5");
    EXPECT_EQ(P().Position(IDC_SLD_DRUM_CHORUS), 122);

    EXPECT_TRUE(P().Sent().empty());
    EXPECT_FALSE(Doc().IsModified());
    // Showing the slot must not write the blanks back: the values behind the missing note are
    // kept.
    EXPECT_EQ(Doc().m_drum[3], (DrumSlot{kUnset, 1, 2, 3, 4, 5}));
}

TEST_F(CHandlerTest, DrumSlidersNeedASlotWithANote)
{
    // A copy to compare with after the refusals, which must leave all twenty slots as they were.
    const std::array<DrumSlot, 20> before = Doc().m_drum;
    // Two states lead to the same refusal: no slot chosen, and a chosen slot that has no note.
    for (bool withUnsetSlot : {false, true}) {
        SCOPED_TRACE(withUnsetSlot ? "slot without a note" : "no slot");
        if (withUnsetSlot) P().Click(SlotButtonId(2));
        P().Forget();
        Doc().SetModifiedFlag(false);
        P().Key(IDC_SLD_DRUM_LEVEL, Qt::Key_PageUp);
        EXPECT_EQ(P().Boxes(), QStringList{kSelectDrumAndNote});
        EXPECT_EQ(P().Text(IDC_ED_DRUM_LEVEL), QString());
        EXPECT_TRUE(Doc().IsModified());  // the vertical scroll marks it all the same

        P().Forget();
        Doc().SetModifiedFlag(false);
        const int pan = P().Position(IDC_SLD_DRUM_PAN);
        P().Key(IDC_SLD_DRUM_PAN, Qt::Key_Right);
        EXPECT_EQ(P().Boxes(), QStringList{kSelectDrumAndNote});
        EXPECT_EQ(P().Position(IDC_SLD_DRUM_PAN), pan + 1);  // stays where it was moved
        EXPECT_EQ(P().Text(IDC_ED_DRUM_PAN), QString());
        // Unlike the vertical sliders, a refused pan leaves the document unmarked.
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_TRUE(P().Sent().empty());
    }
    EXPECT_EQ(Doc().m_drum, before);

    // Accepted once the slot has a note.
    P().Type(IDC_EDIT_DRUM_NOTE, "36");
    EXPECT_EQ(Doc().m_drum[2].nNote, 36);
    P().Forget();
    P().Key(IDC_SLD_DRUM_LEVEL, Qt::Key_PageUp, 13);
    EXPECT_EQ(Doc().m_drum[2].nLevel, 127);
    EXPECT_EQ(P().Text(IDC_ED_DRUM_LEVEL), "127");
    const Strings sent = P().Sent();
    ASSERT_GE(sent.size(), 3u);
    // One drum value takes several messages, so the last three of the log are compared as one
    // group. The size check before it keeps the iterator inside the log.
    EXPECT_EQ(Strings(sent.end() - 3, sent.end()), DrumParam(0x1A, 36, 127));

    struct Case {
        int slider, display, param;
        int32_t DrumSlot::*field;
        Qt::Key key;
        int32_t value;
        const char* shown;
    };
    // Pan expects 66 because the refused key press has already moved the handle from 64 to 65; it
    // is shown as 66 - 64 = 2. Pitch starts at position 64, value 63, so one step up stores 64 and
    // shows 64 - 63 = 1.
    const Case cases[] = {
        {IDC_SLD_DRUM_PAN, IDC_ED_DRUM_PAN, 0x1C, &DrumSlot::nPan, Qt::Key_Right, 66, "2"},
        {IDC_SLD_DRUM_PITCH, IDC_ED_DRUM_PITCH, 0x18, &DrumSlot::nPitch, Qt::Key_Up, 64, "1"},
        {IDC_SLD_DRUM_REVERB, IDC_ED_DRUM_REVERB, 0x1D, &DrumSlot::nReverb, Qt::Key_Up, 1, "1"},
        {IDC_SLD_DRUM_CHORUS, IDC_ED_DRUM_CHORUS, 0x1E, &DrumSlot::nChorus, Qt::Key_PageUp, 10, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        P().Forget();
        Doc().SetModifiedFlag(false);
        P().Key(c.slider, c.key);
        EXPECT_EQ(Doc().m_drum[2].*c.field, c.value);
        EXPECT_EQ(P().Text(c.display), c.shown);
        EXPECT_EQ(P().Sent(), DrumParam(c.param, 36, c.value));
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_TRUE(P().Boxes().isEmpty());
    }
}

TEST_F(CHandlerTest, TestDrumChecksTheNoteAndPlaysIt)
{
    P().Click(IDC_TEST_DRUM);
    EXPECT_EQ(P().Boxes(), QStringList{kSelectDrumAndNote});

    P().Click(SlotButtonId(6));
    struct Case {
        const char* note;
        const char* box;  // null: played
    };
    // Both ends of the range are tried from inside and outside: 26 and 27, 87 and 88.
    for (const Case& c : {Case{"5", kDrumNoteRange}, Case{"26", kDrumNoteRange}, Case{"27", nullptr},
                          Case{"87", nullptr}, Case{"88", kDrumNoteRange}}) {
        SCOPED_TRACE(c.note);
        P().Erase(IDC_EDIT_DRUM_NOTE);
        P().Type(IDC_EDIT_DRUM_NOTE, c.note);
        // The slot stores the number even outside the drum range; the range is checked when the
        // drum is to be played.
        EXPECT_EQ(Doc().m_drum[6].nNote, QString(c.note).toInt());
        P().Forget();
        P().Click(IDC_TEST_DRUM);
        if (c.box) {
            EXPECT_EQ(P().Boxes(), QStringList{c.box});
            EXPECT_TRUE(P().out.Log().empty());
        } else {
            const int n = QString(c.note).toInt();
            EXPECT_TRUE(P().Boxes().isEmpty());
            // The drum plays on channel 10, hence 99 and 89, whatever the test channel is. Note 27
            // goes out as 99 1B 7F.
            EXPECT_EQ(P().out.Log(), (Strings{"open 0", Bytes({0x99, n, 0x7F}), "wait 100", Bytes({0x89, n, 0x7F}),
                                              "close"}));
        }
    }
    EXPECT_FALSE(Doc().IsModified());
}

TEST(CPanelModifiedTest, OnlyTheUsersChangesMarkTheDocumentAndOnlyWhenReady)
{
    using Action = std::function<void(CPanel&)>;
    const Action none = [](CPanel&) {};
    // Gives slot 0 a note, so that the action that follows is accepted and not refused for want of
    // one.
    const Action slotWithNote = [](CPanel& p) {
        p.Click(SlotButtonId(0));
        p.Type(IDC_EDIT_DRUM_NOTE, "36");
    };
    struct Case {
        const char* name;
        Action setup;
        Action act;
        bool marks;
    };
    // Being refused does not decide the mark: a refused channel or pitch marks the document, a
    // refused pan does not. A typed drum note does not mark it either, though it is stored. The
    // refused channel is 17, the "7" landing behind the "1" already there.
    const Case cases[] = {
        {"port", none, [](CPanel& p) { p.Choose(IDC_PORT, 1); }, true},
        {"note typed", none, [](CPanel& p) { p.Type(IDC_EDIT_TEST_NOTE, "5"); }, true},
        {"channel typed", none, [](CPanel& p) { p.Type(IDC_EDIT_TEST_CHANNEL, "2"); }, true},
        {"channel refused", none, [](CPanel& p) { p.Type(IDC_EDIT_TEST_CHANNEL, "7"); }, true},
        {"program typed", none, [](CPanel& p) { p.Type(IDC_EDIT_TEST_PATCH, "5"); }, true},
        {"reverb type", none, [](CPanel& p) { p.Choose(IDC_REVERB_TYPE, 2); }, true},
        {"chorus type", none, [](CPanel& p) { p.Choose(IDC_CHORUS_TYPE, 2); }, true},
        {"effect slider", none, [](CPanel& p) { p.Key(IDC_SLD_CHORUS_RATE, Qt::Key_Up); }, true},
        {"channel box", none, [](CPanel& p) { p.Click(IDC_CHAN16); }, true},
        {"up-down", none, [](CPanel& p) { p.ClickArrow(IDC_SPIN_TEST_NOTE, false); }, true},
        {"drum slider refused", none, [](CPanel& p) { p.Key(IDC_SLD_DRUM_PITCH, Qt::Key_Up); }, true},
        {"drum slider", slotWithNote, [](CPanel& p) { p.Key(IDC_SLD_DRUM_PITCH, Qt::Key_Up); }, true},
        {"pan slider", slotWithNote, [](CPanel& p) { p.Key(IDC_SLD_DRUM_PAN, Qt::Key_Left); }, true},
        {"pan slider refused", none, [](CPanel& p) { p.Key(IDC_SLD_DRUM_PAN, Qt::Key_Left); }, false},
        {"drum note typed", [](CPanel& p) { p.Click(SlotButtonId(0)); },
         [](CPanel& p) { p.Type(IDC_EDIT_DRUM_NOTE, "40"); }, false},
        {"slot selection", none, [](CPanel& p) { p.Click(SlotButtonId(5)); }, false},
        {"test note", none, [](CPanel& p) { p.Click(IDC_TEST_NOTE); }, false},
        {"test drum", slotWithNote, [](CPanel& p) { p.Click(IDC_TEST_DRUM); }, false},
        {"all effects max", none, [](CPanel& p) { p.Click(IDC_ALL_EFFECTS_MAX); }, false},
        {"all effects off", none, [](CPanel& p) { p.Click(IDC_ALL_EFFECTS_OFF); }, false},
    };
    for (const Case& c : cases) {
        for (bool ready : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ready ? ", ready" : ", initialising"));
            // A new panel for each combination, so no slot, text or flag is carried over from the
            // last one.
            CPanel p;
            p.Start();
            c.setup(p);
            // The setup runs on a ready panel and may mark the document itself. The flag is
            // cleared after it, and the ready state is set last, just before the action under
            // test.
            p.doc.SetModifiedFlag(false);
            p.view->m_bReady = ready ? 1 : 0;
            c.act(p);
            EXPECT_EQ(p.doc.IsModified(), ready && c.marks);
        }
    }
}

TEST_F(CHandlerTest, TabVisitsTheControlsInTheFormsOrder)
{
    // The up-downs and the sliders' number displays are not listed, so Tab must pass them by. The
    // list comes to 17 + 20 + 7 + 16 = 60 stops, and the port once more at the end.
    std::vector<int> expected = {IDC_PORT,
                                 IDC_REVERB_TYPE,
                                 IDC_SLD_REVERB_LEVEL,
                                 IDC_SLD_REVERB_TIME,
                                 IDC_SLD_REVERB_FEEDBACK,
                                 IDC_CHORUS_TYPE,
                                 IDC_SLD_CHORUS_LEVEL,
                                 IDC_SLD_CHORUS_DEPTH,
                                 IDC_SLD_CHORUS_RATE,
                                 IDC_SLD_CHORUS_DELAY,
                                 IDC_SLD_CHORUS_FEEDBACK,
                                 IDC_TEST_NOTE,
                                 IDC_EDIT_TEST_NOTE,
                                 IDC_EDIT_TEST_CHANNEL,
                                 IDC_EDIT_TEST_PATCH,
                                 IDC_ALL_EFFECTS_MAX,
                                 IDC_ALL_EFFECTS_OFF};
    for (int s = 0; s < 20; ++s) expected.push_back(SlotButtonId(s));
    for (int id : {IDC_EDIT_DRUM_NOTE, IDC_TEST_DRUM, IDC_SLD_DRUM_PAN, IDC_SLD_DRUM_PITCH, IDC_SLD_DRUM_LEVEL,
                   IDC_SLD_DRUM_REVERB, IDC_SLD_DRUM_CHORUS})
        expected.push_back(id);
    for (int c = 1; c <= 16; ++c) expected.push_back(ChannelBoxId(c));
    expected.push_back(IDC_PORT);  // and round again

    P().Focus(IDC_PORT);
    std::vector<int> visited = {P().FocusId()};
    // Starts at 1 because the port, where the focus is put, is already recorded. The stops are
    // collected and compared as a whole, so a failure shows the full order.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(P().FocusId());
    }
    EXPECT_EQ(visited, expected);
    EXPECT_TRUE(P().out.Log().empty());
}

TEST_F(CHandlerTest, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus)
{
    // The test note starts at 48, which is 30 in hexadecimal.
    const Strings testNote = {"open 0", "90 30 7F", "wait 200", "80 30 7F", "close"};
    // Slot buttons and channel boxes are among the starting points: although they can be clicked,
    // Enter on them still plays the test note.
    for (int from : std::initializer_list<int>{IDC_EDIT_TEST_CHANNEL, IDC_EDIT_DRUM_NOTE, IDC_SLD_REVERB_TIME, ChannelBoxId(3), IDC_PORT,
                     SlotButtonId(0), IDC_TEST_NOTE}) {
        SCOPED_TRACE(from);
        P().Forget();
        P().Key(from, Qt::Key_Return);
        EXPECT_EQ(P().out.Log(), testNote);
        EXPECT_TRUE(P().Boxes().isEmpty());
    }
    P().Forget();
    // This button takes Enter for itself. No slot has a note here, so it answers with its box and
    // the test note is not played.
    P().Key(IDC_TEST_DRUM, Qt::Key_Return);
    EXPECT_EQ(P().Boxes(), QStringList{kSelectDrumAndNote});
    EXPECT_TRUE(P().out.Log().empty());
}

TEST_F(CHandlerTest, SliderKeysStepByTenAndByOne)
{
    struct Step {
        Qt::Key key;
        int value;
    };
    // Run as one sequence from the bottom, each step building on the last: 0, 10, 11, 21, 20, 10,
    // 0. The final arrow down finds the slider at its end and stays at 0.
    for (const Step& s : {Step{Qt::Key_PageUp, 10}, Step{Qt::Key_Up, 11}, Step{Qt::Key_PageUp, 21},
                          Step{Qt::Key_Down, 20}, Step{Qt::Key_PageDown, 10}, Step{Qt::Key_PageDown, 0},
                          Step{Qt::Key_Down, 0}}) {
        P().Key(IDC_SLD_REVERB_TIME, s.key);
        EXPECT_EQ(127 - P().Position(IDC_SLD_REVERB_TIME), s.value);
        EXPECT_EQ(Doc().m_nReverbTime, s.value);
    }
    // The pan slider lies horizontally: a page is 10 either way, an arrow 1.
    Doc().m_drum[0] = {36, 64, kUnset, kUnset, kUnset, kUnset};
    P().Click(SlotButtonId(0));
    P().Key(IDC_SLD_DRUM_PAN, Qt::Key_PageUp);
    // The distance is checked and not the direction of the page, but the opposite key must lead
    // back to 64.
    EXPECT_EQ(std::abs(Doc().m_drum[0].nPan - 64), 10);
    P().Key(IDC_SLD_DRUM_PAN, Qt::Key_PageDown);
    EXPECT_EQ(Doc().m_drum[0].nPan, 64);
    P().Key(IDC_SLD_DRUM_PAN, Qt::Key_Right);
    EXPECT_EQ(Doc().m_drum[0].nPan, 65);
    P().Key(IDC_SLD_DRUM_PAN, Qt::Key_Left, 2);
    EXPECT_EQ(Doc().m_drum[0].nPan, 63);
    // 65 less two steps is 63, shown relative to the centre 64 as -1.
    EXPECT_EQ(P().Text(IDC_ED_DRUM_PAN), "-1");
}

TEST_F(CHandlerTest, ArrowKeysInAnEntryStepItsUpDown)
{
    // The arrow key acts on the up-down beside the entry: 48 becomes 49, and the button's caption
    // follows.
    P().Key(IDC_EDIT_TEST_NOTE, Qt::Key_Up);
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "49");
    EXPECT_EQ(P().Text(IDC_TEST_NOTE), "Test Note (C#4)");
    P().Key(IDC_EDIT_TEST_NOTE, Qt::Key_Down, 2);
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "47");
    EXPECT_EQ(P().SpinPos(IDC_SPIN_TEST_NOTE), 47);
    P().Key(IDC_EDIT_TEST_CHANNEL, Qt::Key_Down);
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_CHANNEL), "16");
    EXPECT_EQ(Doc().m_nTestChannel, 16);
    P().Key(IDC_EDIT_TEST_PATCH, Qt::Key_Up);
    // The channel entry has just wrapped from 1 to 16, so the program goes out as CF. It is the
    // one message of the whole test, as note and channel steps send nothing.
    EXPECT_EQ(P().Sent(), (Strings{"CF 01"}));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(CHandlerTest, SpaceTogglesAChannelBox)
{
    P().Key(IDC_CHAN5, Qt::Key_Space);
    EXPECT_FALSE(P().Checked(IDC_CHAN5));
    P().Key(IDC_CHAN5, Qt::Key_Space);
    EXPECT_TRUE(P().Checked(IDC_CHAN5));
    // Two presses send two messages, off before on.
    EXPECT_EQ(P().Sent(), (Strings{ChannelSwitch(5, false), ChannelSwitch(5, true)}));
}

TEST_F(CHandlerTest, NumberEntriesTakeOnlyDigitsFromTheKeyboard)
{
    P().Type(IDC_EDIT_TEST_NOTE, "a-+ .e");
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "48");
    P().Type(IDC_EDIT_TEST_PATCH, "x1y");
    // The "1" lands behind the "0" already there, and the text is kept as "01", read as 1. The
    // single message shows that the dropped letters did not run the handler.
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_PATCH), "01");
    EXPECT_EQ(P().Sent(), (Strings{"C0 01"}));
    EXPECT_TRUE(P().Boxes().isEmpty());
}

TEST_F(CHandlerTest, AProgramWrittenTextRunsItsHandlerEvenWhenUnchanged)
{
    // The entry already shows 0, yet writing the same text sends the program again. Code that sets
    // such a text must expect the handler's effects.
    View().m_edTestPatch.SetWindowText("0");
    EXPECT_EQ(P().Sent(), (Strings{"C0 00"}));
    View().m_edTestChannel.SetWindowText("1");
    View().m_edTestChannel.SetWindowText("99");
    // One box for two writes: the unchanged "1" is accepted quietly and 99 is refused.
    EXPECT_EQ(P().Boxes(), QStringList{kChannelRange});
    EXPECT_EQ(Doc().m_nTestChannel, 1);
}

TEST_F(CHandlerTest, ProgramSetPositionsSelectionsAndChecksRunNothing)
{
    View().m_sldReverbLevel.SetPos(10);
    View().m_sldDrumPan.SetPos(3);
    View().m_sldReverbTime.SetRange(0, 50);
    View().m_cbPort.SetCurSel(2);
    View().m_spinTestNote.SetPos(70);
    // Qt emits its change signals for setCurrentIndex and setChecked even when code calls them.
    // The panel's handlers must therefore not run on these signals alone, or this test would find
    // sends and stored values.
    P().W<QComboBox>(IDC_REVERB_TYPE)->setCurrentIndex(3);
    P().W<QAbstractButton>(ChannelBoxId(2))->setChecked(false);
    P().W<QAbstractButton>(SlotButtonId(4))->setChecked(true);
    // Changes the view's copy and then lets the view refresh its controls. The document's own
    // value for channel 4 must stay 1.
    View().m_nChannelCheck[3] = 0;
    View().UpdateData(false);

    EXPECT_TRUE(P().out.Log().empty());
    EXPECT_TRUE(P().Boxes().isEmpty());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().m_nReverbLevel, kUnset);
    EXPECT_EQ(Doc().m_nPort, 0);
    EXPECT_EQ(Doc().m_nReverbType, kUnset);
    EXPECT_EQ(Doc().m_bChannelOn[1], 1);
    EXPECT_EQ(Doc().m_bChannelOn[3], 1);
    EXPECT_EQ(Doc().m_nCurSlot, kUnset);
    EXPECT_EQ(P().Text(IDC_ED_REVERB_LEVEL), QString());
    // The up-down was set to 70 by code, and the entry still shows 48. A user's arrow click, in
    // contrast, writes the new number into it.
    EXPECT_EQ(P().Text(IDC_EDIT_TEST_NOTE), "48");
}

}  // namespace
}  // namespace orv::test
