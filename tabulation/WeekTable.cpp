#include "WeekTable.h"

#include "CalendarColumns.h"

#include <string>

namespace {

void WriteDayNames(StringTable &weekTable, int row)
{
    for (int d = 1; d <= 6; ++d)
        weekTable.SetCell(d, row, DayNames[d - 1]);
}

} // namespace

StringTable BuildWeekTable(const StringTable &importTable, const ImportColumns &columns,
                           bool keepGroups)
{
    StringTable weekTable(7, 2);
    // Only the heading row has no weekday: AddCalendarColumns filled it for every absence.
    auto isAbsence = [&](int r) { return !importTable.CellView(columns.weekdayCol, r).empty(); };

    std::string currentWeek;
    for (int r = 0; r < importTable.RowCount(); ++r) {
        if (isAbsence(r)) {
            currentWeek = importTable.Cell(columns.weekCol, r);
            break;
        }
    }
    int blockFirstRow = 1;
    std::array<int, 7> nextRow; // indexed by weekday; 0 (Sunday) is never used
    nextRow.fill(1);
    WriteDayNames(weekTable, 0);

    for (int r = 0; r < importTable.RowCount(); ++r) {
        if (!isAbsence(r))
            continue;
        const std::string_view week = importTable.CellView(columns.weekCol, r);
        if (week != currentWeek) {
            // The last row so far stays empty: it separates the previous block from this one.
            weekTable.SetRowCount(weekTable.RowCount() + 1);
            nextRow.fill(weekTable.RowCount());
            currentWeek = week;
            WriteDayNames(weekTable, weekTable.RowCount() - 1);
            blockFirstRow = weekTable.RowCount();
            weekTable.SetRowCount(weekTable.RowCount() + 1);
        }
        const std::string classe = importTable.Cell(columns.classeCol, r);
        if (!keepGroups && classe.starts_with('<'))
            continue;
        const std::optional<int> d = ReadInteger(importTable.CellView(columns.weekdayCol, r));
        if (!d || *d < 1 || *d > 6)
            continue;
        if (nextRow[*d] == blockFirstRow) {
            weekTable.SetCell(*d, blockFirstRow - 1,
                              weekTable.Cell(*d, blockFirstRow - 1) + "_" +
                                      importTable.Cell(columns.dayCol, r) + "_" +
                                      importTable.Cell(columns.monthCol, r));
        }
        weekTable.SetCell(*d, nextRow[*d],
                          classe + "   \n" + importTable.Cell(columns.timeCol, r) + "\n" +
                                  importTable.Cell(columns.salleCol, r));
        if (++nextRow[*d] == weekTable.RowCount())
            weekTable.SetRowCount(weekTable.RowCount() + 1);
    }
    return weekTable;
}
