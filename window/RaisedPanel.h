#pragma once

#include <QFrame>

// A panel with the platform's raised border whose layout places the children in the panel's own
// coordinates, border included, as the form does: the border is drawn over the panel's edge, and
// the panel is as large as its layout asks, not larger by the border.
// Assistive tools read it as a panel, a group of controls, rather than as Qt reads a QFrame: a
// frame, which screen readers take for a window.
class RaisedPanel : public QFrame
{
    Q_OBJECT

public:
    explicit RaisedPanel(const QString &name, QWidget *parent);

    QSize sizeHint() const override { return WithoutBorder(QFrame::sizeHint()); }
    QSize minimumSizeHint() const override { return WithoutBorder(QFrame::minimumSizeHint()); }

private:
    // A layout's sizes count the border beside the children; here it lies under them.
    QSize WithoutBorder(QSize size) const;
};
