#pragma once

#include "ImportAbsences.h"
#include "StringTable.h"

#include <array>
#include <string_view>

// Monday to Saturday; a weekday number (1 = Monday .. 6 = Saturday) is also the column index.
inline constexpr std::array<std::string_view, 6> DayNames = {"Lundi", "Mardi",    "Mercredi",
                                                             "Jeudi", "Vendredi", "Samedi"};

// How the week table is displayed, and so written out as HTML.
struct WeekTableStyle
{
    int columnWidth = 130;
    int rowHeight = 60;
    std::string_view fontName = "Arial";
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int viewHeight = 395;
};

// Lays the absences of the import table out week by week: a block per week (a heading row of
// day names, the entries, one empty row), one cell per absence under its weekday. Every row but
// the heading row is laid out, wherever the second ordering put it. Groups (a class text that
// begins with '<') are skipped unless kept; an absence on a Sunday has no column and is skipped.
// The result has 7 columns; column 0 belongs to no day.
StringTable BuildWeekTable(const StringTable &importTable, const ImportColumns &columns,
                           bool keepGroups);
