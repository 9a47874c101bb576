// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"

namespace orv {

// Runs the base class first, then overwrites position, size and style, leaving out sizing border
// and maximise box.
bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs)) return false;
    cs.x = 0;
    cs.y = 0;
    cs.cx = 600;
    cs.cy = 500;
    cs.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | FWS_ADDTOTITLE;
    return true;
}

}  // namespace orv
