#include "StringTable.h"

#include "ExchangeSortOrder.h"
#include "WordScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Copies short texts, a calendar cell, a day name or a part of an entry, without a call: a
// few loads and stores, overlapping where the length is not a power of two.
inline void CopyBytes(char *to, const char *from, std::size_t count)
{
    if (count >= WordScan::WordBytes) {
        if (count > 2 * WordScan::WordBytes) {
            std::memcpy(to, from, count);
            return;
        }
        const WordScan::Word first = WordScan::LoadWord(from);
        const WordScan::Word last = WordScan::LoadWord(from + count - WordScan::WordBytes);
        WordScan::StoreWord(to, first);
        WordScan::StoreWord(to + count - WordScan::WordBytes, last);
    } else if (constexpr std::size_t Half = sizeof(std::uint32_t); count >= Half) {
        std::uint32_t first, last;
        std::memcpy(&first, from, Half);
        std::memcpy(&last, from + count - Half, Half);
        std::memcpy(to, &first, Half);
        std::memcpy(to + count - Half, &last, Half);
    } else if (count != 0) {
        const char first = from[0], middle = from[count / 2], last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}

} // namespace

StringTable::StringTable(int colCount, int rowCount)
{
    SetColCount(colCount);
    SetRowCount(rowCount);
}

void StringTable::SetColCount(int count)
{
    colCount = std::max(count, 1);
    // The cut cells' texts stay in the rows' room, unread.
    for (auto &row : rows)
        row.cells = std::min(row.cells, static_cast<std::uint32_t>(colCount));
}

void StringTable::SetRowCount(int count)
{
    const std::size_t newCount = std::max(count, 1);
    if (newCount >= rows.size()) {
        rows.resize(newCount);
        return;
    }
    for (std::size_t r = newCount; r < rows.size(); ++r) {
        ownedBytes -= rows[r].textRoom;
        ownedEnds -= rows[r].cellRoom;
    }
    rows.resize(newCount);
    CompactIfWasted();
}

void StringTable::SetCell(int col, int row, std::string_view text)
{
    SetCellJoined(col, row, {text});
}

void StringTable::SetCellJoined(int col, int row, std::initializer_list<std::string_view> pieces)
{
    if (!Contains(col, row))
        return;
    // A text of this table's own would move or be overwritten as the row makes room for it.
    const Measure measure = MeasureTexts(pieces);
    if (measure.ownText) {
        std::string joined;
        joined.reserve(measure.bytes);
        for (const std::string_view piece : pieces)
            joined += piece;
        SetCellJoined(col, row, {joined});
        return;
    }
    Row &cells = rows[row];
    const std::uint32_t size = TextSize(cells);
    const auto length = static_cast<std::uint32_t>(measure.bytes);
    char *to;
    if (static_cast<std::uint32_t>(col) >= cells.cells) {
        if (length == 0)
            return;
        Grow(cells, std::size_t(size) + length, std::size_t(col) + 1);
        // The cells between the last stored one and this one are empty: they all end where the
        // text ends now.
        std::uint32_t *rowEnds = ends.data() + cells.cellEnds;
        std::fill(rowEnds + cells.cells, rowEnds + col, size);
        rowEnds[col] = size + length;
        cells.cells = col + 1;
        to = bytes.data() + cells.text + size;
    } else {
        const std::uint32_t start = col == 0 ? 0 : ends[cells.cellEnds + col - 1];
        const std::uint32_t oldLength = ends[cells.cellEnds + col] - start;
        if (length > oldLength)
            Grow(cells, std::size_t(size) - oldLength + length, cells.cells);
        char *rowText = bytes.data() + cells.text;
        if (length != oldLength)
            std::memmove(rowText + start + length, rowText + start + oldLength,
                         size - start - oldLength);
        std::uint32_t *rowEnds = ends.data() + cells.cellEnds;
        for (std::uint32_t c = col; c < cells.cells; ++c)
            rowEnds[c] = rowEnds[c] - oldLength + length;
        to = rowText + start;
    }
    for (const std::string_view piece : pieces) {
        CopyBytes(to, piece.data(), piece.size());
        to += piece.size();
    }
}

