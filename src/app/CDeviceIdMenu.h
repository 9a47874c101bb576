// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QActionGroup;
class QMenu;

namespace orv {

class CDeviceLink;
class CFrameWnd;

// File > Device ID: one radio item for each GS device identifier, 1 to 32
// as the device shows it and "All (broadcast)", the link's checked.
// Choosing one sets the link's device byte, so that every later data set
// carries it, and hands it to the keeper (which writes the program's
// settings).
class CDeviceIdMenu : public QObject {
    Q_OBJECT
public:
    using Keeper = std::function<void(uint8_t deviceByte)>;

    // Placed in the menu of the command afterId, right after it. link is
    // not owned and outlives the menu.
    CDeviceIdMenu(CFrameWnd& frame, int afterId, CDeviceLink& link, Keeper keeper);

    QMenu* Menu() const { return m_pMenu; }
    // Checks the item of the identifier in use.
    void UpdateChecks();

private:
    QMenu* m_pMenu = nullptr;
    QActionGroup* m_pGroup = nullptr;
    CDeviceLink& m_link;
    Keeper m_keeper;
};

}  // namespace orv
