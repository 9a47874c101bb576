// SPDX-License-Identifier: GPL-3.0-or-later
// The panel for a keyboard and a screen-reader user: every tab stop shows
// that it has the focus, the number entries show four digits, and every
// control is announced by a name taken from its caption.

#include "PanelHarness.h"

#include <QAccessible>
#include <QImage>
#include <set>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orv::test {
namespace {

class CAccessTest : public CPanelTest {
protected:
    void SetUp() override
    {
        CPanelTest::SetUp();
        P().Start();
    }
    QImage Look(int id) { return P().W(id)->grab().toImage(); }
};

// Each tab stop looks different while it holds the keyboard focus; the
// default button too, whose default frame alone must not pass for focus.
// The focus travels by the Tab key, as a keyboard user moves it.
TEST_F(CAccessTest, EveryTabStopShowsTheKeyboardFocus)
{
    P().Focus(IDC_PORT);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    std::set<int> seen;
    for (int step = 0; step < 100; ++step) {
        QWidget* from = QApplication::focusWidget();
        const int fromId = P().FocusId();
        // The next tab stop, before and after the focus reaches it.
        QWidget* next = from->nextInFocusChain();
        while (next->focusPolicy() != Qt::StrongFocus || !next->isVisible() || !next->isEnabled())
            next = next->nextInFocusChain();
        const QImage without = next->grab().toImage();
        QTest::keyClick(from, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), next) << "from " << fromId;
        const int id = P().FocusId();
        if (!seen.insert(id).second) break;
        const QImage with = next->grab().toImage();
        ASSERT_EQ(with.size(), without.size());
        EXPECT_NE(with, without) << "no sign of focus on control " << id;
    }
    EXPECT_EQ(seen.size(), 17u + 20u + 7u + 16u) << "every tab stop visited";
}

// The entries give their digits the room of four: "1019" is not cut.
TEST_F(CAccessTest, NumberEntriesShowFourDigitsInFull)
{
    for (int id : {IDC_EDIT_TEST_NOTE, IDC_EDIT_TEST_CHANNEL, IDC_EDIT_TEST_PATCH, IDC_EDIT_DRUM_NOTE}) {
        SCOPED_TRACE(id);
        auto* edit = P().W<QLineEdit>(id);
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        // What QLineEdit paints its text into: the contents, less its
        // margins and the fixed 2-pixel gap on each side, and the cursor.
        const QMargins margins = edit->textMargins();
        const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
                         margins.left() - margins.right() - 2 * 2 - 1;
        for (const char* digits : {"1019", "8888", "0000"})
            EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(QString::fromLatin1(digits))) << digits;
        // Still beside its up-down, inside the form's arrangement.
        auto* updown = P().W<CUpDown>(id + 1);
        EXPECT_EQ(updown->Buddy(), edit);
        EXPECT_EQ(updown->geometry().right() + 1, edit->geometry().left());
        EXPECT_EQ(updown->geometry().top(), edit->geometry().top());
    }
}

