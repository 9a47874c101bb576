// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDialog.h"

#include "CFormView.h"
#include "Prompts.h"

#include <QPushButton>

namespace orv {

// Builds a fixed-size modal dialog from a template and turns its buttons into a result. The dialog
// is both parent and sink of its controls, so a click comes back through OnNotify, which ends the
// exec loop that DoModal runs.
CDialog::CDialog(const DlgTemplate& form, QWidget* parent) : QDialog(parent)
{
    // Must come first: the dialog units are measured from this font, and CreateControls copies it
    // to each control.
    setFont(PanelFont());
    setWindowTitle(FormText(form, form.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const CDialogUnits units(font());
    QPushButton* defaultButton = nullptr;
    m_items = CreateControls(form, units, this, this, &defaultButton);
    if (defaultButton) {
        defaultButton->setAutoDefault(true);
        defaultButton->setFocus();
    }
    setFixedSize(units.X(form.cx), units.Y(form.cy));
}

int CDialog::DoModal()
{
    // An end signal while the dialog is up cancels it, as it cancels a prompt.
    if (ArePromptsCancelled()) return IDCANCEL;
    const bool bAccepted = exec() == QDialog::Accepted;
    // Asked again after exec, because the prompts may have been cancelled while the dialog was up;
    // then even an accepted dialog counts as IDCANCEL.
    return bAccepted && !ArePromptsCancelled() ? IDOK : IDCANCEL;
}

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

int CDialog::OnNotify(const CNotification& notification)
{
    if (notification.code == Notify::Clicked) {
        if (notification.id == IDOK) accept();
        if (notification.id == IDCANCEL) reject();
    }
    return 0;
}

}  // namespace orv
