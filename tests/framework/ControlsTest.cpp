// SPDX-License-Identifier: GPL-3.0-or-later
// The window controls and the form view on real Qt widgets: which changes
// notify the form and which do not, the trackbar's downward position, the
// up-down's ask-then-report steps, the data exchange and the default button.

#include "CDropList.h"
#include "CEditBox.h"
#include "CFormView.h"
#include "CTrackBar.h"
#include "CUpDown.h"
#include "DialogUnits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace orv {
namespace {

// Builds one form from a dialog template and drives its controls by program calls and by simulated
// keys and mouse. What the controls report reaches CRecordingForm::OnNotify, which appends a
// snapshot to notes; the tests then check the codes, their order and count against the controls'
// own state. CControlsTest gives each test a fresh form, so a test of several steps clears notes
// between them where it counts again. Key input needs the form's window to be active, which the
// fixture waits for before the test body runs.
enum { kEdit = 10, kSpin = 11, kDisplay = 12, kSlider = 20, kHSlider = 21, kList = 30, kBox = 40, kDefault = 50,
       kOther = 51 };

const DlgTemplate& TestForm()
{
    // Each row holds kind, id, text, x, y, width and height, in dialog units rather than pixels.
    // The geometry checks below repeat some of these numbers (10 and 11 for the up-down, 20 and 40
    // for its entry, 200 by 150 for the form), so change them together. Being static, the template
    // outlives each form built from it.
    static const DlgTemplate form{nullptr, 200, 150, {
        {ControlKind::NumberEntry, kEdit, nullptr, 20, 10, 40, 12},
        {ControlKind::UpDown, kSpin, nullptr, 10, 10, 11, 12},
        {ControlKind::Display, kDisplay, nullptr, 70, 10, 20, 12},
        {ControlKind::VSlider, kSlider, nullptr, 10, 30, 16, 100},
        {ControlKind::HSlider, kHSlider, nullptr, 40, 30, 100, 14},
        {ControlKind::DropList, kList, nullptr, 40, 50, 60, 60},
        {ControlKind::CheckBox, kBox, "box", 40, 70, 40, 12},
        {ControlKind::DefPushButton, kDefault, "Default", 40, 90, 50, 14},
        {ControlKind::PushButton, kOther, "Other", 100, 90, 50, 14},
    }};
    return form;
}

// A form that keeps every notification and answers DeltaPos as told.
class CRecordingForm : public CFormView {
public:
    CRecordingForm() : CFormView(TestForm()) {}
    // Takes the values during the call, because a control may have moved on by the time a test
    // looks. The text stays empty for a source that is no line edit, as the cast gives null there.
    // The up-down is read for every notification, whichever control sent it, so the template must
    // contain kSpin.
    int OnNotify(const CNotification& n) override
    {
        Seen seen{n.id, n.code, n.nScrollCode, n.pSource, n.updown.iPos, n.updown.iDelta, QString()};
        if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(n.id))) seen.text = edit->text();
        seen.spinPos = Item<CUpDown>(kSpin)->Pos();
        notes.push_back(seen);
        // Only DeltaPos gets the test's answer: 0 lets the step happen, anything else cancels it.
        return n.code == Notify::DeltaPos ? deltaAnswer : 0;
    }
    struct Seen {
        int id;
        Notify code;
        int scroll;
        QWidget* source;
        int iPos, iDelta;
        QString text;  // an edit's text when it notified
        // The up-down's position at that moment, which tells a question asked before a step from a
        // report made after it.
        int spinPos = 0;
    };
    std::vector<Seen> notes;
    int deltaAnswer = 0;
};

class CControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        QApplication::setActiveWindow(&form);
        // A failed assertion here keeps the test body from running, so no test sends keys to a
        // window without focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    CRecordingForm form;
    template <class T> T* W(int id) { return form.Item<T>(id); }
};

