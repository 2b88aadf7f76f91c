#include "WeekOrder.h"

#include "CalendarColumns.h"

#include <algorithm>

std::vector<WeekRow> GroupRowsByWeek(std::span<const int> formerRows,
                                     std::span<const int> weekMondays)
{
    std::vector<WeekRow> rows;
    rows.reserve(formerRows.size());
    for (std::size_t r = 0; r < formerRows.size(); ++r) {
        const int monday = weekMondays[formerRows[r]];
        if (monday != NoWeek)
            rows.push_back({static_cast<int>(r), monday});
    }
    const auto earlierWeek = [](const WeekRow &a, const WeekRow &b) {
        return a.weekMonday < b.weekMonday;
    };
    // A list copied week by week is grouped already: checked in one pass, nothing moved.
    if (!std::is_sorted(rows.begin(), rows.end(), earlierWeek))
        std::stable_sort(rows.begin(), rows.end(), earlierWeek);
    return rows;
}
