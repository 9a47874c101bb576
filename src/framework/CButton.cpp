// SPDX-License-Identifier: GPL-3.0-or-later
#include "CButton.h"

#include <QAbstractButton>

namespace orv {

// Writes and reads the checked state of the QAbstractButton behind the handle; without one the
// write does nothing and the read gives BST_UNCHECKED.
void CButton::SetCheck(int check)
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) button->setChecked(check == BST_CHECKED);
}

int CButton::GetCheck() const
{
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

}  // namespace orv
