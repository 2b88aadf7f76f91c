#pragma once

#include "ImportColumns.h"
#include "StringTable.h"
#include "WeekOrder.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

// The week table's columns: column 0 belongs to no day, then one per weekday, its number
// (1 = Monday .. 6 = Saturday) its index. Sunday has none.
inline constexpr int SaturdayColumn = 6;
inline constexpr int WeekTableColumnCount = SaturdayColumn + 1;

// Monday to Saturday.
inline constexpr std::array<std::string_view, SaturdayColumn> DayNames = {
        "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};

// Lays the absences of the import table out week by week: a block per week (a heading row of
// day names, the entries, one empty row), one cell per absence under its weekday. The rows are
// laid out in the order given (GroupRowsByWeek: every row but the heading row, wherever the
// second ordering put it), a block opened whenever the week's Monday changes. Groups (a class
// text that begins with '<') are skipped unless kept; an absence on a Sunday has no column and is
// skipped. The table has WeekTableColumnCount columns.
struct WeekTable
{
    StringTable table;
    // Each block's heading row, in order: row 0 first. The row before every later one is the empty
    // row that ends the previous block. Readers take the headings from here, never from the texts.
    std::vector<int> headingRows;
    int entries = 0; // the absences laid out
    int saturdayEntries = 0; // those of them under Saturday
};

WeekTable BuildWeekTable(const StringTable &importTable, const ImportColumns &columns,
                         std::span<const WeekRow> rows, bool keepGroups);
