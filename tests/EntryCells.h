#pragma once

#include "StringTable.h"

#include <string_view>

// The entry cells of a week table: day headings hold no line feed, entries always two.
inline int EntryCells(const StringTable &weekTable)
{
    int count = 0;
    for (int r = 0; r < weekTable.RowCount(); ++r) {
        for (int c = 1; c < weekTable.ColCount(); ++c) {
            if (weekTable.CellView(c, r).find('\n') != std::string_view::npos)
                ++count;
        }
    }
    return count;
}
