#pragma once

#include "RaisedPanel.h"

#include <QColor>
#include <QString>

// The panel that shows the colour of the table's filled cells, and says it: assistive tools read
// the colour in words (its accessible value and description), for whoever cannot see the panel.
class ColourSwatch : public RaisedPanel
{
    Q_OBJECT

public:
    ColourSwatch(const QString &name, QWidget *parent);

    void SetColour(const QColor &colour);
    QColor Colour() const { return colour; }
    // The colour as a user names it, then its exact value: "jaune (#FFFF00)".
    QString ColourInWords() const;

private:
    QColor colour;
};

// The everyday French name of a colour, as the core names it (ColourName.h).
QString ColourName(const QColor &colour);
