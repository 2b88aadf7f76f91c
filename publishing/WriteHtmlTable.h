#pragma once

#include "StringTable.h"
#include "WeekTable.h"

#include <string>
#include <string_view>
#include <vector>

struct Rgb
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Black{0, 0, 0};

// The colours of the written table: filled cells on cellColour, text in fontColour (the system's
// window-text colour, resolved by the caller).
struct HtmlColours
{
    Rgb cell = Yellow;
    Rgb font = Black;
};

// "RRGGBB" in upper-case hexadecimal.
std::string HexColour(Rgb colour);

// A cell's text as HTML content: '&', '<' and '>' escaped, each line feed a <BR>.
std::string CellContent(std::string_view text);

// The week table as an HTML document, one line per element, column 0 left out: one <tr> per
// row, filled cells on the cell colour, empty cells holding one space.
std::vector<std::string> WriteHtmlTable(const StringTable &table, int border,
                                        const HtmlColours &colours,
                                        const WeekTableStyle &style = {});

// The document as one text: every line followed by CR LF.
std::string JoinLines(const std::vector<std::string> &lines);
