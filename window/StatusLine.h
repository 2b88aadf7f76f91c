#pragma once

#include <QLabel>
#include <QString>

// The line at the foot of the window that says how the last step ended ("Liste prise : ...",
// "Tableau copié ..."), and has screen readers say it as it changes. Qt 6.4 has no announcement
// on Linux's AT-SPI and no live region; Orca speaks a notification when it is shown. So the line
// is read as a notification, and each new text is told as the notification shown again; it stays
// on the screen all the while, for whoever reads it there.
class StatusLine : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget *parent = nullptr);

    // Shows text at once, and has assistive technology say it, even when it is the same text
    // again, once the events of this turn are out: after the focus has moved, so that a screen
    // reader says the focus first and the outcome last.
    void Say(const QString &text);

    // Has assistive technology say text without showing it: what the window shows already in
    // its own way (the instructions).
    void Tell(const QString &text);

    // At least a line high, even empty.
    QSize minimumSizeHint() const override;
    // As wide as its longest word, as high as its text wrapped at its width.
    QSize sizeHint() const override;

private:
    void Announce();
};
