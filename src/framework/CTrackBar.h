// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControl.h"
#include "CWnd.h"

#include <QSlider>

class QLineEdit;

namespace orv {

// A trackbar and its handle (CSliderCtrl). On a vertical trackbar the
// position counts from the top: 0 is the top and the position grows
// downwards, as the desktop has it (the mirror of Qt's value). Each change the user makes
// notifies a scroll (VScroll or HScroll, with the scroll code of the step),
// and a drag notifies once more with SB_THUMBPOSITION when it ends.
// Positions and ranges the program writes notify nothing.
class CTrackBar : public QSlider, public CControl {
    Q_OBJECT
public:
    CTrackBar(int id, Qt::Orientation orientation, QWidget* parent);
    int Position() const;
    // Clamped to the range.
    void SetPosQuiet(int position);
    // Keeps the position, clamped to the new range.
    void SetRangeQuiet(int minimum, int maximum);
    // The number the form shows for a position: the position, or its mirror
    // in the range when inverted, less offset. Screen readers are given that
    // number as the trackbar's value, and set the position through it; until
    // this is called they are given Qt's value.
    void SetShownValue(bool inverted, int offset);
    int ShownValue() const;
    int ShownMinimum() const;
    int ShownMaximum() const;
    void SetShownValueByUser(int shown);
    // The display beside it that shows its number. While that display is
    // empty the trackbar has no value: a screen reader is told none (the
    // value is indeterminate), wherever the handle rests.
    void SetValueDisplay(const QLineEdit* display);
    bool IsBlank() const;

private:
    void Notify(int scrollCode);
    bool m_bQuiet = false;
    int m_nLastAction = 0;
    bool m_bShown = false;
    bool m_bShownInverted = false;
    int m_nShownOffset = 0;
    const QLineEdit* m_pDisplay = nullptr;
};

class CSliderCtrl : public CWnd {
public:
    void SetRange(int minimum, int maximum, bool redraw = false);
    void SetRangeMin(int minimum, bool redraw = false);
    void SetRangeMax(int maximum, bool redraw = false);
    void SetPos(int position);
    int GetPos() const;
    void SetPageSize(int size);
    void SetShownValue(bool inverted, int offset);
};

}  // namespace orv
