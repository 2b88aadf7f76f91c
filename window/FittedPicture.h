#pragma once

#include <QPixmap>
#include <QWidget>

// A picture shown whole at its own size when there is room, and scaled down, its proportions
// kept, when there is not: a window narrower than the picture cuts none of it. Assistive tools
// read it as an image, by its accessible name and description.
class FittedPicture : public QWidget
{
    Q_OBJECT

public:
    explicit FittedPicture(QPixmap picture, QWidget *parent = nullptr);

    const QPixmap &Picture() const { return picture; }
    // Where the picture is drawn: centred in the widget, at most at its own size.
    QRect PictureRect() const;

    QSize sizeHint() const override { return picture.deviceIndependentSize().toSize(); }
    QSize minimumSizeHint() const override { return {}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture;
};
