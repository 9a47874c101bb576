// SPDX-License-Identifier: GPL-3.0-or-later
#include "CCheckBoxCtl.h"

namespace orv {

// Forwards Qt's clicked signal, which setChecked does not emit, to the form as Notify::Clicked.
CCheckBoxCtl::CCheckBoxCtl(int id, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), CControl(id)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::clicked, this, [this] { Send(Notify::Clicked); });
}

}  // namespace orv
