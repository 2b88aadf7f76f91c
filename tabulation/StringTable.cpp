#include "StringTable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

StringTable::StringTable(int colCount, int rowCount)
{
    SetColCount(colCount);
    SetRowCount(rowCount);
}

void StringTable::SetColCount(int count)
{
    colCount = std::max(count, 1);
    for (auto &row : rows) {
        if (static_cast<int>(row.ends.size()) > colCount) {
            row.ends.resize(colCount);
            row.text.resize(row.ends.back());
        }
    }
}

void StringTable::SetRowCount(int count)
{
    rows.resize(std::max(count, 1));
}

std::string_view StringTable::CellView(int col, int row) const
{
    if (!Contains(col, row))
        return {};
    const Row &cells = rows[row];
    if (col >= static_cast<int>(cells.ends.size()))
        return {};
    const std::uint32_t start = col == 0 ? 0 : cells.ends[col - 1];
    return std::string_view(cells.text).substr(start, cells.ends[col] - start);
}

void StringTable::SetCell(int col, int row, std::string text)
{
    if (!Contains(col, row))
        return;
    Row &cells = rows[row];
    const int stored = static_cast<int>(cells.ends.size());
    if (col >= stored) {
        if (text.empty())
            return;
        // The cells between the last stored one and this one are empty: they all end where the
        // text ends now.
        cells.ends.resize(col, static_cast<std::uint32_t>(cells.text.size()));
        cells.text += text;
        cells.ends.push_back(static_cast<std::uint32_t>(cells.text.size()));
        return;
    }
    const std::uint32_t start = col == 0 ? 0 : cells.ends[col - 1];
    const std::uint32_t oldSize = cells.ends[col] - start;
    cells.text.replace(start, oldSize, text);
    const std::uint32_t newSize = static_cast<std::uint32_t>(text.size());
    for (int c = col; c < stored; ++c)
        cells.ends[c] = cells.ends[c] - oldSize + newSize;
}

void StringTable::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    if (RowCount() == 1) {
        // The table keeps at least one row: deleting the only row empties it.
        rows.front() = Row();
        return;
    }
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

namespace {

// Sixteen bytes of a text from position `from`, big-endian and padded with zero bytes, so that
// comparing two such integers orders them as their texts whenever the integers differ.
std::uint64_t PrefixBytes(std::string_view text, std::size_t from)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        prefix <<= 8;
        if (i < text.size())
            prefix |= static_cast<unsigned char>(text[i]);
    }
    return prefix;
}

struct SortKey
{
    std::uint64_t high; // bytes 0 .. 7
    std::uint64_t low; // bytes 8 .. 15
    int row;
};

} // namespace

void StringTable::SortRowsByColumn(int first, int column)
{
    first = std::max(first, 0);
    const int count = RowCount();
    if (first >= count - 1)
        return;

    // The exchange sort runs on small keys that remember their rows; the rows move once at the
    // end. The outcome is the same sequence of exchanges as on the table itself, but each
    // comparison is of two integers unless the texts share their first sixteen bytes.
    std::vector<std::string_view> texts(count);
    std::vector<SortKey> keys;
    keys.reserve(count - first);
    for (int r = first; r < count; ++r) {
        texts[r] = CellView(column, r);
        keys.push_back({PrefixBytes(texts[r], 0), PrefixBytes(texts[r], 8), r});
    }
    // std::string_view compares through char_traits<char>, which orders bytes as unsigned values.
    const auto greater = [&texts](const SortKey &a, const SortKey &b) {
        if (a.high != b.high)
            return a.high > b.high;
        if (a.low != b.low)
            return a.low > b.low;
        return texts[a.row] > texts[b.row];
    };
    const std::size_t n = keys.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Row i's key is held aside while it is compared with every later row; an exchange
        // leaves the later row's key in its place and takes that row's key in hand.
        SortKey current = keys[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            if (greater(current, keys[j]))
                std::swap(current, keys[j]);
        }
        keys[i] = current;
    }

    std::vector<Row> sorted;
    sorted.reserve(n);
    for (const auto &key : keys)
        sorted.push_back(std::move(rows[key.row]));
    std::move(sorted.begin(), sorted.end(), rows.begin() + first);
}
