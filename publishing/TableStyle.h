#pragma once

#include "Rgb.h"

#include <string_view>

inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Black{0, 0, 0};

// The colours of a published table, chosen for each publishing: filled cells on cell, every
// cell's text in font.
struct HtmlColours
{
    Rgb cell = Yellow;
    Rgb font = Black;
};

// The published table's look, written once: what the document says of it (its border, width and
// height, each cell's size, font and font style) and what a browser adds when it shows the document
// (the page's margin, the space between cells, each cell's border and padding, the default font
// size, the colours of the bevelled borders). The writer writes the document from it; the window
// lays the table out and paints it from it. In CSS pixels.
struct TableStyle
{
    int border = 3;
    int width = 800;
    int height = 395;
    // A cell's width and height attributes: the content's width, the border box's height.
    int cellWidth = 130;
    int cellHeight = 60;
    std::string_view fontFamily = "Arial";
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontPixelSize = 16;

    int pageMargin = 8;
    int spacing = 2;
    int cellBorder = 1;
    int cellPadding = 1;
    // The raised border of the table and the sunken one of each cell.
    Rgb lightEdge{168, 168, 168};
    Rgb darkEdge{84, 84, 84};
    Rgb page{255, 255, 255};

    // What a cell adds around its text, on each side.
    constexpr int CellInset() const { return cellBorder + cellPadding; }
};

inline constexpr TableStyle PublishedStyle{};
