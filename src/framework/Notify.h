// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace orv {

// Notifications that controls send to the form that holds them.
// DropDown: a list is about to open, so that its entries can be brought up
// to date first. CloseUp: it has closed, after the choice made in it (if
// any) has been notified as SelChange.
enum class Notify { Clicked, Change, SelChange, DeltaPos, VScroll, HScroll, DropDown, CloseUp };

// Scroll codes of a scroll notification, numbered as the desktop numbers them.
enum ScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// An up-down's step request: its position before the step and the step.
struct NMUPDOWN {
    int iPos = 0;
    int iDelta = 0;
};

struct CNotification {
    int id = 0;                 // the control's id; 0 for a form's own scroll bar
    Notify code = Notify::Clicked;
    int nScrollCode = 0;        // scroll notifications
    QWidget* pSource = nullptr; // scroll notifications: the control, or null
    NMUPDOWN updown;            // DeltaPos
};

// Receives the notifications of a form's controls. The result matters only
// for DeltaPos: 0 lets the up-down carry out the step.
class CNotifySink {
public:
    virtual ~CNotifySink() = default;
    virtual int OnNotify(const CNotification& notification) = 0;
};

}  // namespace orv
