#pragma once

#include "Notify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

class QToolButton;

namespace orv {

// The window controls of the forms, on Qt widgets. Each knows its id and the
// form that receives its notifications. What a program does to a control
// raises no notification, with one exception the panel relies on: writing an
// edit's text notifies at once, before the write returns, even when the text
// is unchanged.

// Mixed into every control: its id and its form.
class CControl {
public:
    explicit CControl(int id) : m_nId(id) {}
    virtual ~CControl() = default;
    int GetDlgCtrlID() const { return m_nId; }
    void SetSink(CNotifySink* sink) { m_pSink = sink; }

protected:
    int Send(CNotification notification);

private:
    int m_nId;
    CNotifySink* m_pSink = nullptr;
};

class CEditBox : public QLineEdit, public CControl {
    Q_OBJECT
public:
    enum Style { Display, Number, Plain };
    CEditBox(int id, Style style, QWidget* parent);
    // The program's write: sets the text and notifies once.
    void SetText(const QString& text);

private:
    bool m_bWriting = false;
};

class CPushButtonCtl : public QPushButton, public CControl {
    Q_OBJECT
public:
    CPushButtonCtl(int id, const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A radio button drawn as a push button that stays pressed while selected;
// the buttons of one group release each other.
class CSlotButton : public QPushButton, public CControl {
    Q_OBJECT
public:
    CSlotButton(int id, const QString& caption, QWidget* parent);
};

class CCheckBoxCtl : public QCheckBox, public CControl {
    Q_OBJECT
public:
    CCheckBoxCtl(int id, const QString& caption, QWidget* parent);
};

// A drop-down list that can be opened but not typed into; -1 is no selection.
class CDropList : public QComboBox, public CControl {
    Q_OBJECT
public:
    CDropList(int id, QWidget* parent);
    // Notifies DropDown before the list opens.
    void showPopup() override;
};

// A trackbar. Vertical ones keep the desktop convention: the position grows
// downwards. Notifies a scroll after each change the user makes, and once
// more with SB_THUMBPOSITION when a drag ends.
class CTrackBar : public QSlider, public CControl {
    Q_OBJECT
public:
    CTrackBar(int id, Qt::Orientation orientation, QWidget* parent);
    // The trackbar position: for a vertical one 0 is the top.
    int Position() const;
    void SetPosQuiet(int position);
    void SetRangeQuiet(int minimum, int maximum);

private:
    void Notify(int scrollCode);
    bool m_bQuiet = false;
    int m_nLastAction = 0;
};

// A vertical pair of arrow buttons attached to the entry before it. It wraps
// at the ends of its range, answers the Up and Down keys in its entry, asks
// its form before each step (DeltaPos; a non-zero answer cancels it) and
// reports a vertical scroll after it. It never writes into its entry itself.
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

// --- Wrappers the program holds as members, attached by the data exchange.

enum { SW_HIDE = 0, SW_SHOW = 5 };

class CWnd {
public:
    virtual ~CWnd() = default;
    QWidget* m_hWnd = nullptr;
    void Attach(QWidget* widget) { m_hWnd = widget; }
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    void ShowWindow(int command);
    int GetDlgCtrlID() const;
};

class CEdit : public CWnd {};

class CButton : public CWnd {
public:
    enum { BST_UNCHECKED = 0, BST_CHECKED = 1 };
    void SetCheck(int check);
    int GetCheck() const;
};

class CComboBox : public CWnd {
public:
    int AddString(const QString& text);
    // Removes every entry; the list is left without selection.
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int SetItemData(int index, int data);
    int GetItemData(int index) const;
};

class CSliderCtrl : public CWnd {
public:
    void SetRange(int minimum, int maximum, bool redraw = false);
    void SetRangeMin(int minimum, bool redraw = false);
    void SetRangeMax(int maximum, bool redraw = false);
    void SetPos(int position);
    int GetPos() const;
    void SetPageSize(int size);
};

class CSpinButtonCtrl : public CWnd {
public:
    void SetRange(int lower, int upper);
    void SetPos(int position);
    // The position as a plain number (no error flag to strip).
    int GetPos() const;
};

}  // namespace orv
