#include "FittedPicture.h"

#include "AccessibleFactory.h"

#include <QPainter>

FittedPicture::FittedPicture(QPixmap picture, QWidget *parent)
    : QWidget(parent), picture(std::move(picture))
{
    // Qt reads a plain widget as a filler; the picture is an image, read by its name and
    // description.
    InstallAccessibleRole<FittedPicture, QAccessible::Graphic>();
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
