#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A rectangular table of texts addressed (column, row) from 0. Texts are Windows-1252 byte
// strings. Reading outside the bounds yields the empty text; writing outside them does nothing.
class StringTable
{
public:
    StringTable() = default;
    StringTable(int colCount, int rowCount);

    int ColCount() const { return colCount; }
    int RowCount() const { return static_cast<int>(rows.size()); }
    // Counts below 1 are taken as 1. Shrinking discards the cells that fall outside; growing
    // adds empty cells, never the discarded texts.
    void SetColCount(int count);
    void SetRowCount(int count);

    std::string Cell(int col, int row) const { return std::string(CellView(col, row)); }
    // A view valid until the table is next changed.
    std::string_view CellView(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // Room for a row's texts and cells, so that writing them one by one allocates once. Cells may
    // count columns still to be added; the caller bounds both.
    void ReserveRow(int row, std::size_t textBytes, int cells);

    void DeleteRow(int row);
    void ExchangeRows(int a, int b);
    // Exchange sort, ascending by the bytes of one column's texts (unsigned, no collation), of
    // rows first .. RowCount() - 1. Not stable: rows with equal keys may change their order, and
    // that order is part of the result. The rows end where the exchange sort puts them, in
    // O(n log n) time and O(n) memory.
    void SortRowsByColumn(int first, int column);

    // Equal when the counts and every cell's text are equal.
    friend bool operator==(const StringTable &a, const StringTable &b);

private:
    bool Contains(int col, int row) const
    {
        return col >= 0 && col < colCount && row >= 0 && row < RowCount();
    }

    // A row's cells up to its last written non-empty one, their texts end to end in one string;
    // the cells after it read as empty. Four bytes per cell and its text's own bytes: a copied
    // list of thousands of mostly empty columns stays small (an empty std::string is 32 bytes).
    struct Row
    {
        std::string text;
        std::vector<std::uint32_t> ends; // ends[c]: where cell c's text ends in text
    };

    int colCount = 1;
    // Row-major, so that exchanging two rows moves no text.
    std::vector<Row> rows = std::vector<Row>(1);
};
