#pragma once

#include "PublishedCells.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The box of the published document as a browser draws it, in CSS pixels: the table's border and
// size from its attributes, and what a browser gives a bordered table by default (2 pixels
// between cells, cells with a 1-pixel border and 1 pixel of padding).
struct TableBox
{
    double width = 800;
    double height = 395;
    double border = 3;
    double spacing = 2;
    double cellBorder = 1;
    double cellPadding = 1;
    // A cell's width and height attributes: the content's width, the border box's height.
    double cellWidth = 130;
    double cellHeight = 60;
    // The height of one line of text.
    double lineHeight = 18;

    // What a cell adds around its text, on each side.
    double CellInset() const { return cellBorder + cellPadding; }
};

// The width of a Windows-1252 text on one line, in pixels.
using MeasureText = std::function<double(std::string_view)>;

// Where a browser puts each cell of the published table: edges measured from the table's outer
// top-left corner, the cells' border boxes.
struct TableGeometry
{
    std::vector<double> columnLefts;
    std::vector<double> columnWidths;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;
    double width = 0;
    double height = 0;
};

// The table laid out as a browser lays out a table of fixed-width cells in its automatic layout:
// each column at least as wide as its widest unbreakable piece of text and, when that is less, as
// its cells' width; the table's width shared out between the columns in proportion to those widths;
// each row as high as its tallest cell's wrapped lines and at least the cells' height, the table's
// height shared out between the rows the same way.
TableGeometry LayOutTable(const PublishedCells &cells, const MeasureText &measure,
                          const TableBox &box = {});

// The lines a browser shows of one line of a cell in width pixels: white space collapsed, broken
// at a space, or after a hyphen inside a word, where the next piece would pass the width (a piece
// longer than the width stands alone).
std::vector<std::string> WrapLine(std::string_view line, double width, const MeasureText &measure);
// The same for every line of a cell's text.
std::vector<std::string> WrapCell(std::string_view text, double width, const MeasureText &measure);
