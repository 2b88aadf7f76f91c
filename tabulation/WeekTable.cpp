#include "WeekTable.h"

#include "CalendarColumns.h"

#include <string>

namespace {

// An entry's usual bytes: "4A   \n", "de 08h00 \xE0 09h00\n" and a room.
constexpr std::size_t EntryBytes = 32;

void WriteDayNames(StringTable &weekTable, int row)
{
    weekTable.SetCells(
            1, row, {DayNames[0], DayNames[1], DayNames[2], DayNames[3], DayNames[4], DayNames[5]});
}

} // namespace

StringTable BuildWeekTable(const StringTable &importTable, const ImportColumns &columns,
                           bool keepGroups)
{
    StringTable weekTable(WeekTableColumnCount, 2);
    // Only the heading row has no weekday: AddCalendarColumns filled it for every absence.
    auto isAbsence = [&](int r) { return !importTable.CellView(columns.weekdayCol, r).empty(); };

    std::string currentWeek;
    std::string text; // a day heading with its date, built in place
    for (int r = 0; r < importTable.RowCount(); ++r) {
        if (isAbsence(r)) {
            currentWeek = importTable.CellView(columns.weekCol, r);
            break;
        }
    }
    // A row is allocated once for its cells, and for its texts as long as it holds two entries of a
    // class, a time and a room: rows of a list that is not in date order hold one or two.
    const auto addRow = [&weekTable] {
        const int row = weekTable.RowCount();
        weekTable.SetRowCount(row + 1);
        weekTable.ReserveRow(row, 2 * EntryBytes, weekTable.ColCount());
    };
    int blockFirstRow = 1;
    std::array<int, WeekTableColumnCount> nextRow; // indexed by weekday; 0 is never used
    nextRow.fill(1);
    WriteDayNames(weekTable, 0);

    for (int r = 0; r < importTable.RowCount(); ++r) {
        if (!isAbsence(r))
            continue;
        const std::string_view week = importTable.CellView(columns.weekCol, r);
        if (week != currentWeek) {
            // The last row so far stays empty: it separates the previous block from this one.
            addRow();
            nextRow.fill(weekTable.RowCount());
            currentWeek = week;
            WriteDayNames(weekTable, weekTable.RowCount() - 1);
            blockFirstRow = weekTable.RowCount();
            addRow();
        }
        const std::string_view classe = importTable.CellView(columns.classeCol, r);
        if (!keepGroups && classe.starts_with('<'))
            continue;
        const std::optional<int> d = ReadInteger(importTable.CellView(columns.weekdayCol, r));
        if (!d || *d < 1 || *d > SaturdayColumn)
            continue;
        if (nextRow[*d] == blockFirstRow) {
            text.assign(weekTable.CellView(*d, blockFirstRow - 1));
            text += '_';
            text += importTable.CellView(columns.dayCol, r);
            text += '_';
            text += importTable.CellView(columns.monthCol, r);
            weekTable.SetCell(*d, blockFirstRow - 1, text);
        }
        weekTable.SetCellJoined(*d, nextRow[*d],
                                {classe, "   \n", importTable.CellView(columns.timeCol, r), "\n",
                                 importTable.CellView(columns.salleCol, r)});
        if (++nextRow[*d] == weekTable.RowCount())
            addRow();
    }
    return weekTable;
}
