#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>

// Gives every Widget the accessible interface Accessible, made from the
// Widget: Qt's factory for it is installed once, when the first Widget is
// made.
template <typename Widget, typename Accessible>
void installAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Widget::staticMetaObject.className()))
                if (auto *widget = qobject_cast<Widget *>(object))
                    return new Accessible(widget);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
