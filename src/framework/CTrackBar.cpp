// SPDX-License-Identifier: GPL-3.0-or-later
#include "CTrackBar.h"

#include "ControlAccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace orv {

namespace {

// A slider whose value, to a screen reader, is the number shown beside it.
class CTrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CTrackBarAccessible(CTrackBar* track) : QAccessibleWidget(track, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the value interface is a second base at another address, and the
        // caller gets a bare void pointer that it reads as that interface.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkStateMixed = Track()->IsBlank();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return Track()->IsBlank() ? QString() : QString::number(Track()->ShownValue());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return Track()->IsBlank() ? QVariant() : QVariant(Track()->ShownValue()); }
    // Goes through the user's path, so the panel hears of a value set by a screen reader.
    void setCurrentValue(const QVariant& value) override { Track()->SetShownValueByUser(value.toInt()); }
    QVariant maximumValue() const override { return Track()->ShownMaximum(); }
    QVariant minimumValue() const override { return Track()->ShownMinimum(); }
    QVariant minimumStepSize() const override { return Track()->singleStep(); }

private:
    // The cast holds because the constructor accepts nothing but a CTrackBar.
    CTrackBar* Track() const { return static_cast<CTrackBar*>(widget()); }
};

}  // namespace

CTrackBar::CTrackBar(int id, Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent), CControl(id)
{
    InstallControlAccessible<CTrackBar, CTrackBarAccessible>();
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::NoTicks);
    // Qt emits actionTriggered before it applies the new value, so the kind of step is already
    // known when valueChanged arrives.
    connect(this, &QSlider::actionTriggered, this, [this](int action) { m_nLastAction = action; });
    connect(this, &QSlider::valueChanged, this, [this] {
        // Set while SetPosQuiet and SetRangeQuiet write, so changes made by the program are not
        // reported as the user's.
        if (m_bQuiet) return;
        const bool vertical = QSlider::orientation() == Qt::Vertical;
        // A drag matches no case below and keeps this code.
        int code = SB_THUMBTRACK;
        switch (m_nLastAction) {
        // Vertically, a step up in Qt's value is a step up the screen.
        case SliderSingleStepAdd: code = vertical ? SB_LINEUP : SB_LINEDOWN; break;
        case SliderSingleStepSub: code = vertical ? SB_LINEDOWN : SB_LINEUP; break;
        case SliderPageStepAdd: code = vertical ? SB_PAGEUP : SB_PAGEDOWN; break;
        case SliderPageStepSub: code = vertical ? SB_PAGEDOWN : SB_PAGEUP; break;
        case SliderToMinimum: code = vertical ? SB_BOTTOM : SB_TOP; break;
        case SliderToMaximum: code = vertical ? SB_TOP : SB_BOTTOM; break;
        default: break;
        }
        // Forgotten once used, or a later change with no action of its own would be reported as
        // the same step again.
        m_nLastAction = 0;
        Notify(code);
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (!m_bQuiet) Notify(SB_THUMBPOSITION);
    });
}

void CTrackBar::Notify(int scrollCode)
{
    CNotification n;
    // The lookup before :: skips functions, so Notify here is the type holding the codes, not this
    // method.
    n.code = orientation() == Qt::Vertical ? Notify::VScroll : Notify::HScroll;
    n.nScrollCode = scrollCode;
    n.pSource = this;
    Send(n);
}

// The mirror of Qt's value, whose minimum is at the bottom. The arithmetic
// is done in 64 bits on a position clamped to the range, so that any stored
// value (a file holds any 32-bit number) maps into it.
int CTrackBar::Position() const
{
    if (orientation() != Qt::Vertical) return value();
    // With a range of 0 to 127, Qt's value 100 gives position 27.
    return static_cast<int>(qint64(minimum()) + maximum() - value());
}

void CTrackBar::SetPosQuiet(int position)
{
    const int clamped = qBound(minimum(), position, maximum());
    m_bQuiet = true;
    // The mirror is its own inverse, so the same sum turns a position back into Qt's value.
    // Vertically, with a range of 0 to 127, position 200 is clamped to 127 and becomes value 0,
    // the bottom.
    setValue(orientation() == Qt::Vertical ? static_cast<int>(qint64(minimum()) + maximum() - clamped) : clamped);
    m_bQuiet = false;
}

