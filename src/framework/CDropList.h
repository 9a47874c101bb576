#pragma once

#include "CControl.h"
#include "CWnd.h"

#include <QComboBox>

namespace orv {

// A drop-down list that can be opened but not typed into, and its handle
// (CComboBox); -1 is no selection. It notifies DropDown before the list
// opens, so that its entries can be brought up to date, and SelChange when
// the user picks an entry. What the program does through CComboBox (adding,
// clearing, selecting) notifies nothing.
class CDropList : public QComboBox, public CControl {
    Q_OBJECT
public:
    CDropList(int id, QWidget* parent);
    void showPopup() override;
};

class CComboBox : public CWnd {
public:
    // Adds an entry at the end; adding never changes the selection.
    int AddString(const QString& text);
    // Removes every entry; the list is left without selection.
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // An index without an entry clears the selection and returns -1.
    int SetCurSel(int index);
    int SetItemData(int index, int data);
    int GetItemData(int index) const;
};

}  // namespace orv
