// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Notify.h"

namespace orv {

// Mixed into every window control of the forms: its id and the form that
// receives its notifications. A control notifies only what the user does to
// it; what the program writes into a control notifies nothing, with the one
// exception of an edit's text (CEditBox).
class CControl {
public:
    explicit CControl(int id) : m_nId(id) {}
    virtual ~CControl() = default;
    int GetDlgCtrlID() const { return m_nId; }
    void SetSink(CNotifySink* sink) { m_pSink = sink; }

protected:
    // Hands the notification to the form with this control's id; the form's
    // answer, or 0 while the control has no form.
    int Send(CNotification notification);
    int Send(Notify code);

private:
    int m_nId;
    CNotifySink* m_pSink = nullptr;
};

}  // namespace orv
