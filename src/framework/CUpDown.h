// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControl.h"
#include "CWnd.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orv {

// A vertical pair of arrow buttons attached to the entry before it, and its
// handle (CSpinButtonCtrl). Each step the user makes (an arrow, or the Up
// and Down keys in the entry) first asks the form with DeltaPos, whose
// non-zero answer cancels it; a step that goes ahead wraps at the ends of
// the range and is then reported as a vertical scroll (SB_THUMBPOSITION).
// It never writes into its entry itself. Ranges and positions the program
// writes notify nothing. A screen reader meets it as a spin button whose
// value is the position, none while the entry is empty.
class CUpDown : public QWidget, public CControl {
    Q_OBJECT
public:
    CUpDown(int id, QWidget* parent);
    // Sits at the left of the buddy, which keeps the rest of the rectangle
    // that the two together cover.
    void AttachBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return m_pBuddy; }
    void SetRange(int minimum, int maximum);
    int Minimum() const { return m_nMin; }
    int Maximum() const { return m_nMax; }
    void SetPos(int position);
    int Pos() const { return m_nPos; }
    // One step up (+1) or down (-1), as a click on an arrow.
    void Step(int delta);
    // No value to announce: the entry beside it shows none.
    bool IsBlank() const;
    // Names itself "<what> up-down" and its arrows "<what> up" and "<what> down".
    void SetAccessibleNames(const QString& what);
    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    QLineEdit* m_pBuddy = nullptr;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
};

class CSpinButtonCtrl : public CWnd {
public:
    void SetRange(int lower, int upper);
    void SetPos(int position);
    // The position as a plain number (no error flag to strip).
    int GetPos() const;
};

}  // namespace orv
