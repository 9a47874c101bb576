// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CFrameWnd.h"

namespace orv {

// The main frame: movable and minimisable, never resized or maximised.
class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
};

}  // namespace orv
