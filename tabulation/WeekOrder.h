#pragma once

#include <span>
#include <vector>

// A row of the import table to be laid out, with the Monday of its absence's week (days from
// 1 January 1970, as the calendar columns give it).
struct WeekRow
{
    int row = 0;
    int weekMonday = 0;
};

// The rows of the import table to be laid out, grouped by week: the weeks in the order of their
// Mondays, each week's rows in the table's order (a stable grouping), so that a week whose rows
// the orderings scattered is laid out in one block. Row r of the table was row formerRows[r] when
// weekMondays was taken (the second ordering moves the rows after the calendar columns are
// read). Rows without a week (NoWeek: the heading row) are left out. A list whose weeks already
// come together, in date order, keeps the table's order.
std::vector<WeekRow> GroupRowsByWeek(std::span<const int> formerRows,
                                     std::span<const int> weekMondays);
