// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CWnd.h"

namespace orv {

// The handle of a check box or a slot button. SetCheck is a program's write:
// it notifies nothing and, on a slot button, releases no other button.
class CButton : public CWnd {
public:
    enum { BST_UNCHECKED = 0, BST_CHECKED = 1 };
    void SetCheck(int check);
    int GetCheck() const;
};

}  // namespace orv
