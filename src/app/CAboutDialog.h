// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CDialog.h"

namespace orv {

// Shows the About box; its constructor fills in version and homepage link.
class CAboutDialog : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

}  // namespace orv
