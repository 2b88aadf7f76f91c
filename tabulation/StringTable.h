#pragma once

#include "Arena.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
    std::string_view CellView(int col, int row) const
    {
        if (!Contains(col, row))
            return {};
        const Row &cells = rows[row];
        if (static_cast<std::uint32_t>(col) >= cells.cells)
            return {};
        const std::uint32_t *rowEnds = ends.data() + cells.cellEnds;
        const std::uint32_t start = col == 0 ? 0 : rowEnds[col - 1];
        return std::string_view(bytes.data() + cells.text + start, rowEnds[col] - start);
    }
    void SetCell(int col, int row, std::string_view text);
    // Writes the pieces, end to end, as the text of one cell: a text made of parts needs no
    // string of its own first.
    void SetCellJoined(int col, int row, std::initializer_list<std::string_view> pieces);
    // The same as writing texts[k] into cell (firstCol + k, row) for each k in turn, in one step
    // when the cells come after the row's last stored one.
    void SetCells(int firstCol, int row, std::initializer_list<std::string_view> texts);
    // Room for a row's texts and cells, so that writing them one by one moves the row at most
    // once. Cells may count columns still to be added; the caller bounds both.
    void ReserveRow(int row, std::size_t textBytes, int cells);
    // Room for the texts and cells of all the rows written next, so that the table's storage
    // grows once.
    void Reserve(std::size_t textBytes, std::size_t cells);
    // Writes a row anew in one step: cell c holds texts from ends[c - 1] (0 for cell 0) to
    // ends[c]; the ends never decrease and the last one is at most texts.size(). Cells past the
    // last column are dropped and the cells after the given ones are empty. Room is kept for
    // spareBytes more bytes and spareCells more cells.
    void SetRow(int row, std::string_view texts, std::span<const std::uint32_t> ends,
                std::size_t spareBytes = 0, int spareCells = 0);

    void DeleteRow(int row);
    // Exchange sort, ascending by the bytes of one column's texts, of rows first .. RowCount() - 1:
    // the rows end where ExchangeSortOrder puts their keys, ties included. Returns where each row
    // came from, so that what belongs to the rows outside the table can follow them: row
    // first + p stood at row first + result[p] before the sort.
    std::vector<int> SortRowsByColumn(int first, int column);

    // Equal when the counts and every cell's text are equal.
    friend bool operator==(const StringTable &a, const StringTable &b);

private:
    // The tests' way to the two members below, which the program itself has no use for.
    friend class StringTableTestAccess;

    // Exchanges two rows, the step of the plain exchange sort that the tests run literally.
    void ExchangeRows(int a, int b);
    // The bytes that the rows' storage takes, their own and unused room alike. Room that rows
    // left behind is reclaimed once it is more than the rows' own, so that rewriting cells again
    // and again does not make the table grow without bound.
    std::size_t StorageBytes() const
    {
        return rows.capacity() * sizeof(Row) + bytes.Capacity() +
                ends.Capacity() * sizeof(std::uint32_t);
    }

    // How many bytes texts hold, and whether one of them lies in the table's own storage.
    struct Measure
    {
        std::size_t bytes = 0;
        bool ownText = false;
    };
    Measure MeasureTexts(std::initializer_list<std::string_view> texts) const
    {
        Measure measure;
        for (const std::string_view text : texts) {
            measure.ownText |= IsOwnText(text);
            measure.bytes += text.size();
        }
        return measure;
    }

    bool Contains(int col, int row) const
    {
        return col >= 0 && col < colCount && row >= 0 && row < RowCount();
    }

    // A row's cells up to its last stored one, their texts end to end in one stretch of
    // `bytes` and their ends in one stretch of `ends`; the cells after them read as empty. A
    // row is a handle into the two arenas, so that rows cost no allocation of their own and
    // exchanging two rows moves no text. Four bytes per cell and its text's own bytes: a copied
    // list of thousands of mostly empty columns stays small.
    struct Row
    {
        std::size_t text = 0; // where its texts start in bytes
        std::size_t cellEnds = 0; // where its cells' ends start in ends
        std::uint32_t textRoom = 0; // bytes of `bytes` the row owns from text on
        std::uint32_t cellRoom = 0; // entries of `ends` the row owns from cellEnds on
        std::uint32_t cells = 0; // cells stored; ends[cellEnds + c] is where cell c's text ends
    };

    // Whether text lies in the table's own storage, which writing a cell may move.
    bool IsOwnText(std::string_view text) const
    {
        // Below the arena, the difference wraps round to a number above its size.
        return !text.empty() &&
                reinterpret_cast<std::uintptr_t>(text.data()) -
                        reinterpret_cast<std::uintptr_t>(bytes.data()) <
                bytes.size();
    }
    std::uint32_t TextSize(const Row &row) const
    {
        return row.cells == 0 ? 0 : ends[row.cellEnds + row.cells - 1];
    }
    // Gives the row room for at least textBytes bytes and cells cells, keeping its content:
    // grown in place at the arenas' end, or moved there.
    void Grow(Row &row, std::size_t textBytes, std::size_t cells)
    {
        if (textBytes > row.textRoom || cells > row.cellRoom)
            MakeRoom(row, textBytes, cells);
    }
    void MakeRoom(Row &row, std::size_t textBytes, std::size_t cells);
    // The row's stretches no longer belong to it.
    void Release(Row &row)
    {
        if (row.textRoom != 0 || row.cellRoom != 0)
            Forget(row);
    }
    void Forget(Row &row);
    // Rebuilds the arenas with only the rows' own stretches, in row order, when more than half
    // of them belongs to no row.
    void CompactIfWasted();

    int colCount = 1;
    // Row-major, so that exchanging two rows moves no text.
    std::vector<Row> rows = std::vector<Row>(1);
    Arena<char> bytes;
    Arena<std::uint32_t> ends; // each relative to its row's text
    std::size_t ownedBytes = 0; // the sum of the rows' textRoom
    std::size_t ownedEnds = 0; // the sum of the rows' cellRoom
};