QString AccessibleName(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

TEST_F(CAccessTest, EveryControlHasANameFromItsCaption)
{
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {
        {IDC_PORT, "MIDI port"},
        {IDC_REVERB_TYPE, "Reverb type"},
        {IDC_SLD_REVERB_LEVEL, "Reverb level"},
        {IDC_ED_REVERB_LEVEL, "Reverb level value"},
        {IDC_SLD_REVERB_TIME, "Reverb time"},
        {IDC_SLD_REVERB_FEEDBACK, "Reverb feedback"},
        {IDC_ED_REVERB_FEEDBACK, "Reverb feedback value"},
        {IDC_CHORUS_TYPE, "Chorus type"},
        {IDC_SLD_CHORUS_LEVEL, "Chorus level"},
        {IDC_SLD_CHORUS_DEPTH, "Chorus depth"},
        {IDC_SLD_CHORUS_RATE, "Chorus rate"},
        {IDC_SLD_CHORUS_DELAY, "Chorus delay"},
        {IDC_ED_CHORUS_DELAY, "Chorus delay value"},
        {IDC_SLD_CHORUS_FEEDBACK, "Chorus feedback"},
        {IDC_TEST_NOTE, "Test Note (C4)"},
        {IDC_EDIT_TEST_NOTE, "Test note number"},
        {IDC_SPIN_TEST_NOTE, "Test note number up-down"},
        {IDC_EDIT_TEST_CHANNEL, "Test channel"},
        {IDC_SPIN_TEST_CHANNEL, "Test channel up-down"},
        {IDC_EDIT_TEST_PATCH, "Test patch"},
        {IDC_SPIN_TEST_PATCH, "Test patch up-down"},
        {IDC_ALL_EFFECTS_MAX, "All Channels Effects Max"},
        {SlotButtonId(0), "Drum slot 1"},
        {SlotButtonId(19), "Drum slot 20"},
        {IDC_EDIT_DRUM_NOTE, "Drum note"},
        {IDC_SPIN_DRUM_NOTE, "Drum note up-down"},
        {IDC_TEST_DRUM, "Test This Drum"},
        {IDC_SLD_DRUM_PAN, "Drum pan"},
        {IDC_ED_DRUM_PAN, "Drum pan value"},
        {IDC_SLD_DRUM_PITCH, "Drum pitch"},
        {IDC_SLD_DRUM_LEVEL, "Drum level"},
        {IDC_SLD_DRUM_REVERB, "Drum reverb"},
        {IDC_SLD_DRUM_CHORUS, "Drum chorus"},
        {ChannelBoxId(1), "Channel 1 on"},
        {ChannelBoxId(10), "Channel 10 on"},
        {ChannelBoxId(16), "Channel 16 on"},
    };
    for (const Case& c : cases) {
        QWidget* w = P().W(c.id);
        // A list names itself by its value on Linux; its name stands beside it.
        if (qobject_cast<QComboBox*>(w))
            EXPECT_EQ(w->accessibleName().toStdString(), c.name) << c.id;
        else
            EXPECT_EQ(AccessibleName(w).toStdString(), c.name) << c.id;
    }
    // Each list is labelled by its caption.
    const std::pair<int, const char*> lists[] = {{IDC_PORT, "MIDI Port Orvane is connected to:"},
                                                 {IDC_REVERB_TYPE, "Reverb Type"},
                                                 {IDC_CHORUS_TYPE, "Chorus Type"}};
    for (const auto& [id, caption] : lists) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(P().W(id));
        ASSERT_NE(a, nullptr);
        QStringList labels;
        for (const auto& relation : a->relations(QAccessible::Label)) labels << relation.first->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{QString::fromUtf8(caption)}) << id;
    }

    // The arrows of an up-down are announced as such.
    auto* updown = P().W<CUpDown>(IDC_SPIN_TEST_PATCH);
    EXPECT_EQ(AccessibleName(updown->UpButton()), QStringLiteral("Test patch up"));
    EXPECT_EQ(AccessibleName(updown->DownButton()), QStringLiteral("Test patch down"));

    // No control of the form is left without a name.
    for (QWidget* w : P().view->findChildren<QWidget*>()) {
        if (!dynamic_cast<CControl*>(w) && !qobject_cast<QToolButton*>(w)) continue;
        EXPECT_FALSE(w->accessibleName().isEmpty() && AccessibleName(w).isEmpty()) << w->metaObject()->className();
    }
}

// A slot button is one choice of twenty: a radio button to a screen reader,
// checked while its slot is the one chosen, and pressed by its action.
TEST_F(CAccessTest, SlotButtonsAreAnnouncedAsOneChoiceOfTheGroup)
{
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(P().W(SlotButtonId(0)));
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(P().W(SlotButtonId(1)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->role(), QAccessible::RadioButton);
    EXPECT_TRUE(first->state().checkable);
    EXPECT_FALSE(first->state().checked);
    ASSERT_NE(first->actionInterface(), nullptr);
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(first->state().checked);
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(first->state().checked);
    EXPECT_TRUE(second->state().checked);
}

// A slider's value, to a screen reader, is the number its display shows,
// and a value set through it moves the slider as a user does.
TEST_F(CAccessTest, SlidersGiveTheNumberTheirDisplayShows)
{
    Doc().m_drum[0] = {36, 10, 20, 30, 40, 50};
    P().Click(SlotButtonId(0));
    const struct {
        int slider, display, lowest, highest, set;
    } cases[] = {{IDC_SLD_REVERB_LEVEL, IDC_ED_REVERB_LEVEL, 0, 127, 100},
                 {IDC_SLD_DRUM_PAN, IDC_ED_DRUM_PAN, -64, 63, -10},
                 {IDC_SLD_DRUM_PITCH, IDC_ED_DRUM_PITCH, -63, 64, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(P().W(c.slider));
        ASSERT_NE(a, nullptr);
        QAccessibleValueInterface* value = a->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), c.lowest);
        EXPECT_EQ(value->maximumValue().toInt(), c.highest);
        value->setCurrentValue(c.set);
        EXPECT_EQ(P().W<QLineEdit>(c.display)->text(), QString::number(c.set));
        EXPECT_EQ(value->currentValue().toInt(), c.set);
    }
}

