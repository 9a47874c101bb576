// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace orv {

enum { SW_HIDE = 0, SW_SHOW = 5 };

// The handle the program holds as a member for one control, attached by the
// data exchange. A wrapper adds no rule of its own: writing through it is a
// program's write, and the control decides what that notifies. Without an
// attached control every call does nothing and reads as empty.
class CWnd {
public:
    virtual ~CWnd() = default;
    QWidget* m_hWnd = nullptr;
    void Attach(QWidget* widget) { m_hWnd = widget; }
    // On an edit box this is the program's write, which notifies at once.
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    void ShowWindow(int command);
    int GetDlgCtrlID() const;
};

}  // namespace orv
