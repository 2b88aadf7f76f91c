#include "RaisedPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLayout>

namespace {

QAccessibleInterface *PanelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RaisedPanel"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

RaisedPanel::RaisedPanel(const QString &name, QWidget *parent) : QFrame(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PanelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAttribute(Qt::WA_LayoutOnEntireRect);
}

QSize RaisedPanel::WithoutBorder(QSize size) const
{
    if (!layout() || !size.isValid())
        return size;
    const QMargins border = contentsMargins();
    return size.shrunkBy(border).expandedTo({0, 0});
}
