// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSlotButton.h"

#include "ControlAccessible.h"

#include <QAccessibleWidget>

namespace orv {

namespace {

// Qt announces a checkable push button as a check box; a slot button is one
// choice of a group, so a screen reader is told it is a radio button.
class CSlotButtonAccessible : public QAccessibleWidget {
public:
    explicit CSlotButtonAccessible(CSlotButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Button()->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    CSlotButton* Button() const { return static_cast<CSlotButton*>(widget()); }
};

}  // namespace

CSlotButton::CSlotButton(int id, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), CControl(id)
{
    InstallControlAccessible<CSlotButton, CSlotButtonAccessible>();
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        setChecked(true);
        if (parentWidget()) {
            for (CSlotButton* other : parentWidget()->findChildren<CSlotButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != this) other->setChecked(false);
        }
        Send(Notify::Clicked);
    });
}

}  // namespace orv
