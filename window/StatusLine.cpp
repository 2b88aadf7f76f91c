#include "StatusLine.h"

#include "AccessibleFactory.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QTimer>

#include <algorithm>
#include <cmath>

StatusLine::StatusLine(QWidget *parent) : QLabel(parent)
{
    InstallAccessibleRole<StatusLine, QAccessible::Notification>();
    setObjectName(QStringLiteral("statusLine"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(8, 2, 8, 2);
}

// Its line is there from the start, the height of a line of the font it has now (the window's,
// set after it is made): the window does not move when the first text comes. A line takes its
// leading too where the font has one, and is rounded up, as the text's layout does (GDI's faces
// on Windows have fractional heights, which QFontMetrics rounds to the nearest pixel).
QSize StatusLine::minimumSizeHint() const
{
    const QSize label = QLabel::minimumSizeHint();
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    const int line = static_cast<int>(std::ceil(std::max(metrics.height(), metrics.lineSpacing())));
    return {label.width(), std::max(label.height(), line + margins.top() + margins.bottom())};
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
