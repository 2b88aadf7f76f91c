#pragma once

#include "Rgb.h"

#include <QColor>

// The core's colours and Qt's, each way, written once for the window.
inline QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// A colour of any of Qt's specs read as the RGB that the document writes.
inline Rgb ToRgb(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return {static_cast<unsigned char>(rgb.red()), static_cast<unsigned char>(rgb.green()),
            static_cast<unsigned char>(rgb.blue())};
}
