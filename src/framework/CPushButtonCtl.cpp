// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPushButtonCtl.h"

#include <QPainter>

namespace orv {
namespace {

// A dotted frame inside the control while it holds the keyboard focus, as
// the style draws none on a default button: its default frame is the same
// as its focus frame.
void PaintFocusCue(QWidget* control)
{
    if (!control->hasFocus() || !control->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    QPainter painter(control);
    QPen pen(control->palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    painter.setPen(pen);
    const int inset = qMax(2, qMin(control->width(), control->height()) / 6);
    painter.drawRect(control->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

}  // namespace

CPushButtonCtl::CPushButtonCtl(int id, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), CControl(id)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { Send(Notify::Clicked); });
}

void CPushButtonCtl::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    PaintFocusCue(this);
}

}  // namespace orv
