#pragma once

#include "StringTable.h"
#include "TableStyle.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The published table as a grid of cells, for a view that draws it itself: the same cells, in
// the same order and colours, as the document that WritePublishedTable writes from the same
// week table (column 0 left out; a cell is filled exactly when its text is not empty).
class PublishedCells
{
public:
    PublishedCells() = default;
    // headingRows: the week table's heading rows, as its layout gave them (ImportResult).
    PublishedCells(const StringTable &weekTable, std::span<const int> headingRows,
                   const HtmlColours &colours);

    int RowCount() const { return rowCount; }
    int ColumnCount() const { return columnCount; }
    // The cell's text, Windows-1252, its lines separated by line feeds.
    std::string_view Text(int row, int column) const;
    // The cell's lines, as the document's <BR> separate them; an empty cell has none.
    std::vector<std::string_view> Lines(int row, int column) const;
    // Filled cells are drawn on Colours().cell, the others on white.
    bool Filled(int row, int column) const { return !Text(row, column).empty(); }
    const HtmlColours &Colours() const { return colours; }
    // A week's heading row: its day names, Monday's first, each with its date once the week has
    // an absence that day.
    bool HeadingRow(int row) const;

private:
    int rowCount = 0;
    int columnCount = 0;
    // Row after row, one text a cell.
    std::vector<std::string> texts;
    std::vector<bool> headingRow; // indexed by row
    HtmlColours colours;
};

// The lines of a cell text: split at each line feed, an empty text having none.
std::vector<std::string_view> CellLines(std::string_view text);
