// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceIdMenu.h"

#include "CFrameWnd.h"
#include "DeviceLink.h"
#include "GsMessages.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace orv {

// Builds the menu of device identifiers and ties it to the link: choosing an item sets the link's
// byte first and then calls the keeper, if there is one. The link holds the current value, and the
// check marks are copied from it each time the menu opens. When the frame has no menu for afterId,
// nothing is built and both pointers stay null.
CDeviceIdMenu::CDeviceIdMenu(CFrameWnd& frame, int afterId, CDeviceLink& link, Keeper keeper)
    : QObject(&frame), m_link(link), m_keeper(std::move(keeper))
{
    QMenu* parent = frame.MenuOf(afterId);
    if (!parent) return;
    m_pMenu = new QMenu(tr("&Device ID"), parent);
    m_pMenu->setObjectName(QStringLiteral("deviceIdMenu"));
    m_pGroup = new QActionGroup(m_pMenu);
    m_pGroup->setExclusive(true);
    auto add = [this](const QString& text, uint8_t device) {
        QAction* action = m_pMenu->addAction(text);
        action->setCheckable(true);
        action->setData(int(device));
        m_pGroup->addAction(action);
        // Connected to triggered, which setChecked does not emit, so UpdateChecks can move the
        // mark without setting the byte or calling the keeper.
        connect(action, &QAction::triggered, this, [this, device] {
            m_link.SetDeviceByte(device);
            if (m_keeper) m_keeper(device);
        });
    };
    // Bytes 0 to 0x1F give 32 items.
    for (uint8_t device = 0; device <= 0x1F; ++device) {
        const QString number = QString::fromStdString(GsDeviceIdText(device));
        add(device == kGsDeviceId ? tr("%1 (factory setting)").arg(number) : number, device);
    }
    m_pMenu->addSeparator();
    add(tr("&All (broadcast)"), kGsBroadcast);

    frame.InsertMenuAfter(afterId, m_pMenu);
    connect(m_pMenu, &QMenu::aboutToShow, this, [this] { UpdateChecks(); });
    UpdateChecks();
}

void CDeviceIdMenu::UpdateChecks()
{
    if (!m_pGroup) return;
    for (QAction* action : m_pGroup->actions()) action->setChecked(action->data().toInt() == m_link.DeviceByte());
}

}  // namespace orv
