// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControl.h"

#include <QPushButton>

namespace orv {

// A push button: a click notifies Clicked. While it holds the keyboard
// focus it draws a dotted frame inside itself, which the style leaves out
// on a default button.
class CPushButtonCtl : public QPushButton, public CControl {
    Q_OBJECT
public:
    CPushButtonCtl(int id, const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orv