TEST_F(CControlsTest, AnEditWrittenByTheProgramNotifiesOnceAtOnceEvenUnchanged)
{
    auto* edit = W<CEditBox>(kEdit);
    edit->SetText("12");
    // No event loop runs between SetText and this check, so the notification must come from within
    // the call.
    ASSERT_EQ(form.notes.size(), 1u);
    EXPECT_EQ(form.notes[0].code, Notify::Change);
    EXPECT_EQ(form.notes[0].text, "12");  // the handler already sees the new text
    edit->SetText("12");
    EXPECT_EQ(form.notes.size(), 2u);

    form.notes.clear();
    edit->setFocus();
    QTest::keyClicks(edit, "3x4");
    ASSERT_EQ(form.notes.size(), 2u);  // one per accepted keystroke; the letter is refused
    // The digits land behind the "12" already there: 3 gives "123", x changes nothing and raises
    // nothing, 4 gives "1234".
    EXPECT_EQ(form.notes[1].text, "1234");

    auto* display = W<CEditBox>(kDisplay);
    EXPECT_TRUE(display->isReadOnly());
    EXPECT_EQ(display->focusPolicy(), Qt::NoFocus);
}

TEST_F(CControlsTest, VerticalTrackbarPositionGrowsDownwards)
{
    auto* slider = W<CTrackBar>(kSlider);
    CSliderCtrl ctrl;
    ctrl.Attach(slider);
    ctrl.SetRange(0, 127);
    ctrl.SetPageSize(10);
    ctrl.SetPos(100);
    EXPECT_EQ(ctrl.GetPos(), 100);
    // The position is mirrored within the range: 0 + 127 - 100 = 27.
    EXPECT_EQ(slider->value(), 27);  // Qt counts from the bottom
    EXPECT_TRUE(form.notes.empty()) << "program changes raise no notification";

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    // Page up moves the thumb up, towards the minimum, by the page size: 100 - 10 = 90. The Down
    // key then adds one, giving 91, while Qt's own value falls to 36.
    EXPECT_EQ(ctrl.GetPos(), 90);
    QTest::keyClick(slider, Qt::Key_Down);
    EXPECT_EQ(ctrl.GetPos(), 91);
    ASSERT_EQ(form.notes.size(), 2u);
    EXPECT_EQ(form.notes[0].code, Notify::VScroll);
    EXPECT_EQ(form.notes[0].scroll, SB_PAGEUP);
    EXPECT_EQ(form.notes[0].source, slider);
    EXPECT_EQ(form.notes[1].scroll, SB_LINEDOWN);

    auto* horizontal = W<CTrackBar>(kHSlider);
    horizontal->setRange(0, 127);
    horizontal->setFocus();
    form.notes.clear();
    QTest::keyClick(horizontal, Qt::Key_Right);
    ASSERT_EQ(form.notes.size(), 1u);
    EXPECT_EQ(form.notes[0].code, Notify::HScroll);
    // A horizontal slider needs no mirroring, as both counts grow to the right.
    EXPECT_EQ(horizontal->Position(), 1);
}

// A file may hold any 32-bit value; the trackbar clamps it into its range
// (the sanitizer build turns any overflow on the way into a failure).
TEST_F(CControlsTest, TrackbarTakesEveryThirtyTwoBitPosition)
{
    struct Case {
        int minimum, maximum, position, expected;
    };
    // Clamping has to come before mirroring: in 0..127 a position of INT_MIN would make 127 -
    // INT_MIN overflow. In the full range nothing is clamped, and the order of the sum matters
    // instead: INT_MIN + INT_MAX is -1, and -1 - INT_MIN is INT_MAX, which fits, whereas INT_MAX -
    // INT_MIN does not.
    const Case cases[] = {
        {0, 127, INT_MIN, 0},         {0, 127, INT_MIN + 1, 0},     {0, 127, -1, 0},
        {0, 127, 128, 127},           {0, 127, INT_MAX, 127},       {0, 127, INT_MAX - 127, 127},
        {INT_MIN, INT_MAX, INT_MIN, INT_MIN}, {INT_MIN, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, 0, 0},     {-5, 5, INT_MIN, -5},
    };
    for (const int id : {kSlider, kHSlider}) {
        CSliderCtrl ctrl;
        ctrl.Attach(W<CTrackBar>(id));
        for (const Case& c : cases) {
            // The range goes first, since the position is clamped into whatever range is set at
            // that time, and the previous case's range is still there.
            ctrl.SetRange(c.minimum, c.maximum);
            ctrl.SetPos(c.position);
            EXPECT_EQ(ctrl.GetPos(), c.expected) << id << ": " << c.minimum << ".." << c.maximum << " at "
                                                 << c.position;
        }
    }
    EXPECT_TRUE(form.notes.empty());
}

