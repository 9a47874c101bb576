#include "CDropList.h"

namespace orv {

CDropList::CDropList(int id, QWidget* parent) : QComboBox(parent), CControl(id)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Send(Notify::SelChange); });
}

void CDropList::showPopup()
{
    Send(Notify::DropDown);
    QComboBox::showPopup();
}

namespace {
QComboBox* Combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }
}

int CComboBox::AddString(const QString& text)
{
    QComboBox* c = Combo(m_hWnd);
    if (!c) return -1;
    const int keep = c->currentIndex();
    c->addItem(text);
    c->setCurrentIndex(keep);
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

int CComboBox::GetItemData(int index) const
{
    QComboBox* c = Combo(m_hWnd);
    if (!c || index < 0 || index >= c->count()) return -1;
    return c->itemData(index).toInt();
}

}  // namespace orv
