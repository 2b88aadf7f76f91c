#pragma once

#include "StringTable.h"
#include "StringTableTestAccess.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The exchange sort as the table's contract states it, comparison for comparison and exchange for
// exchange: for every row i from first on and every later row j, rows i and j change places when
// the text of (column, i) is greater than the text of (column, j). Quadratic: the reference that
// the table's own SortRowsByColumn must match exactly, ties included.
inline void LiteralSortRowsByColumn(StringTable &table, int first, int column)
{
    for (int i = first; i <= table.RowCount() - 2; ++i) {
        for (int j = i + 1; j <= table.RowCount() - 1; ++j) {
            if (table.CellView(column, i) > table.CellView(column, j))
                StringTableTestAccess::ExchangeRows(table, i, j);
        }
    }
}

// The same exchange sort over a list of keys: order[p] is the index of the key that ends at p.
inline std::vector<int> LiteralExchangeSortOrder(std::span<const std::string_view> keys)
{
    std::vector<int> order(keys.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            if (keys[order[i]] > keys[order[j]])
                std::swap(order[i], order[j]);
        }
    }
    return order;
}
