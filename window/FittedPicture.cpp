#include "FittedPicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// An image with its size and place, as a picture is read; Qt reads a plain widget as a filler.
class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit PictureAccessible(FittedPicture *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return Picture()->PictureRect().size(); }
    QPoint imagePosition() const override
    {
        return Picture()->mapToGlobal(Picture()->PictureRect().topLeft());
    }

private:
    const FittedPicture *Picture() const { return static_cast<const FittedPicture *>(widget()); }
};

QAccessibleInterface *PictureFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("FittedPicture"))
        return new PictureAccessible(static_cast<FittedPicture *>(object));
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
