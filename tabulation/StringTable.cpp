#include "StringTable.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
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

void StringTable::SetCell(int col, int row, std::string_view text)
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

void StringTable::ReserveRow(int row, std::size_t textBytes, int cells)
{
    if (row < 0 || row >= RowCount())
        return;
    rows[row].text.reserve(textBytes);
    rows[row].ends.reserve(std::min(cells, colCount));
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

// A tree of minimums over a sequence of ranks: the leftmost position from a given one on whose
// rank is below a bound is found, and a position's rank changed, in O(log n).
class MinimumTree
{
public:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    explicit MinimumTree(const std::vector<int> &ranks)
    {
        while (leaves < ranks.size())
            leaves *= 2;
        nodes.assign(2 * leaves, std::numeric_limits<int>::max());
        std::copy(ranks.begin(), ranks.end(), nodes.begin() + leaves);
        for (std::size_t k = leaves - 1; k >= 1; --k)
            nodes[k] = std::min(nodes[2 * k], nodes[2 * k + 1]);
    }

    void Set(std::size_t position, int rank)
    {
        std::size_t k = leaves + position;
        nodes[k] = rank;
        for (k /= 2; k >= 1; k /= 2)
            nodes[k] = std::min(nodes[2 * k], nodes[2 * k + 1]);
    }

    std::size_t FirstBelow(std::size_t from, int bound) const
    {
        return Find(1, 0, leaves, from, bound);
    }

private:
    std::size_t Find(std::size_t node, std::size_t low, std::size_t high, std::size_t from,
                     int bound) const
    {
        if (high <= from || nodes[node] >= bound)
            return None;
        if (high - low == 1)
            return low;
        const std::size_t middle = (low + high) / 2;
        const std::size_t left = Find(2 * node, low, middle, from, bound);
        return left != None ? left : Find(2 * node + 1, middle, high, from, bound);
    }

    std::size_t leaves = 1;
    std::vector<int> nodes;
};

} // namespace

void StringTable::SortRowsByColumn(int first, int column)
{
    first = std::max(first, 0);
    const int count = RowCount();
    if (first >= count - 1)
        return;

    // The keys as ranks: equal texts share a rank, and ranks order as the texts' bytes do
    // (std::string_view compares through char_traits<char>, as unsigned values).
    const std::size_t n = count - first;
    std::vector<std::string_view> texts(n);
    for (std::size_t k = 0; k < n; ++k)
        texts[k] = CellView(column, first + static_cast<int>(k));
    std::vector<int> byText(n);
    for (std::size_t k = 0; k < n; ++k)
        byText[k] = static_cast<int>(k);
    std::sort(byText.begin(), byText.end(), [&texts](int a, int b) { return texts[a] < texts[b]; });
    std::vector<int> rank(n);
    for (std::size_t k = 0, r = 0; k < n; ++k) {
        if (k > 0 && texts[byText[k]] != texts[byText[k - 1]])
            ++r;
        rank[byText[k]] = static_cast<int>(r);
    }

    // The exchange sort, exchange for exchange: in pass i the key of position i is held aside
    // and compared with every later key; where it is greater, the two change places and the
    // smaller one is held from then on. A key is its text's rank and its row, so that a pass
    // is a loop without branches over integers.
    std::vector<std::uint64_t> keys(n);
    for (std::size_t k = 0; k < n; ++k)
        keys[k] = std::uint64_t(rank[k]) << 32 | k;
    const auto rankOf = [](std::uint64_t key) { return static_cast<int>(key >> 32); };
    // Only the exchanges change anything, and each one is at the next position whose key is
    // below the held one. When the last pass made few exchanges, a tree of minimums finds those
    // positions without comparing the keys in between, and the pass costs its exchanges instead
    // of the length of the table; when exchanges are many, the plain loop is cheaper.
    std::optional<MinimumTree> tree;
    std::size_t depth = 1;
    while ((std::size_t(1) << depth) < n)
        ++depth;
    std::size_t lastExchanges = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::uint64_t held = keys[i];
        std::size_t exchanges = 0;
        if ((lastExchanges + 1) * depth * 4 < n - i) {
            if (!tree) {
                for (std::size_t k = 0; k < n; ++k)
                    rank[k] = rankOf(keys[k]);
                tree.emplace(rank);
            }
            for (std::size_t j = i;
                 (j = tree->FirstBelow(j + 1, rankOf(held))) != MinimumTree::None; ++exchanges) {
                std::swap(held, keys[j]);
                tree->Set(j, rankOf(keys[j]));
            }
        } else {
            tree.reset();
            for (std::size_t j = i + 1; j < n; ++j) {
                const std::uint64_t key = keys[j];
                const bool greater = rankOf(held) > rankOf(key);
                keys[j] = greater ? held : key;
                held = greater ? key : held;
                exchanges += greater;
            }
        }
        keys[i] = held;
        lastExchanges = exchanges;
    }

    std::vector<Row> sorted;
    sorted.reserve(n);
    for (const std::uint64_t key : keys)
        sorted.push_back(std::move(rows[first + static_cast<std::uint32_t>(key)]));
    std::move(sorted.begin(), sorted.end(), rows.begin() + first);
}
