#include "RaisedPanel.h"

#include "AccessibleFactory.h"

#include <QLayout>

RaisedPanel::RaisedPanel(const QString &name, QWidget *parent) : QFrame(parent)
{
    // Qt reads a QFrame as a frame, which screen readers take for a window.
    InstallAccessibleRole<RaisedPanel, QAccessible::Pane>();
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