TEST_F(CControlsTest, DraggingTheThumbNotifiesEachStepAndThePositionAtTheEnd)
{
    auto* slider = W<CTrackBar>(kSlider);
    slider->SetRangeQuiet(0, 127);
    // 127 puts the thumb at the bottom, which leaves it room to be dragged up. A notification from
    // either quiet call would fail the check of the scroll codes below.
    slider->SetPosQuiet(127);
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = Qt::Vertical;
    opt.upsideDown = true;  // as QSlider draws a vertical one: its minimum at the bottom
    opt.minimum = 0;
    opt.maximum = 127;
    opt.sliderPosition = opt.sliderValue = slider->value();
    // The press must hit the thumb itself, as a press on the groove is no drag. Its place depends
    // on the style, so the style is asked with the same values the slider has.
    const QRect thumb = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    QPoint at = thumb.center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
    for (int i = 0; i < 3; ++i) {
        at.ry() -= 10;
        // A move changes no button, hence NoButton, but the left one is still held down.
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
    // How many steps three moves of 10 pixels make depends on the slider's height, so only a
    // minimum is required: one track and the final position.
    ASSERT_GE(form.notes.size(), 2u);
    for (std::size_t i = 0; i + 1 < form.notes.size(); ++i) EXPECT_EQ(form.notes[i].scroll, SB_THUMBTRACK) << i;
    EXPECT_EQ(form.notes.back().scroll, SB_THUMBPOSITION);
    EXPECT_LT(slider->Position(), 127);
}

TEST_F(CControlsTest, UpDownAsksBeforeEachStepReportsAfterItAndWraps)
{
    auto* spin = W<CUpDown>(kSpin);
    EXPECT_EQ(spin->Buddy(), W<QLineEdit>(kEdit));
    // It sits at its entry's left; the two fill the rectangle that the
    // entry's and its own together cover, the entry keeping the rest.
    const CDialogUnits units(form.font());
    // QRect::right() is left + width - 1, so one more is the first pixel after the up-down.
    EXPECT_EQ(spin->geometry().right() + 1, W<QLineEdit>(kEdit)->geometry().left());
    EXPECT_EQ(spin->geometry().left(), units.X(10));
    EXPECT_EQ(spin->geometry().width(), units.X(11));
    // The right edge is the sum of two converted lengths, as X(60) could round differently.
    EXPECT_EQ(W<QLineEdit>(kEdit)->geometry().right() + 1, units.X(20) + units.X(40));
    spin->SetRange(1, 16);
    spin->SetPos(16);
    EXPECT_TRUE(form.notes.empty());

    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    ASSERT_EQ(form.notes.size(), 2u);
    EXPECT_EQ(form.notes[0].code, Notify::DeltaPos);
    EXPECT_EQ(form.notes[0].iPos, 16);
    EXPECT_EQ(form.notes[0].iDelta, 1);
    EXPECT_EQ(form.notes[0].spinPos, 16);  // asked before the step
    EXPECT_EQ(form.notes[1].code, Notify::VScroll);
    EXPECT_EQ(form.notes[1].source, spin);
    // One step up from 16 in the range 1..16 lands on 1; the click down below goes from 1 back to
    // 16.
    EXPECT_EQ(form.notes[1].spinPos, 1);  // reported after it, wrapped
    EXPECT_EQ(W<QLineEdit>(kEdit)->text(), QString()) << "never writes its entry";

    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(spin->Pos(), 16);

    // Arrow keys in the entry step it too; a non-zero answer cancels the step.
    form.notes.clear();
    form.deltaAnswer = 1;
    W<QLineEdit>(kEdit)->setFocus();
    QTest::keyClick(W<QLineEdit>(kEdit), Qt::Key_Down);
    // The question is the only note: a cancelled step is not reported, and the position stays.
    ASSERT_EQ(form.notes.size(), 1u);
    EXPECT_EQ(form.notes[0].iDelta, -1);
    EXPECT_EQ(spin->Pos(), 16);
}

TEST_F(CControlsTest, DataExchangeOfChecksAndListIndexes)
{
    auto* list = W<QComboBox>(kList);
    CComboBox combo;
    combo.Attach(list);
    for (const char* t : {"a", "b", "c"}) combo.AddString(t);
    // A plain QComboBox makes the first item added to an empty box current, so this is behaviour
    // that AddString has to ensure.
    EXPECT_EQ(combo.GetCurSel(), -1) << "adding never selects";
    // With three items the valid indexes are 0 to 2; 7 returns -1 and leaves nothing selected.
    EXPECT_EQ(combo.SetCurSel(7), -1);
    EXPECT_EQ(list->currentIndex(), -1);

    struct Case {
        int index;
        int shown;
    };
    // Index 3 is one past the last item, so it shows no selection and reads back as -1, not as 3.
    for (const Case& c : {Case{1, 1}, Case{-1, -1}, Case{3, -1}, Case{2, 2}}) {
        int index = c.index;
        CDataExchange to(&form, false);
        DDX_CBIndex(&to, kList, index);
        EXPECT_EQ(list->currentIndex(), c.shown) << c.index;
        // 99 is no index of this list, so an exchange that wrote nothing would show.
        int back = 99;
        CDataExchange from(&form, true);
        DDX_CBIndex(&from, kList, back);
        EXPECT_EQ(back, c.shown) << c.index;
    }

    struct Check {
        int value;
        bool checked;
        int after;
    };
    auto* box = W<QAbstractButton>(kBox);
    // Only 1 checks the box. Other values uncheck it and are themselves rewritten to 0, as 5 and
    // -1 show, so the call may change the variable even when sending towards the control.
    for (const Check& c : {Check{1, true, 1}, Check{0, false, 0}, Check{5, false, 0}, Check{-1, false, 0},
                           Check{1, true, 1}}) {
        int value = c.value;
        CDataExchange to(&form, false);
        DDX_Check(&to, kBox, value);
        EXPECT_EQ(box->isChecked(), c.checked) << c.value;
        EXPECT_EQ(value, c.after) << c.value;
    }
    EXPECT_TRUE(form.notes.empty()) << "exchange towards the controls notifies nothing";
}

TEST_F(CControlsTest, EnterPressesTheDefaultButtonUnlessAnotherPushButtonHasTheFocus)
{
    struct Case {
        int focus;
        int clicked;
    };
    for (const Case& c : {Case{kEdit, kDefault}, Case{kSlider, kDefault}, Case{kBox, kDefault},
                          Case{kList, kDefault}, Case{kOther, kOther}, Case{kDefault, kDefault}}) {
        form.notes.clear();
        form.GetDlgItem(c.focus)->setFocus();
        QTest::keyClick(form.GetDlgItem(c.focus), Qt::Key_Return);
        std::vector<int> clicked;
        for (const auto& n : form.notes)
            if (n.code == Notify::Clicked) clicked.push_back(n.id);
        // Comparing the whole list also proves a single click, and that the default button is not
        // pressed along with the focused one.
        EXPECT_EQ(clicked, std::vector<int>{c.clicked}) << "focus on " << c.focus;
    }
}

// DropDown before the list opens; a pick is SelChange, and CloseUp comes
// after it, from the event loop; a list closed without a pick is CloseUp
// alone. While it is open the list says so.
TEST_F(CControlsTest, AListNotifiesItsOpeningItsPickAndThenItsClosing)
{
    auto* list = W<CDropList>(kList);
    for (const char* item : {"one", "two", "three"}) list->addItem(QString::fromLatin1(item));
    list->setCurrentIndex(0);
    const auto codes = [this] {
        std::vector<Notify> out;
        for (const auto& n : form.notes)
            if (n.id == kList) out.push_back(n.code);
        return out;
    };
    struct Case {
        const char* how;
        bool pick;
        std::vector<Notify> expected;
        // The selection expected at the end. Escape expects 2 because the pick before it left row
        // 2 selected, so the order of the cases matters.
        int index;
    } const cases[] = {
        {"a pick with the mouse", true, {Notify::DropDown, Notify::SelChange, Notify::CloseUp}, 2},
        {"Escape", false, {Notify::DropDown, Notify::CloseUp}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        form.notes.clear();
        list->showPopup();
        QAbstractItemView* popup = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        EXPECT_TRUE(list->IsDroppedDown());
        if (c.pick) {
            const QRect row = popup->visualRect(popup->model()->index(2, 0));
            // Hovering makes the row current in the popup, and the click then picks the current
            // row.
            QTest::mouseMove(popup->viewport(), row.center());
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        } else {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        // CloseUp arrives only while events are processed, so this waits for the count; the order
        // is checked afterwards.
        ASSERT_TRUE(QTest::qWaitFor([&] { return codes().size() == c.expected.size(); }, 2000));
        EXPECT_EQ(codes(), c.expected);
        EXPECT_FALSE(list->IsDroppedDown());
        EXPECT_EQ(list->currentIndex(), c.index);
    }
}

// The closed box shows what fits, cut in the middle unless told otherwise,
// and the tooltip holds the whole text only when it is cut.
TEST_F(CControlsTest, AListShowsWhatFitsAndTellsTheRestInItsTooltip)
{
    auto* list = W<CDropList>(kList);
    const QString whole = QStringLiteral("the-beginning-of-a-long-entry-and-a-middle-and-the-end");
    list->addItem(QStringLiteral("short"));
    list->addItem(whole);
    list->setCurrentIndex(0);
    EXPECT_EQ(list->ShownText(), "short");
    EXPECT_EQ(list->toolTip(), QString());

    list->setCurrentIndex(1);
    QString shown = list->ShownText();
    EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), list->TextWidth());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("the-"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("end"))) << shown.toStdString();
    EXPECT_EQ(list->toolTip(), whole);

    list->SetElider([](const QString&, const QFontMetrics&, int) { return QStringLiteral("cut"); });
    EXPECT_EQ(list->ShownText(), "cut");
    // The tooltip depends on the shown text differing from the whole, not on who cut it.
    EXPECT_EQ(list->toolTip(), whole);
    // A wider box that holds the whole text shows it, with no tooltip.
    list->resize(list->fontMetrics().horizontalAdvance(whole) + 200, list->height());
    // The elider set above would return "cut", so it is not used for text that fits.
    EXPECT_EQ(list->ShownText(), whole);
    EXPECT_EQ(list->toolTip(), QString());
}

TEST(CDialogUnitsTest, UnitsFollowTheFont)
{
    const CDialogUnits units(PanelFont());
    EXPECT_EQ(PanelFont().pointSize(), 8);
    EXPECT_GT(units.BaseX(), 0);
    EXPECT_GT(units.BaseY(), 0);
    EXPECT_EQ(units.X(4), units.BaseX());
    EXPECT_EQ(units.Y(8), units.BaseY());
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: 40 / 4 = 10 and 16 / 8 = 2.
    EXPECT_EQ(units.Rect(4, 8, 40, 16), QRect(units.BaseX(), units.BaseY(), 10 * units.BaseX(), 2 * units.BaseY()));
    CRecordingForm form;
    EXPECT_EQ(form.FormSize(), QSize(units.X(200), units.Y(150)));
}

}  // namespace
}  // namespace orv
