#include "FittedPicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Qt reads a plain widget as a filler; the picture is an image, read by its name and description.
QAccessibleInterface *PictureFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("FittedPicture"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

FittedPicture::FittedPicture(QPixmap picture, QWidget *parent)
    : QWidget(parent), picture(std::move(picture))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PictureFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QRect FittedPicture::PictureRect() const
{
    QSize shown = sizeHint();
    if (shown.width() > width() || shown.height() > height())
        shown.scale(size(), Qt::KeepAspectRatio);
    QRect place({}, shown);
    place.moveCenter(rect().center());
    return place;
}

void FittedPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(PictureRect(), picture);
}
