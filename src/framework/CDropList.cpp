// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDropList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QMetaObject>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace orv {

// CDropList is the list itself: it reports the user's actions to the form and draws its entry
// shortened to the field. CComboBox is the handle through which the program fills and reads a
// list; its methods cope with a missing widget by doing nothing or returning -1, 0 or false.
// ShownText alone decides the visible text, and both painting and the tooltip take it from there,
// so the two agree. The tooltip is worked out again when the text, the width or the elider
// changes.
CDropList::CDropList(int id, QWidget* parent) : QComboBox(parent), CControl(id)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Qt emits activated for a user's pick, even of the entry already chosen, but not for
    // setCurrentIndex; that keeps the program's selections silent.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Send(Notify::SelChange); });
    connect(this, &QComboBox::currentTextChanged, this, [this] { UpdateToolTip(); });
}

void CDropList::showPopup()
{
    // Sent before the base class shows the list, so entries the form changes in its handler are in
    // place when it opens. ShowDropDown comes through here too and therefore also notifies.
    Send(Notify::DropDown);
    if (!m_bWatchingPopup) {
        // The popup's frame is made with the view; it hides however the
        // list closes (a pick, Escape, a click elsewhere).
        view()->window()->installEventFilter(this);
        m_bWatchingPopup = true;
    }
    QComboBox::showPopup();
}

bool CDropList::IsDroppedDown() const { return view()->isVisible(); }

bool CDropList::eventFilter(QObject* watched, QEvent* event)
{
    // The popup hides before the pick is taken from it: the news waits for
    // the event loop.
    if (event->type() == QEvent::Hide && watched == view()->window())
        QMetaObject::invokeMethod(this, [this] { Send(Notify::CloseUp); }, Qt::QueuedConnection);
    return QComboBox::eventFilter(watched, event);
}

void CDropList::SetElider(Elider elider)
{
    m_elider = std::move(elider);
    UpdateToolTip();
    update();
}

int CDropList::TextWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn one pixel in from each side of the field.
    return field.width() - 2;
}

QString CDropList::ShownText() const
{
    const QString text = currentText();
    const int width = TextWidth();
    const QFontMetrics metrics = fontMetrics();
    // A text exactly as wide as the field still counts as fitting.
    if (metrics.horizontalAdvance(text) <= width) return text;
    return m_elider ? m_elider(text, metrics, width) : metrics.elidedText(text, Qt::ElideMiddle, width);
}

void CDropList::UpdateToolTip()
{
    const QString text = currentText();
    // An empty tooltip shows nothing. The texts are compared, not the widths, so an elider that
    // returns the text unchanged gives no tooltip either.
    setToolTip(ShownText() == text ? QString() : text);
}

void CDropList::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // A wider field may now hold the whole text and a narrower one may cut it, so the tooltip is
    // decided again.
    UpdateToolTip();
}

void CDropList::paintEvent(QPaintEvent*)
{
    // As QComboBox paints itself, with the label's text made to fit.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Replaces the text in the style option only; currentText() keeps the whole entry.
    option.currentText = ShownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

namespace {
QComboBox* Combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }
}

int CComboBox::AddString(const QString& text)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c) return -1;
    // Qt selects the first entry added to an empty list by itself; putting the old index back
    // keeps "no selection" at -1.
    const int keep = c->currentIndex();
    c->addItem(text);
    c->setCurrentIndex(keep);
    // The new entry's index, ready to be passed to SetItemData.
    return c->count() - 1;
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = Combo(m_hWnd)) c->clear();
}

int CComboBox::GetCount() const { return Combo(m_hWnd) ? Combo(m_hWnd)->count() : 0; }

int CComboBox::GetCurSel() const { return Combo(m_hWnd) ? Combo(m_hWnd)->currentIndex() : -1; }

int CComboBox::SetCurSel(int index)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c) return -1;
    // With three entries, 0 to 2 select; -1 or 3 clears the selection.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return -1;
    }
    c->setCurrentIndex(index);
    return index;
}

int CComboBox::SetItemData(int index, int data)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c || index < 0 || index >= c->count()) return -1;
    c->setItemData(index, data);
    return 0;
}

bool CComboBox::GetDroppedState() const
{
    // Only a CDropList can tell whether it is open; another kind of combo box is reported as
    // closed.
    auto* list = qobject_cast<CDropList*>(m_hWnd);
    return list && list->IsDroppedDown();
}

void CComboBox::ShowDropDown(bool bShowIt)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c) return;
    if (bShowIt)
        c->showPopup();
    else
        c->hidePopup();
}

int CComboBox::GetItemData(int index) const
{
    QComboBox* c = Combo(m_hWnd);
    if (!c || index < 0 || index >= c->count()) return -1;
    // An entry whose data was never set gives 0, as toInt does for an empty value, while -1
    // answers for a missing list or entry.
    return c->itemData(index).toInt();
}

}  // namespace orv
