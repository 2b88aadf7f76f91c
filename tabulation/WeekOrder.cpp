#include "WeekOrder.h"

#include "CalendarColumns.h"

#include <algorithm>

namespace {

// Rows next to one another of one week, as the orderings leave them: a list ordered by its Date
// texts holds one run per date, so that runs are few where rows are many.
struct WeekRun
{
    std::size_t first = 0;
    std::size_t end = 0;
    int weekMonday = 0;
};

std::vector<WeekRun> Runs(const std::vector<WeekRow> &rows)
{
    std::vector<WeekRun> runs;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (runs.empty() || runs.back().weekMonday != rows[k].weekMonday)
            runs.push_back({k, k, rows[k].weekMonday});
        runs.back().end = k + 1;
    }
    return runs;
}

} // namespace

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
    // The runs in the order of their weeks, each keeping its place among those of its week.
    std::vector<WeekRun> runs = Runs(rows);
    const auto earlierWeek = [](const WeekRun &a, const WeekRun &b) {
        return a.weekMonday < b.weekMonday;
    };
    // A list copied week by week is grouped already: nothing moves.
    if (std::is_sorted(runs.begin(), runs.end(), earlierWeek))
        return rows;
    std::stable_sort(runs.begin(), runs.end(), earlierWeek);
    std::vector<WeekRow> grouped;
    grouped.reserve(rows.size());
    for (const WeekRun &run : runs)
        grouped.insert(grouped.end(), rows.begin() + run.first, rows.begin() + run.end);
    return grouped;
}
