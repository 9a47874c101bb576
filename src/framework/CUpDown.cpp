// SPDX-License-Identifier: GPL-3.0-or-later
#include "CUpDown.h"

#include "ControlAccessible.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The pair of arrows as one spin button, its arrows its children; a value
// set through it is stepped to, as the user's arrows step.
class CUpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CUpDownAccessible(CUpDown* updown) : QAccessibleWidget(updown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is a second base, so the pointer must be cast to it before it is
        // returned as void.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkStateMixed = UpDown()->IsBlank();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return UpDown()->IsBlank() ? QString() : QString::number(UpDown()->Pos());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return UpDown()->IsBlank() ? QVariant() : QVariant(UpDown()->Pos()); }
    void setCurrentValue(const QVariant& value) override
    {
        CUpDown* u = UpDown();
        // Clamped first so that Step does not wrap: in 0 to 100 at position 95, a value of 120
        // becomes target 100 and a step of 5. The ends are ordered here because SetRange accepts
        // them either way round.
        const int target = qBound(qMin(u->Minimum(), u->Maximum()), value.toInt(), qMax(u->Minimum(), u->Maximum()));
        if (target != u->Pos()) u->Step(target - u->Pos());
    }
    QVariant maximumValue() const override { return qMax(UpDown()->Minimum(), UpDown()->Maximum()); }
    QVariant minimumValue() const override { return qMin(UpDown()->Minimum(), UpDown()->Maximum()); }
    QVariant minimumStepSize() const override { return 1; }

private:
    CUpDown* UpDown() const { return static_cast<CUpDown*>(widget()); }
};

void AnnounceValue(CUpDown* updown)
{
    QAccessibleValueChangeEvent event(updown, updown->IsBlank() ? QVariant() : QVariant(updown->Pos()));
    QAccessible::updateAccessibility(&event);
}

}  // namespace

CUpDown::CUpDown(int id, QWidget* parent) : QWidget(parent), CControl(id)
{
    InstallControlAccessible<CUpDown, CUpDownAccessible>();
    // Neither the pair nor its arrows take the focus, so it stays in the entry, whose Up and Down
    // keys arrive through eventFilter.
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pUp = new QToolButton(this);
    m_pDown = new QToolButton(this);
    for (QToolButton* b : {m_pUp, m_pDown}) {
        b->setFocusPolicy(Qt::NoFocus);
        // An arrow held down emits clicked repeatedly, and each one is a full Step that the form
        // can refuse.
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDown::AttachBuddy(QLineEdit* buddy)
{
    m_pBuddy = buddy;
    // The pair fills the entry's rectangle widened to the left over the
    // up-down's own, so that the entry keeps room for four digits.
    const QRect entry = buddy->geometry();
    // An up-down without a width yet starts at the entry's left edge, as wide as the entry is
    // high.
    const QRect own = geometry().width() > 0 ? geometry() : QRect(entry.topLeft(), QSize(entry.height(), 0));
    const int left = qMin(entry.left(), own.left());
    // QRect's right() is the last pixel inside, hence the + 1. An entry at x 50, 40 wide, with an
    // up-down at x 34, 16 wide, gives left 34 and total 56; the entry then stays at 50 with its
    // 40.
    const int total = entry.right() + 1 - left;
    // At most half of the total, so a wide up-down cannot squeeze out the entry.
    const int width = qMin(own.width(), total / 2);
    setGeometry(left, entry.y(), width, entry.height());
    buddy->setGeometry(left + width, entry.y(), total - width, entry.height());
    // Lets eventFilter see the entry's keys before the entry does.
    buddy->installEventFilter(this);
    connect(buddy, &QLineEdit::textChanged, this, [this] {
        QAccessible::State changed;
        changed.checkStateMixed = true;
        QAccessibleStateChangeEvent state(this, changed);
        QAccessible::updateAccessibility(&state);
        AnnounceValue(this);
    });
}

bool CUpDown::IsBlank() const { return m_pBuddy && m_pBuddy->text().isEmpty(); }

void CUpDown::SetRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = maximum;
    // Moves the position into the new range without announcing it, unlike SetPos.
    m_nPos = qBound(qMin(m_nMin, m_nMax), m_nPos, qMax(m_nMin, m_nMax));
}

void CUpDown::SetPos(int position)
{
    const int before = m_nPos;
    m_nPos = qBound(qMin(m_nMin, m_nMax), position, qMax(m_nMin, m_nMax));
    // Just a real change is announced, so writing the same position again stays silent.
    if (m_nPos != before) AnnounceValue(this);
}

void CUpDown::Step(int delta)
{
    int target = m_nPos + delta;
    // An overshoot of any size lands on the opposite end: in 0 to 100, 95 + 10 gives 0, not 4, and
    // 0 - 1 gives 100.
    if (target > m_nMax) target = m_nMin;
    if (target < m_nMin) target = m_nMax;
    CNotification request;
    request.code = Notify::DeltaPos;
    // The form is given the old position and the raw delta, not the wrapped target.
    request.updown = {m_nPos, delta};
    // Refused: the position is unchanged, and neither the screen reader nor the scroll
    // notification hears of the step.
    if (Send(request) != 0) return;
    // The target was worked out before the form was asked, so it replaces a position set while the
    // form was answering.
    m_nPos = target;
    AnnounceValue(this);
    // Sent after the position is stored, so a form that reads it in its handler gets the new one.
    CNotification after;
    after.code = Notify::VScroll;
    after.nScrollCode = SB_THUMBPOSITION;
    after.pSource = this;
    Send(after);
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // While the up-down is disabled, the keys pass on to the entry as usual.
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Consumes the key, so the entry does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each arrow has half the height, and its icon half of that again: at 16 by 20 the icon is 8
    // by 5.
    const QSize half(width(), height() / 2);
    m_pUp->setIconSize(half / 2);
    m_pDown->setIconSize(half / 2);
}

void CUpDown::SetAccessibleNames(const QString& what)
{
    setAccessibleName(tr("%1 up-down").arg(what));
    m_pUp->setAccessibleName(tr("%1 up").arg(what));
    m_pDown->setAccessibleName(tr("%1 down").arg(what));
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    if (auto* u = qobject_cast<CUpDown*>(m_hWnd)) u->SetRange(lower, upper);
}

void CSpinButtonCtrl::SetPos(int position)
{
    if (auto* u = qobject_cast<CUpDown*>(m_hWnd)) u->SetPos(position);
}

int CSpinButtonCtrl::GetPos() const
{
    auto* u = qobject_cast<CUpDown*>(m_hWnd);
    // 0 stands for a handle without an up-down, though it may also be a real position.
    return u ? u->Pos() : 0;
}

}  // namespace orv
