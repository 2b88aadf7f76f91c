#pragma once

// Digits of decimal and hexadecimal numbers, as the core reads integers and the converter reads
// colours.
inline constexpr int DecimalBase = 10;
inline constexpr int HexadecimalBase = 16;

// The value of a digit of any base up to 16 ('0' .. '9', 'a' .. 'f', 'A' .. 'F'), or a value
// above every base for any other character.
constexpr int DigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 99;
}
