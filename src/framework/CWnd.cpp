// SPDX-License-Identifier: GPL-3.0-or-later
#include "CWnd.h"

#include "CControl.h"
#include "CEditBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orv {

// The edit box case has to come first: a CEditBox is also a QLineEdit, and the plain setText would
// notify only if the text differs.
void CWnd::SetWindowText(const QString& text)
{
    if (auto* edit = qobject_cast<CEditBox*>(m_hWnd))
        edit->SetText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(m_hWnd))
        line->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(m_hWnd))
        label->setText(text);
    else if (m_hWnd)
        m_hWnd->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
    // An edit box is read here too, since it is a QLineEdit.
    if (auto* line = qobject_cast<QLineEdit*>(m_hWnd)) return line->text();
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(m_hWnd)) return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(m_hWnd)) return combo->currentText();
    return m_hWnd ? m_hWnd->windowTitle() : QString();
}

void CWnd::ShowWindow(int command)
{
    // SW_HIDE hides; a different command shows.
    if (m_hWnd) m_hWnd->setVisible(command != SW_HIDE);
}

int CWnd::GetDlgCtrlID() const
{
    // CControl is a second base beside the Qt widget, so the cast crosses over at run time; a
    // widget without it reads as id 0.
    auto* control = dynamic_cast<CControl*>(m_hWnd);
    return control ? control->GetDlgCtrlID() : 0;
}

}  // namespace orv
