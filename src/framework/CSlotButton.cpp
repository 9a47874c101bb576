// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSlotButton.h"

namespace orv {

CSlotButton::CSlotButton(int id, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), CControl(id)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        setChecked(true);
        if (parentWidget()) {
            for (CSlotButton* other : parentWidget()->findChildren<CSlotButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != this) other->setChecked(false);
        }
        Send(Notify::Clicked);
    });
}

}  // namespace orv
