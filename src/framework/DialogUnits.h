// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

namespace orv {

// Forms are laid out in dialog units: a horizontal unit is a quarter of the
// panel font's average character width, a vertical unit an eighth of its
// height, so a form keeps its proportions on any screen and font.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int left, int top, int width, int height) const;
    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }

private:
    int m_nBaseX;
    int m_nBaseY;
};

// The forms' font: "MS Sans Serif", 8 points, or the system's sans font
// where that is missing.
QFont PanelFont();

}  // namespace orv
