#pragma once

#include "PublishedCells.h"
#include "TableStyle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The width of a Windows-1252 text on one line, in pixels.
using MeasureText = std::function<double(std::string_view)>;

// How the text of the cells is measured: each text's width and the height of one line.
struct TextMetrics
{
    MeasureText width;
    double lineHeight = 18;
};

// The published table laid out as a browser lays out a table of fixed-width cells in its automatic
// layout, in CSS pixels, edges measured from the table's outer top-left corner (the cells' border
// boxes). Made in steps: each column's minimum (its widest unbreakable piece of text) and
// preferred width (its cells' width, or the minimum when that is more) from every cell; the
// table's width shared out between the columns; then each row, only when it is asked for, as high
// as its tallest cell's wrapped lines and at least the cells' height, those lines kept. Rows are
// laid out in order: a row not laid out yet counts as the cells' height. Once the last row is laid
// out, a table lower than its height has the rest shared out between its rows.
// The layout reads the cells it was made from: they must outlive it and not change.
class TableLayout
{
public:
    TableLayout();
    TableLayout(const PublishedCells &cells, TextMetrics metrics,
                const TableStyle &style = PublishedStyle);
    TableLayout(TableLayout &&) noexcept;
    TableLayout &operator=(TableLayout &&) noexcept;
    ~TableLayout();

    int RowCount() const { return rowCount; }
    int ColumnCount() const { return static_cast<int>(columnWidths.size()); }
    double ColumnLeft(int column) const { return columnLefts[column]; }
    double ColumnWidth(int column) const { return columnWidths[column]; }
    double Width() const { return width; }
    // The style the table is laid out in, which whoever draws the layout draws it in too.
    const TableStyle &Style() const { return style; }

    // Lays out every row before end that is not laid out yet.
    void LayOutRows(int end);
    int RowsLaidOut() const { return static_cast<int>(rowHeights.size()); }
    bool Complete() const { return RowsLaidOut() == rowCount; }

    double RowTop(int row) const;
    double RowHeight(int row) const;
    // The row under y, or RowCount() below the last row.
    int RowAt(double y) const;
    double Height() const;
    // A laid-out cell's lines as the browser shows them, wrapped at its column's width; a cell of
    // a row not laid out yet has none.
    const std::vector<std::string> &Lines(int row, int column) const;

    // The widths of texts and the widest pieces of lines, each measured once.
    struct Measure;

private:
    // A cell's lines wrapped at its column's width.
    std::vector<std::string> WrapCell(int row, int column);
    void StretchRows();

    const PublishedCells *cells = nullptr;
    TableStyle style;
    double lineHeight = 0;
    std::unique_ptr<Measure> measure;
    int rowCount = 0;
    std::vector<double> columnLefts;
    std::vector<double> columnWidths;
    double width = 0;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;
    // Row after row, one entry a cell.
    std::vector<std::vector<std::string>> lines;
};

// The whole table laid out at once.
TableLayout LayOutTable(const PublishedCells &cells, TextMetrics metrics,
                        const TableStyle &style = PublishedStyle);

// The steps of the columns' widths, for n columns whose widest pieces (plus their cells' insets)
// are minimum: the preferred widths, then the widths that share available between them.
std::vector<double> PreferredWidths(const std::vector<double> &minimum, double cellWidth);
std::vector<double> ShareWidth(const std::vector<double> &minimum,
                               const std::vector<double> &preferred, double available);

// The lines a browser shows of one line of a cell in width pixels: white space collapsed, broken
// at a space, or after a hyphen inside a word, where the next piece would pass the width (a piece
// longer than the width stands alone).
std::vector<std::string> WrapLine(std::string_view line, double width, const MeasureText &measure);
