// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFormView.h"

#include "CCheckBoxCtl.h"
#include "CDropList.h"
#include "CEditBox.h"
#include "CFrameWnd.h"
#include "CPushButtonCtl.h"
#include "CSlotButton.h"
#include "CTrackBar.h"
#include "CUpDown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

namespace orv {

// Builds the controls of a form from its template, routes their notifications to handlers and
// moves values between controls and variables. CreateControls makes the widgets and gives each
// control its sink; the view keeps them by id. A notification reaches OnNotify, which searches the
// table that OnCommand, OnCommandRange, OnDeltaPos and OnScroll fill. UpdateData runs
// DoDataExchange with a CDataExchange, from which the DDX functions take the view to find a
// control in and the direction to copy.
QString FormText(const DlgTemplate& form, const char* text)
{
    if (!text) return QString();
    return form.context ? QCoreApplication::translate(form.context, text) : QString::fromUtf8(text);
}

// Makes the items in template order as children of parent, whose font must already be set because
// each control copies it. Returns the widgets that have an id; defaultButton may be null when the
// caller does not need that button.
std::map<int, QWidget*> CreateControls(const DlgTemplate& form, const CDialogUnits& units, QWidget* parent,
                                       CNotifySink* sink, QPushButton** defaultButton)
{
    std::map<int, QWidget*> items;
    // The item made just before. Up-downs, sliders and drop-down lists look back at it for their
    // partner, so moving an item in the template can break such a pair.
    QWidget* previous = nullptr;
    ControlKind previousKind = ControlKind::Label;
    for (const DlgItem& item : form.items) {
        const QRect rect = units.Rect(item.x, item.y, item.cx, item.cy);
        const QString caption = FormText(form, item.caption);
        QWidget* w = nullptr;
        CControl* control = nullptr;
        switch (item.kind) {
        case ControlKind::Label:
        case ControlKind::LabelLeft: {
            auto* label = new QLabel(caption, parent);
            label->setAlignment((item.kind == ControlKind::Label ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            label->setWordWrap(true);
            w = label;
            break;
        }
        case ControlKind::Divider: {
            auto* line = new QFrame(parent);
            // The longer side gives the direction: 100 by 1 is a horizontal line, 1 by 100 a
            // vertical one.
            line->setFrameShape(item.cx >= item.cy ? QFrame::HLine : QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            w = line;
            break;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(parent);
            label->setPixmap(QApplication::windowIcon().pixmap(rect.size()));
            w = label;
            break;
        }
        case ControlKind::DropList: {
            auto* list = new CDropList(item.id, parent);
            // A list's template height covers the opened list, at ten units a row: 65 gives 6
            // rows, and anything below 20 gives 1.
            list->setMaxVisibleItems(qMax(1, item.cy / 10));
            control = list;
            w = list;
            break;
        }
        case ControlKind::Display: {
            auto* edit = new CEditBox(item.id, CEditBox::Display, parent);
            control = edit;
            w = edit;
            break;
        }
        case ControlKind::NumberEntry: {
            auto* edit = new CEditBox(item.id, CEditBox::Number, parent);
            control = edit;
            w = edit;
            break;
        }
        case ControlKind::UpDown: {
            auto* updown = new CUpDown(item.id, parent);
            control = updown;
            w = updown;
            break;
        }
        case ControlKind::VSlider:
        case ControlKind::HSlider: {
            auto* slider =
                new CTrackBar(item.id, item.kind == ControlKind::VSlider ? Qt::Vertical : Qt::Horizontal, parent);
            control = slider;
            w = slider;
            break;
        }
        case ControlKind::SlotButton: {
            auto* button = new CSlotButton(item.id, caption, parent);
            control = button;
            w = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new CCheckBoxCtl(item.id, caption, parent);
            control = box;
            w = box;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new CPushButtonCtl(item.id, caption, parent);
            if (item.kind == ControlKind::DefPushButton) {
                button->setDefault(true);
                // If a template holds several default buttons, the caller gets the last one.
                if (defaultButton) *defaultButton = button;
            }
            control = button;
            w = button;
            break;
        }
        }
        w->setFont(parent->font());
        w->setGeometry(rect);
        if (item.name) {
            if (auto* updown = qobject_cast<CUpDown*>(w))
                updown->SetAccessibleNames(FormText(form, item.name));
            else
                w->setAccessibleName(FormText(form, item.name));
        }
        // The rectangle still has the height meant for the opened list, so the closed box is cut
        // to its natural height.
        if (item.kind == ControlKind::DropList) w->resize(rect.width(), qMin(rect.height(), w->sizeHint().height()));
        if (item.kind == ControlKind::UpDown && previous) {
            // Pairs only with a line edit directly before it. The static cast holds because this
            // kind made a CUpDown in the switch above.
            if (auto* buddy = qobject_cast<QLineEdit*>(previous)) static_cast<CUpDown*>(w)->AttachBuddy(buddy);
        }
        // A display just before a slider shows the slider's number.
        if ((item.kind == ControlKind::VSlider || item.kind == ControlKind::HSlider) &&
            previousKind == ControlKind::Display) {
            if (auto* display = qobject_cast<QLineEdit*>(previous)) static_cast<CTrackBar*>(w)->SetValueDisplay(display);
        }
        // On Linux a list is announced by its value and the label it is
        // labelled by: the caption just before it.
        if (item.kind == ControlKind::DropList) {
            if (auto* label = qobject_cast<QLabel*>(previous)) label->setBuddy(w);
        }
        // Labels, dividers and icons are no CControl and get no sink.
        if (control) control->SetSink(sink);
        // An item with id 0 cannot be looked up later; where an id occurs twice, the later item is
        // the one found.
        if (item.id != 0) items[item.id] = w;
        previous = w;
        previousKind = item.kind;
    }
    return items;
}

CFormView::CFormView(const DlgTemplate& form, QWidget* parent)
    : QWidget(parent), m_units([this] {
          // The font is set inside the initialiser because m_units is built before the
          // constructor's body runs; set in the body, it would come too late for the measurement.
          setFont(PanelFont());
          return CDialogUnits(font());
      }())
{
    m_items = CreateControls(form, m_units, this, this, &m_pDefault);
    m_formSize = QSize(m_units.X(form.cx), m_units.Y(form.cy));
    setFixedSize(m_formSize);
}

// A form that exchanges no values can leave this as it is.
void CFormView::DoDataExchange(CDataExchange*) {}

void CFormView::OnInitialUpdate()
{
    UpdateData(false);
    update();
}

bool CFormView::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    // The answer is true whatever the exchange copied; the DDX functions report no failure.
    return true;
}

QWidget* CFormView::GetDlgItem(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

void CFormView::ResizeParentToFit()
{
    // Has no effect while the view has no frame.
    if (m_pFrame) m_pFrame->FitClientTo(m_formSize);
}

int CFormView::OnNotify(const CNotification& notification)
{
    // The first match in order of registration answers and ends the search, so an entry for a
    // single id must be registered before a range that contains it.
    for (const Entry& e : m_map) {
        if (e.code != notification.code) continue;
        // A first of 0 matches any id. Otherwise both ends belong to the range: 10 to 12 takes 10,
        // 11 and 12.
        if (e.first != 0 && (notification.id < e.first || notification.id > e.last)) continue;
        return e.handler(notification);
    }
    return 0;
}

void CFormView::OnCommand(int id, Notify code, std::function<void()> handler)
{
    m_map.push_back({id, id, code, [h = std::move(handler)](const CNotification&) {
                         h();
                         return 0;
                     }});
}

void CFormView::OnCommandRange(int first, int last, Notify code, std::function<void(int)> handler)
{
    // One handler serves the whole range and is given the id of the control that notified, to tell
    // them apart.
    m_map.push_back({first, last, code, [h = std::move(handler)](const CNotification& n) {
                         h(n.id);
                         return 0;
                     }});
}

void CFormView::OnDeltaPos(int id, std::function<int(const NMUPDOWN&)> handler)
{
    // Unlike the other kinds, the handler's result is returned through OnNotify and Send to the
    // control that asked.
    m_map.push_back({id, id, Notify::DeltaPos, [h = std::move(handler)](const CNotification& n) { return h(n.updown); }});
}

void CFormView::OnScroll(Notify code, std::function<void(const CNotification&)> handler)
{
    // Registered with id 0, so it receives this code from each control of the form; the handler
    // gets the whole notification and can tell them apart by its id.
    m_map.push_back({0, 0, code, [h = std::move(handler)](const CNotification& n) {
                         h(n);
                         return 0;
                     }});
}

void CFormView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the focused push button, else the default button.
        QWidget* focus = QApplication::focusWidget();
        auto* button = qobject_cast<CPushButtonCtl*>(focus);
        // A focused push button counts only if it lies inside this view; otherwise Enter goes to
        // the default button.
        if (button && isAncestorOf(button)) {
            button->click();
        } else if (m_pDefault && m_pDefault->isEnabled()) {
            m_pDefault->click();
        }
        // Enter is used up even when no button could be pressed, so it does not travel on to the
        // parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    // Attaches once; later exchanges in either direction keep the handle, so the call can stay in
    // DoDataExchange and run each time.
    if (!control.m_hWnd) control.Attach(pDX->m_pView->GetDlgItem(id));
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    // An id that is absent or belongs to another kind of control gives null, and index is left
    // alone.
    auto* list = qobject_cast<QComboBox*>(pDX->m_pView->GetDlgItem(id));
    if (!list) return;
    // Saving may store -1 for no selection. Loading accepts only existing entries: with three of
    // them, 2 selects the last, while 3 or -1 clears the selection without changing index.
    if (pDX->m_bSaveAndValidate)
        index = list->currentIndex();
    else
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    auto* box = qobject_cast<QAbstractButton*>(pDX->m_pView->GetDlgItem(id));
    if (!box) return;
    if (pDX->m_bSaveAndValidate) {
        value = box->isChecked() ? 1 : 0;
    } else {
        // A value outside 0 to 2 is reset in the caller's variable itself, even though this is the
        // loading direction. 2 is kept there but shown unchecked, since only 1 checks the box.
        if (value < 0 || value > 2) value = 0;
        box->setChecked(value == 1);
    }
}

}  // namespace orv
