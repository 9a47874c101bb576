// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DialogTemplate.h"
#include "Notify.h"

#include <QDialog>

#include <map>

namespace orv {

// A modal dialog built from a template, laid out in dialog units of the
// panel font. Button 1 (OK) accepts and 2 (Cancel) rejects.
class CDialog : public QDialog, public CNotifySink {
    Q_OBJECT
public:
    explicit CDialog(const DlgTemplate& form, QWidget* parent = nullptr);
    // IDOK or IDCANCEL.
    int DoModal();
    int OnNotify(const CNotification& notification) override;
    // The control of the template with this id; null when none has it.
    QWidget* GetDlgItem(int id) const;

private:
    std::map<int, QWidget*> m_items;
};

}  // namespace orv