void CTrackBar::SetShownValue(bool inverted, int offset)
{
    m_bShown = true;
    m_bShownInverted = inverted;
    m_nShownOffset = offset;
}

int CTrackBar::ShownValue() const
{
    if (!m_bShown) return value();
    const int position = Position();
    // With a range of 0 to 127, inverted and offset 64, position 27 shows as 127 - 27 - 64 = 36.
    return (m_bShownInverted ? static_cast<int>(qint64(minimum()) + maximum() - position) : position) - m_nShownOffset;
}

// Inverting maps the range onto itself, so just the offset moves its ends: 0 to 127 with offset 64
// shows as -64 to 63.
int CTrackBar::ShownMinimum() const { return m_bShown ? minimum() - m_nShownOffset : minimum(); }

int CTrackBar::ShownMaximum() const { return m_bShown ? maximum() - m_nShownOffset : maximum(); }

// As a user's move of the handle: the panel is notified.
void CTrackBar::SetShownValueByUser(int shown)
{
    if (!m_bShown) {
        setValue(shown);
        return;
    }
    // Undoes ShownValue step by step: shown 36 plus offset 64 is 100, which inverted in 0 to 127
    // is position 27, and on a vertical trackbar value 100.
    const int value = qBound(minimum(), shown + m_nShownOffset, maximum());
    const int position = m_bShownInverted ? static_cast<int>(qint64(minimum()) + maximum() - value) : value;
    // m_bQuiet is not set here, so a changed value reaches the valueChanged handler and is
    // notified.
    setValue(orientation() == Qt::Vertical ? static_cast<int>(qint64(minimum()) + maximum() - position) : position);
}

void CTrackBar::SetValueDisplay(const QLineEdit* display)
{
    // The display is borrowed, not owned, and IsBlank reads it on each call, so it has to outlive
    // that use.
    m_pDisplay = display;
    // The display's text is written after the handle moves, or alone when
    // the value goes blank: the value is announced again each time.
    connect(display, &QLineEdit::textChanged, this, [this] {
        QAccessible::State changed;
        changed.checkStateMixed = true;
        QAccessibleStateChangeEvent state(this, changed);
        QAccessible::updateAccessibility(&state);
        QAccessibleValueChangeEvent value(this, IsBlank() ? QVariant() : QVariant(ShownValue()));
        QAccessible::updateAccessibility(&value);
    });
}

// Without a display the trackbar is never blank.
bool CTrackBar::IsBlank() const { return m_pDisplay && m_pDisplay->text().isEmpty(); }

void CTrackBar::SetRangeQuiet(int minimum, int maximum)
{
    // Read before the range changes, since the vertical mirror depends on both ends. Going from 0
    // to 127 down to 0 to 99, position 27 stays 27 while Qt's value moves from 100 to 72.
    const int position = Position();
    // setRange may clamp the value and emit valueChanged, which must stay silent.
    m_bQuiet = true;
    setRange(minimum, maximum);
    m_bQuiet = false;
    SetPosQuiet(qBound(minimum, position, maximum));
}

namespace {
// Gives null for no widget or one of another class; the handle's setters then do nothing.
CTrackBar* Track(QWidget* w) { return qobject_cast<CTrackBar*>(w); }
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(minimum, maximum);
}

void CSliderCtrl::SetRangeMin(int minimum, bool)
{
    // A minimum above the current maximum lifts the maximum with it: 200 on a range of 0 to 127
    // gives 200 to 200.
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(minimum, qMax(minimum, t->maximum()));
}

void CSliderCtrl::SetRangeMax(int maximum, bool)
{
    // The reverse case: a maximum below the current minimum pulls the minimum down to it.
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(qMin(maximum, t->minimum()), maximum);
}

void CSliderCtrl::SetShownValue(bool inverted, int offset)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetShownValue(inverted, offset);
}

void CSliderCtrl::SetPos(int position)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetPosQuiet(position);
}

int CSliderCtrl::GetPos() const
{
    if (CTrackBar* t = Track(m_hWnd)) return t->Position();
    // 0 can also be a real position, so it does not tell the caller that the trackbar is absent.
    return 0;
}

void CSliderCtrl::SetPageSize(int size)
{
    if (CTrackBar* t = Track(m_hWnd)) t->setPageStep(size);
}

}  // namespace orv
