// SPDX-License-Identifier: GPL-3.0-or-later
#include "CControl.h"

namespace orv {

// Stamps the control's own id on its copy of the notification, whatever id the caller left there,
// and returns the sink's answer. The overload for a bare code goes through this one.
int CControl::Send(CNotification notification)
{
    notification.id = m_nId;
    return m_pSink ? m_pSink->OnNotify(notification) : 0;
}

int CControl::Send(Notify code)
{
    CNotification notification;
    notification.code = code;
    return Send(notification);
}

}  // namespace orv
