#include "ColourName.h"

#include <algorithm>
#include <cmath>

namespace {

struct Hue
{
    int below; // degrees
    const char *name;
};

// The hue circle cut where French speakers change words.
constexpr Hue Hues[] = {{15, "rouge"},   {45, "orange"},     {70, "jaune"},
                        {160, "vert"},   {195, "turquoise"}, {255, "bleu"},
                        {285, "violet"}, {335, "magenta"},   {361, "rouge"}};

std::string HueName(int hue)
{
    for (const Hue &range : Hues) {
        if (hue < range.below)
            return range.name;
    }
    return "rouge";
}

// Hue in whole degrees (-1 for a grey), saturation and lightness 0 .. 255, rounded as Qt's
// QColor::toHsl() rounds them (16-bit channels in single precision), so that the window's names
// stay the ones its users heard before.
struct Hsl
{
    int hue;
    int saturation;
    int lightness;
};

int Div257(int value)
{
    return (value - (value >> 8) + 0x80) >> 8;
}

int To16Bits(float value)
{
    return static_cast<int>(std::lround(value * 65535.0f));
}

Hsl ToHsl(Rgb colour)
{
    const float r = static_cast<float>(colour.red * 257) / 65535.0f;
    const float g = static_cast<float>(colour.green * 257) / 65535.0f;
    const float b = static_cast<float>(colour.blue * 257) / 65535.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    const float sum = max + min;
    const float lightness = 0.5f * sum;
    if (delta == 0.0f)
        return {-1, 0, Div257(To16Bits(lightness))};
    const float saturation = lightness < 0.5f ? delta / sum : delta / (2.0f - sum);
    float hue = 0.0f;
    if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = 2.0f + (b - r) / delta;
    else
        hue = 4.0f + (r - g) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    return {static_cast<int>(std::lround(hue * 100.0f)) / 100, Div257(To16Bits(saturation)),
            Div257(To16Bits(lightness))};
}

} // namespace

// Lightness and saturation in percent: below 12 % light everything is black, above 94 % white,
// and under 15 % saturation a grey.
std::string ColourName(Rgb colour)
{
    const Hsl hsl = ToHsl(colour);
    const int lightness = hsl.lightness * 100 / 255;
    const int saturation = hsl.saturation * 100 / 255;
    if (lightness < 12)
        return "noir";
    if (lightness > 94)
        return "blanc";
    const bool light = lightness > 70;
    const bool dark = lightness < 30;
    if (saturation < 15)
        return light ? "gris clair" : dark ? "gris fonc\xE9" : "gris";
    const std::string hue = HueName(hsl.hue);
    if (light && (hue == "rouge" || hue == "magenta"))
        return "rose";
    if (hue == "orange" && lightness < 45)
        return "marron";
    if (light)
        return hue + " clair";
    if (dark)
        return hue + " fonc\xE9";
    return hue;
}

std::string ColourInWords(Rgb colour)
{
    return ColourName(colour) + " (#" + HexColour(colour) + ")";
}
