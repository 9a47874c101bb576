// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControl.h"
#include "CWnd.h"

#include <QComboBox>

#include <functional>

class QFontMetrics;

namespace orv {

// A drop-down list that can be opened but not typed into, and its handle
// (CComboBox); -1 is no selection. It notifies DropDown before the list
// opens, so that its entries can be brought up to date, SelChange when the
// user picks an entry, and CloseUp once the list has closed, from the event
// loop after the pick, however it closed. What the program does through
// CComboBox (adding, clearing, selecting) notifies nothing.
//
// The closed box shows the chosen entry's text as the elider makes it fit
// (by default cut in the middle); the tooltip holds the whole text when it
// does not fit.
class CDropList : public QComboBox, public CControl {
    Q_OBJECT
public:
    // The text to show in width pixels of this font.
    using Elider = std::function<QString(const QString& text, const QFontMetrics& metrics, int width)>;

    CDropList(int id, QWidget* parent);
    void showPopup() override;
    bool IsDroppedDown() const;
    void SetElider(Elider elider);
    // The text the closed box shows now, and the width it had for it.
    QString ShownText() const;
    int TextWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateToolTip();

    Elider m_elider;
    bool m_bWatchingPopup = false;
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
    // Whether the list is open.
    bool GetDroppedState() const;
    // Opens or closes the list.
    void ShowDropDown(bool bShowIt = true);
};

}  // namespace orv
