#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>

// Qt asks its accessibility factories for a widget's interface by class name, from the widget's
// own class up to QWidget; a widget class of ours whose role or interface is not Qt's default
// installs one factory for its own class name, once per run. Widget must carry Q_OBJECT, so that
// its name is its own and not its base class's.

// Installs, once, the factory that gives every Widget the interface Make(widget).
template<typename Widget, QAccessibleInterface *(*Make)(Widget *)>
void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(
                [](const QString &className, QObject *object) -> QAccessibleInterface * {
                    if (className != QLatin1String(Widget::staticMetaObject.className()))
                        return nullptr;
                    return Make(static_cast<Widget *>(object));
                });
        return true;
    }();
    Q_UNUSED(installed);
}

template<typename Widget, QAccessible::Role role>
QAccessibleInterface *WidgetWithRole(Widget *widget)
{
    return new QAccessibleWidget(widget, role);
}

// Installs, once, Qt's own interface for every Widget, with another role.
template<typename Widget, QAccessible::Role role>
void InstallAccessibleRole()
{
    InstallAccessibleFactory<Widget, WidgetWithRole<Widget, role>>();
}
