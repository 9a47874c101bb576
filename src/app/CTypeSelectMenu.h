// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GsMessages.h"

#include <QObject>

#include <functional>

class QActionGroup;
class QMenu;

namespace orv {

class CDeviceLink;
class CFrameWnd;

// Device > Type Select: how the reverb and chorus types go to the module,
// one radio item each ("Controllers 80 and 81", "GS macros", "Both"), the
// link's checked. Choosing one sets the link's TypeSelect, so that every
// later type send, restore and export follows it, and hands it to the
// keeper (which writes the program's settings).
class CTypeSelectMenu : public QObject {
    Q_OBJECT
public:
    using Keeper = std::function<void(GsTypeSelect select)>;

    // Placed in the menu of the command afterId, right after it. link is
    // not owned and outlives the menu.
    CTypeSelectMenu(CFrameWnd& frame, int afterId, CDeviceLink& link, Keeper keeper);

    QMenu* Menu() const { return m_pMenu; }
    // Checks the item of the way in use.
    void UpdateChecks();

private:
    QMenu* m_pMenu = nullptr;
    QActionGroup* m_pGroup = nullptr;
    CDeviceLink& m_link;
    Keeper m_keeper;
};

}  // namespace orv