void StringTable::SetCells(int firstCol, int row, std::initializer_list<std::string_view> texts)
{
    const Measure measure = MeasureTexts(texts);
    const std::size_t length = measure.bytes;
    if (measure.ownText) {
        // Writing one cell may move the others' texts: they are copied first.
        std::vector<std::string> copies(texts.begin(), texts.end());
        int col = firstCol;
        for (const std::string &text : copies)
            SetCell(col++, row, text);
        return;
    }
    const int count = static_cast<int>(texts.size());
    if (firstCol < 0 || row < 0 || row >= RowCount() || firstCol + count > colCount ||
        static_cast<std::uint32_t>(firstCol) < rows[row].cells) {
        int col = firstCol;
        for (const std::string_view text : texts)
            SetCell(col++, row, text);
        return;
    }
    Row &cells = rows[row];
    std::uint32_t size = TextSize(cells);
    Grow(cells, size + length, std::size_t(firstCol) + count);
    std::uint32_t *rowEnds = ends.data() + cells.cellEnds;
    std::fill(rowEnds + cells.cells, rowEnds + firstCol, size);
    char *rowText = bytes.data() + cells.text;
    for (const std::string_view text : texts) {
        CopyBytes(rowText + size, text.data(), text.size());
        size += static_cast<std::uint32_t>(text.size());
        rowEnds[firstCol++] = size;
    }
    cells.cells = firstCol;
}

void StringTable::ReserveRow(int row, std::size_t textBytes, int cells)
{
    if (row < 0 || row >= RowCount())
        return;
    Grow(rows[row], textBytes, std::max(cells, 0));
}

void StringTable::Reserve(std::size_t textBytes, std::size_t cells)
{
    bytes.Reserve(bytes.size() + textBytes);
    ends.Reserve(ends.size() + cells);
}

void StringTable::SetRow(int row, std::string_view texts, std::span<const std::uint32_t> cellEnds,
                         std::size_t spareBytes, int spareCells)
{
    if (row < 0 || row >= RowCount())
        return;
    if (IsOwnText(texts)) {
        const std::string copy(texts);
        SetRow(row, copy, cellEnds, spareBytes, spareCells);
        return;
    }
    const std::size_t cells = std::min(cellEnds.size(), static_cast<std::size_t>(colCount));
    const std::uint32_t size = cells == 0 ? 0 : cellEnds[cells - 1];
    Row &target = rows[row];
    const std::size_t textRoom = size + spareBytes;
    const std::size_t cellRoom = cells + std::max(spareCells, 0);
    if (textRoom > target.textRoom || cellRoom > target.cellRoom) {
        // Nothing of the old content is kept: the row starts with no room and gets just this.
        Release(target);
        Grow(target, textRoom, cellRoom);
    }
    if (size != 0)
        std::memcpy(bytes.data() + target.text, texts.data(), size);
    if (cells != 0)
        std::memcpy(ends.data() + target.cellEnds, cellEnds.data(), cells * sizeof(std::uint32_t));
    target.cells = static_cast<std::uint32_t>(cells);
}

void StringTable::MakeRoom(Row &row, std::size_t textBytes, std::size_t cells)
{
    const bool moreText = textBytes > row.textRoom;
    const bool moreCells = cells > row.cellRoom;
    if (!moreText && !moreCells)
        return;
    // Only a row that leaves a stretch behind makes waste.
    const bool textAtEnd = row.text + row.textRoom == bytes.size();
    const bool cellsAtEnd = row.cellEnds + row.cellRoom == ends.size();
    if ((moreText && row.textRoom != 0 && !textAtEnd) ||
        (moreCells && row.cellRoom != 0 && !cellsAtEnd))
        CompactIfWasted();
    // A row that keeps growing moves a number of times that grows as the log of its size.
    if (moreText) {
        const std::size_t room = std::max<std::size_t>(textBytes, 2 * std::size_t(row.textRoom));
        if (row.text + row.textRoom != bytes.size()) {
            const std::size_t to = bytes.Extend(room);
            if (const std::uint32_t size = TextSize(row); size != 0)
                std::memcpy(bytes.data() + to, bytes.data() + row.text, size);
            row.text = to;
        } else {
            bytes.Extend(room - row.textRoom);
        }
        ownedBytes += room - row.textRoom;
        row.textRoom = static_cast<std::uint32_t>(room);
    }
    if (moreCells) {
        const std::size_t room = std::max<std::size_t>(cells, 2 * std::size_t(row.cellRoom));
        if (row.cellEnds + row.cellRoom != ends.size()) {
            const std::size_t to = ends.Extend(room);
            if (row.cells != 0)
                std::memcpy(ends.data() + to, ends.data() + row.cellEnds,
                            row.cells * sizeof(std::uint32_t));
            row.cellEnds = to;
        } else {
            ends.Extend(room - row.cellRoom);
        }
        ownedEnds += room - row.cellRoom;
        row.cellRoom = static_cast<std::uint32_t>(room);
    }
}

