// SPDX-License-Identifier: GPL-3.0-or-later
#include "CTypeSelectMenu.h"

#include "CFrameWnd.h"
#include "DeviceLink.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace orv {

// Builds a submenu of three exclusive radio items, each carrying its GsTypeSelect as an int. A
// choice sets the link first and then goes to the keeper, if there is one. The link alone holds
// the state: UpdateChecks reads it back at the end of construction and each time the submenu is
// about to show.
CTypeSelectMenu::CTypeSelectMenu(CFrameWnd& frame, int afterId, CDeviceLink& link, Keeper keeper)
    : QObject(&frame), m_link(link), m_keeper(std::move(keeper))
{
    QMenu* parent = frame.MenuOf(afterId);
    // Without a menu for afterId both pointers stay null, so Menu() returns null and UpdateChecks
    // does nothing.
    if (!parent) return;
    m_pMenu = new QMenu(tr("&Type Select"), parent);
    m_pMenu->setObjectName(QStringLiteral("typeSelectMenu"));
    m_pGroup = new QActionGroup(m_pMenu);
    m_pGroup->setExclusive(true);
    const std::pair<QString, GsTypeSelect> items[] = {{tr("Controllers 80 and 81"), GsTypeSelect::Controllers},
                                                      {tr("GS macros"), GsTypeSelect::Macros},
                                                      {tr("Both"), GsTypeSelect::Both}};
    for (const auto& [text, select] : items) {
        QAction* action = m_pMenu->addAction(text);
        action->setCheckable(true);
        action->setData(int(select));
        m_pGroup->addAction(action);
        // setChecked does not emit triggered, so UpdateChecks never writes to the link or the
        // keeper.
        connect(action, &QAction::triggered, this, [this, select = select] {
            m_link.SetTypeSelect(select);
            if (m_keeper) m_keeper(select);
        });
    }

    frame.InsertMenuAfter(afterId, m_pMenu);
    connect(m_pMenu, &QMenu::aboutToShow, this, [this] { UpdateChecks(); });
    UpdateChecks();
}

void CTypeSelectMenu::UpdateChecks()
{
    if (!m_pGroup) return;
    for (QAction* action : m_pGroup->actions())
        action->setChecked(action->data().toInt() == int(m_link.TypeSelect()));
}

}  // namespace orv
