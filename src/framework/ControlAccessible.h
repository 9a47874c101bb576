// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

namespace orv {

// Installs, once for each control class, the factory that gives its
// widgets the accessible interface Accessible (constructed from the widget)
// in place of the one Qt would give their base class.
template <typename Widget, typename Accessible>
void InstallControlAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()))
                if (auto* widget = qobject_cast<Widget*>(object)) return new Accessible(widget);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace orv
