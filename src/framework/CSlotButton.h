// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControl.h"

#include <QPushButton>

namespace orv {

// A radio button drawn as a push button that stays pressed while selected.
// A click selects it (never releases it), releases the other slot buttons
// of the same parent and notifies Clicked. A program-written check (CButton)
// notifies nothing and releases nothing.
class CSlotButton : public QPushButton, public CControl {
    Q_OBJECT
public:
    CSlotButton(int id, const QString& caption, QWidget* parent);
};

}  // namespace orv
