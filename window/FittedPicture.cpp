#include "FittedPicture.h"

#include <QPainter>

FittedPicture::FittedPicture(QPixmap picture, QWidget *parent)
    : QWidget(parent), picture(std::move(picture))
{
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
