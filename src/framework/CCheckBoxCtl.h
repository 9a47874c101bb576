// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControl.h"

#include <QCheckBox>

namespace orv {

// A check box: a click notifies Clicked; a program-written check (CButton)
// notifies nothing.
class CCheckBoxCtl : public QCheckBox, public CControl {
    Q_OBJECT
public:
    CCheckBoxCtl(int id, const QString& caption, QWidget* parent);
};

}  // namespace orv
