#include "WeekTable.h"

#include "CalendarColumns.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// An entry's usual bytes: "4A   \n", "de 08h00 \xE0 09h00\n" and a room.
constexpr std::size_t EntryBytes = 32;

void WriteDayNames(StringTable &weekTable, int row)
{
    weekTable.SetCells(
            1, row, {DayNames[0], DayNames[1], DayNames[2], DayNames[3], DayNames[4], DayNames[5]});
}

// The week table as it is filled, absence by absence: a block of rows a week, its first row the
// day names, each day heading dated by the day's first entry in the block.
class WeekLayout
{
public:
    explicit WeekLayout(int firstWeek) : weekTable(WeekTableColumnCount, 2), currentWeek(firstWeek)
    {
        nextRow.fill(1);
        WriteDayNames(weekTable, 0);
        headingRows.push_back(0);
    }

    // Starts a new block when the week (its Monday) is not the current block's.
    void EnterWeek(int week)
    {
        if (week == currentWeek)
            return;
        // The last row so far stays empty: it separates the previous block from this one.
        AddRow();
        nextRow.fill(weekTable.RowCount());
        currentWeek = week;
        WriteDayNames(weekTable, weekTable.RowCount() - 1);
        headingRows.push_back(weekTable.RowCount() - 1);
        blockFirstRow = weekTable.RowCount();
        AddRow();
    }

    // An entry in the day's next free row of the block; the day's heading dated by its first.
    void AddEntry(int day, const StringTable &importTable, const ImportColumns &columns, int r,
                  std::string_view classe)
    {
        if (nextRow[day] == blockFirstRow)
            DateHeading(day, importTable.CellView(columns.dayCol, r),
                        importTable.CellView(columns.monthCol, r));
        weekTable.SetCellJoined(day, nextRow[day],
                                {classe, "   \n", importTable.CellView(columns.timeCol, r), "\n",
                                 importTable.CellView(columns.salleCol, r)});
        if (++nextRow[day] == weekTable.RowCount())
            AddRow();
        ++entries;
        if (day == SaturdayColumn)
            ++saturdayEntries;
    }

    WeekTable Take()
    {
        return {std::move(weekTable), std::move(headingRows), entries, saturdayEntries};
    }

private:
    // A row is allocated once for its cells, and for its texts as long as it holds two entries of
    // a class, a time and a room: rows of a list that is not in date order hold one or two.
    void AddRow()
    {
        const int row = weekTable.RowCount();
        weekTable.SetRowCount(row + 1);
        weekTable.ReserveRow(row, 2 * EntryBytes, weekTable.ColCount());
    }

    void DateHeading(int day, std::string_view dayOfMonth, std::string_view month)
    {
        text.assign(weekTable.CellView(day, blockFirstRow - 1));
        text += '_';
        text += dayOfMonth;
        text += '_';
        text += month;
        weekTable.SetCell(day, blockFirstRow - 1, text);
    }

    StringTable weekTable;
    std::vector<int> headingRows;
    int entries = 0;
    int saturdayEntries = 0;
    int currentWeek;
    std::string text; // a day heading with its date, built in place
    int blockFirstRow = 1;
    std::array<int, WeekTableColumnCount> nextRow; // indexed by weekday; 0 is never used
};

} // namespace

WeekTable BuildWeekTable(const StringTable &importTable, const ImportColumns &columns,
                         std::span<const WeekRow> rows, bool keepGroups)
{
    WeekLayout layout(rows.empty() ? NoWeek : rows.front().weekMonday);
    for (const WeekRow &laidOut : rows) {
        const int r = laidOut.row;
        layout.EnterWeek(laidOut.weekMonday);
        const std::string_view classe = importTable.CellView(columns.classeCol, r);
        if (!keepGroups && classe.starts_with('<'))
            continue;
        const std::optional<int> d = ReadInteger(importTable.CellView(columns.weekdayCol, r));
        if (!d || *d < 1 || *d > SaturdayColumn)
            continue;
        layout.AddEntry(*d, importTable, columns, r, classe);
    }
    return layout.Take();
}
