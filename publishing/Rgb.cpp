/*
 * Writes each channel's high four bits, then its low four: 255, 165, 0 gives "FFA500".
 */
#include "Rgb.h"

#include <initializer_list>

std::string HexColour(Rgb colour)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char value : {colour.red, colour.green, colour.blue}) {
        text += digits[value >> 4];
        text += digits[value & 0xF];
    }
    return text;
}