// An up-down is a spin button to a screen reader: its value is its position,
// and a value set through it is stepped to as by the arrows, the entry
// beside it showing where the step lands.
TEST_F(CAccessTest, UpDownsAreSpinButtonsWithTheirPosition)
{
    Doc().m_drum[0] = {36, 10, 20, 30, 40, 50};
    P().Click(SlotButtonId(0));
    const struct {
        int updown, entry, lowest, highest, shown, set;
    } cases[] = {{IDC_SPIN_TEST_NOTE, IDC_EDIT_TEST_NOTE, 0, 127, 48, 60},
                 {IDC_SPIN_TEST_CHANNEL, IDC_EDIT_TEST_CHANNEL, 1, 16, 1, 10},
                 {IDC_SPIN_TEST_PATCH, IDC_EDIT_TEST_PATCH, 0, 127, 0, 5},
                 {IDC_SPIN_DRUM_NOTE, IDC_EDIT_DRUM_NOTE, 27, 87, 36, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updown);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(P().W(c.updown));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::SpinBox);
        EXPECT_FALSE(a->state().checkStateMixed);
        QAccessibleValueInterface* value = a->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), c.lowest);
        EXPECT_EQ(value->maximumValue().toInt(), c.highest);
        EXPECT_EQ(value->currentValue().toInt(), c.shown);
        EXPECT_EQ(a->text(QAccessible::Value), QString::number(c.shown));
        value->setCurrentValue(c.set);
        EXPECT_EQ(P().W<QLineEdit>(c.entry)->text(), QString::number(c.set));
        EXPECT_EQ(value->currentValue().toInt(), c.set);
        // A value beyond the range stops at its end.
        value->setCurrentValue(c.highest + 50);
        EXPECT_EQ(P().W<QLineEdit>(c.entry)->text(), QString::number(c.highest));
        // Its arrows stay buttons of their own.
        ASSERT_EQ(a->childCount(), 2);
        EXPECT_EQ(a->child(0)->role(), QAccessible::Button);
        EXPECT_EQ(a->child(1)->role(), QAccessible::Button);
    }
}

// A control whose display or entry is empty shows no number, and gives a
// screen reader none: no value, no value text, the value indeterminate;
// the start position of its handle is no value of the user's. Once a number
// shows, it is the one given.
TEST_F(CAccessTest, ABlankSliderOrUpDownGivesNoValue)
{
    // A new document has no effects set, and no slot is chosen yet.
    const struct {
        int control, display;
    } cases[] = {{IDC_SLD_REVERB_LEVEL, IDC_ED_REVERB_LEVEL}, {IDC_SLD_CHORUS_FEEDBACK, IDC_ED_CHORUS_FEEDBACK},
                 {IDC_SLD_DRUM_PAN, IDC_ED_DRUM_PAN},         {IDC_SLD_DRUM_PITCH, IDC_ED_DRUM_PITCH},
                 {IDC_SLD_DRUM_LEVEL, IDC_ED_DRUM_LEVEL},     {IDC_SPIN_DRUM_NOTE, IDC_EDIT_DRUM_NOTE}};
    auto check = [&](bool blank) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control);
            ASSERT_EQ(P().W<QLineEdit>(c.display)->text().isEmpty(), blank);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(P().W(c.control));
            ASSERT_NE(a, nullptr);
            ASSERT_NE(a->valueInterface(), nullptr);
            EXPECT_EQ(a->state().checkStateMixed, blank);
            EXPECT_EQ(a->valueInterface()->currentValue().isValid(), !blank);
            EXPECT_EQ(a->text(QAccessible::Value), P().W<QLineEdit>(c.display)->text());
            if (!blank && c.control != IDC_SPIN_DRUM_NOTE) {
                EXPECT_EQ(a->valueInterface()->currentValue().toString(), P().W<QLineEdit>(c.display)->text());
            }
        }
    };
    check(true);
    Doc().m_nReverbLevel = 0;
    Doc().m_nChorusFeedback = 3;
    Doc().m_drum[0] = {36, 64, 63, 0, 40, 50};
    P().Restore();
    P().Click(SlotButtonId(0));
    check(false);
    // A slot without a note blanks the drum's values again.
    P().Click(SlotButtonId(1));
    for (int id : {IDC_SLD_DRUM_PAN, IDC_SLD_DRUM_LEVEL, IDC_SPIN_DRUM_NOTE})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(P().W(id))->valueInterface()->currentValue().isValid()) << id;
}

}  // namespace
}  // namespace orv::test