void StringTable::Forget(Row &row)
{
    ownedBytes -= row.textRoom;
    ownedEnds -= row.cellRoom;
    row = Row();
    CompactIfWasted();
}

void StringTable::CompactIfWasted()
{
    // Small arenas are left as they are: compacting them often would cost more than it saves.
    constexpr std::size_t SmallArena = 4096;
    const bool bytesWasted = bytes.size() > SmallArena && bytes.size() - ownedBytes > ownedBytes;
    const bool endsWasted = ends.size() > SmallArena && ends.size() - ownedEnds > ownedEnds;
    if (!bytesWasted && !endsWasted)
        return;
    Arena<char> newBytes;
    Arena<std::uint32_t> newEnds;
    // Room for the rows' own stretches and as much again, so that the rows that grow next do
    // not make the arenas grow at once.
    newBytes.Reserve(2 * ownedBytes);
    newEnds.Reserve(2 * ownedEnds);
    for (Row &row : rows) {
        // Rows without texts or cells may own no room, and an arena no block.
        const std::size_t text = newBytes.Extend(row.textRoom);
        if (const std::uint32_t size = TextSize(row); size != 0)
            std::memcpy(newBytes.data() + text, bytes.data() + row.text, size);
        row.text = text;
        const std::size_t cellEnds = newEnds.Extend(row.cellRoom);
        if (row.cells != 0)
            std::memcpy(newEnds.data() + cellEnds, ends.data() + row.cellEnds,
                        row.cells * sizeof(std::uint32_t));
        row.cellEnds = cellEnds;
    }
    bytes = std::move(newBytes);
    ends = std::move(newEnds);
}

void StringTable::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    Release(rows[row]);
    // The table keeps at least one row: deleting the only row empties it.
    if (RowCount() > 1)
        rows.erase(rows.begin() + row);
}

void StringTable::ExchangeRows(int a, int b)
{
    if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount())
        return;
    std::swap(rows[a], rows[b]);
}

bool operator==(const StringTable &a, const StringTable &b)
{
    if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount())
        return false;
    for (int r = 0; r < a.RowCount(); ++r) {
        for (int c = 0; c < a.ColCount(); ++c) {
            if (a.CellView(c, r) != b.CellView(c, r))
                return false;
        }
    }
    return true;
}

std::vector<int> StringTable::SortRowsByColumn(int first, int column)
{
    first = std::max(first, 0);
    if (first >= RowCount() - 1)
        return std::vector<int>(std::max(RowCount() - first, 0), 0); // one row at most: it stays
    std::vector<std::string_view> keys(RowCount() - first);
    for (std::size_t k = 0; k < keys.size(); ++k)
        keys[k] = CellView(column, first + static_cast<int>(k));
    std::vector<int> order = ExchangeSortOrder(keys);
    // Rows move along the cycles of the permutation, one at a time. A place done is marked by
    // the complement of its origin, which is taken back at the end: the order is returned whole.
    for (std::size_t p = 0; p < order.size(); ++p) {
        if (order[p] < 0 || order[p] == static_cast<int>(p))
            continue;
        const Row held = rows[first + p];
        std::size_t place = p;
        while (order[place] != static_cast<int>(p)) {
            const std::size_t from = order[place];
            rows[first + place] = rows[first + from];
            order[place] = ~order[place];
            place = from;
        }
        rows[first + place] = held;
        order[place] = ~order[place];
    }
    for (int &from : order) {
        if (from < 0)
            from = ~from;
    }
    return order;
}
