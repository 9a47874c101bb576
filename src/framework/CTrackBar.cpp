// SPDX-License-Identifier: GPL-3.0-or-later
#include "CTrackBar.h"

namespace orv {

CTrackBar::CTrackBar(int id, Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent), CControl(id)
{
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::NoTicks);
    connect(this, &QSlider::actionTriggered, this, [this](int action) { m_nLastAction = action; });
    connect(this, &QSlider::valueChanged, this, [this] {
        if (m_bQuiet) return;
        const bool vertical = QSlider::orientation() == Qt::Vertical;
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
    return static_cast<int>(qint64(minimum()) + maximum() - value());
}

void CTrackBar::SetPosQuiet(int position)
{
    const int clamped = qBound(minimum(), position, maximum());
    m_bQuiet = true;
    setValue(orientation() == Qt::Vertical ? static_cast<int>(qint64(minimum()) + maximum() - clamped) : clamped);
    m_bQuiet = false;
}

void CTrackBar::SetRangeQuiet(int minimum, int maximum)
{
    const int position = Position();
    m_bQuiet = true;
    setRange(minimum, maximum);
    m_bQuiet = false;
    SetPosQuiet(qBound(minimum, position, maximum));
}

namespace {
CTrackBar* Track(QWidget* w) { return qobject_cast<CTrackBar*>(w); }
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(minimum, maximum);
}

void CSliderCtrl::SetRangeMin(int minimum, bool)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(minimum, qMax(minimum, t->maximum()));
}

void CSliderCtrl::SetRangeMax(int maximum, bool)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetRangeQuiet(qMin(maximum, t->minimum()), maximum);
}

void CSliderCtrl::SetPos(int position)
{
    if (CTrackBar* t = Track(m_hWnd)) t->SetPosQuiet(position);
}

int CSliderCtrl::GetPos() const
{
    if (CTrackBar* t = Track(m_hWnd)) return t->Position();
    return 0;
}

void CSliderCtrl::SetPageSize(int size)
{
    if (CTrackBar* t = Track(m_hWnd)) t->setPageStep(size);
}

}  // namespace orv
