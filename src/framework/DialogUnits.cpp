// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogUnits.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace orv {

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width over the alphabet, rounded, as the desktop computes it.
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_nBaseX = qMax(1, (alphabet / 26 + 1) / 2);
    // A Japanese or Chinese font's Latin letters are half an em wide,
    // narrower than a proportional Latin font's (some 0.6 em), while the
    // texts of those languages take a whole em a character: never less than
    // 0.6 em, or their panel comes out narrower than a Latin one.
    m_nBaseX = qMax(m_nBaseX, (QFontInfo(font).pixelSize() * 3 + 2) / 5);
    m_nBaseY = qMax(1, metrics.height());
}

int CDialogUnits::X(int units) const { return (units * m_nBaseX + 2) / 4; }

int CDialogUnits::Y(int units) const { return (units * m_nBaseY + 4) / 8; }

QRect CDialogUnits::Rect(int left, int top, int width, int height) const
{
    return QRect(X(left), Y(top), X(width), Y(height));
}

QFont PanelFont()
{
    static const QString kFamily = QStringLiteral("MS Sans Serif");
    QFont font;
    if (QFontDatabase::families().contains(kFamily))
        font = QFont(kFamily);
    else
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

}  // namespace orv
