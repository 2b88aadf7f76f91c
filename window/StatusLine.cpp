#include "StatusLine.h"

#include "AccessibleFactory.h"

#include <QAccessible>
#include <QTimer>

#include <algorithm>

StatusLine::StatusLine(QWidget *parent) : QLabel(parent)
{
    InstallAccessibleRole<StatusLine, QAccessible::Notification>();
    setObjectName(QStringLiteral("statusLine"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(8, 2, 8, 2);
    // Its line is there from the start: the window does not move when the first text comes.
    setMinimumHeight(fontMetrics().height() + 4);
}

QSize StatusLine::sizeHint() const
{
    const QSize wrapped = minimumSizeHint();
    return {wrapped.width(), std::max(wrapped.height(), heightForWidth(width()))};
}

void StatusLine::Say(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    QTimer::singleShot(0, this, &StatusLine::Announce);
}

void StatusLine::Tell(const QString &text)
{
    setText({});
    setAccessibleName(text);
    QTimer::singleShot(0, this, &StatusLine::Announce);
}

void StatusLine::Announce()
{
    if (!QAccessible::isActive())
        return;
    // The bridge tells "showing" for ObjectShow: what Orca speaks of a notification.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
