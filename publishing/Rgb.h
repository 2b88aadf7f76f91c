#pragma once

#include <string>

// A colour as the document writes it: red, green and blue, 0 to 255 each.
struct Rgb
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// "RRGGBB" in upper-case hexadecimal: the document's colour attributes and the colour's value in
// words both write it so.
std::string HexColour(Rgb colour);
