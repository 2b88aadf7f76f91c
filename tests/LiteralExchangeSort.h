#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The exchange sort run literally, a plain double loop: for each row i from first on, every later
// row j whose key sorts before row i's is exchanged with it. The order it leaves equal keys in is
// the order the program's sort must keep.
template<class Row, class KeyOf>
void LiteralExchangeSort(std::vector<Row> &rows, std::size_t first, KeyOf keyOf)
{
    for (std::size_t i = first; i + 1 < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (keyOf(rows[i]) > keyOf(rows[j]))
                std::swap(rows[i], rows[j]);
        }
    }
}

// Rows given as their key and their starting row number.
inline void LiteralExchangeSort(std::vector<std::pair<std::string, int>> &rows,
                                std::size_t first = 0)
{
    LiteralExchangeSort(rows, first,
                        [](const auto &row) -> const std::string & { return row.first; });
}
