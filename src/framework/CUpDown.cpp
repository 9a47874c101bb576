// SPDX-License-Identifier: GPL-3.0-or-later
#include "CUpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

CUpDown::CUpDown(int id, QWidget* parent) : QWidget(parent), CControl(id)
{
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pUp = new QToolButton(this);
    m_pDown = new QToolButton(this);
    for (QToolButton* b : {m_pUp, m_pDown}) {
        b->setFocusPolicy(Qt::NoFocus);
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
    const QRect own = geometry().width() > 0 ? geometry() : QRect(entry.topLeft(), QSize(entry.height(), 0));
    const int left = qMin(entry.left(), own.left());
    const int total = entry.right() + 1 - left;
    const int width = qMin(own.width(), total / 2);
    setGeometry(left, entry.y(), width, entry.height());
    buddy->setGeometry(left + width, entry.y(), total - width, entry.height());
    buddy->installEventFilter(this);
}

void CUpDown::SetRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = maximum;
    m_nPos = qBound(qMin(m_nMin, m_nMax), m_nPos, qMax(m_nMin, m_nMax));
}

void CUpDown::SetPos(int position)
{
    m_nPos = qBound(qMin(m_nMin, m_nMax), position, qMax(m_nMin, m_nMax));
}

void CUpDown::Step(int delta)
{
    int target = m_nPos + delta;
    if (target > m_nMax) target = m_nMin;
    if (target < m_nMin) target = m_nMax;
    CNotification request;
    request.code = Notify::DeltaPos;
    request.updown = {m_nPos, delta};
    if (Send(request) != 0) return;
    m_nPos = target;
    CNotification after;
    after.code = Notify::VScroll;
    after.nScrollCode = SB_THUMBPOSITION;
    after.pSource = this;
    Send(after);
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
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
    return u ? u->Pos() : 0;
}

}  // namespace orv
