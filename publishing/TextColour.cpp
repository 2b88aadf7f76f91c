#include "TextColour.h"

#include <cmath>

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb BlackText{0, 0, 0};

// One sRGB channel, 0 .. 255, as linear light.
double Linear(unsigned char channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
            0.0722 * Linear(colour.blue);
}

} // namespace

Rgb TextColourOn(Rgb cell)
{
    // The contrast ratios (L1 + 0.05) / (L2 + 0.05) of black and of white text on the cell.
    const double onCell = RelativeLuminance(cell) + 0.05;
    const double black = onCell / 0.05;
    const double white = 1.05 / onCell;
    return black >= white ? BlackText : White;
}
