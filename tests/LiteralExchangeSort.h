#pragma once

#include "StringTable.h"

// The exchange sort as the table's contract states it, comparison for comparison and exchange for
// exchange: for every row i from first on and every later row j, rows i and j change places when
// the text of (column, i) is greater than the text of (column, j). Quadratic: the reference that
// the table's own SortRowsByColumn must match exactly, ties included.
inline void LiteralSortRowsByColumn(StringTable &table, int first, int column)
{
    for (int i = first; i <= table.RowCount() - 2; ++i) {
        for (int j = i + 1; j <= table.RowCount() - 1; ++j) {
            if (table.CellView(column, i) > table.CellView(column, j))
                table.ExchangeRows(i, j);
        }
    }
}
