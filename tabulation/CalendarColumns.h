#pragma once

#include "ImportColumns.h"
#include "StringTable.h"

#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Month names, January first, as the week headings spell them (Windows-1252; octal escapes
// where a hexadecimal one would swallow the letters after it: \351 is e acute).
inline constexpr std::array<std::string_view, 12> MonthNames = {
        "Janvier", "F\xE9vrier", "Mars",      "Avril",   "Mai",      "Juin",
        "Juillet", "Aout",       "Septembre", "Octobre", "Novembre", "d\351cembre"};

// Monday, in the numbering 1 = Sunday .. 7 = Saturday. Weeks run from Monday to Sunday.
inline constexpr int FirstDayOfWeek = 2;

// An integer read as the run-time reads one: leading spaces skipped, one sign, '$', 'x' or "0x"
// before hexadecimal digits; anything else, an empty text or a value out of the 32-bit range fails.
std::optional<int> ReadInteger(std::string_view text);

// The run-time's text for a field that is not an integer, quoting the field.
std::string NotAnIntegerMessage(std::string_view text);
inline constexpr std::string_view InvalidDateMessage = "Argument incorrect pour l'encodage de date";

// The date that a Date text starts with (dd/mm/yy; the separators are not examined), or the
// conversion error's text. Fields are read day, month, year; a field cut short by the end of the
// text cannot be read.
struct DateReading
{
    std::optional<std::chrono::year_month_day> date;
    std::string error;
};
DateReading ReadDate(std::string_view dateText);

// Weekday number as text: "0" Sunday, "1" Monday .. "6" Saturday.
std::string WeekdayText(std::chrono::year_month_day date);
// 1 .. 53; all days of one Monday-to-Sunday week share it. Not the ISO week number.
int WeekNumber(std::chrono::year_month_day date);
// The Monday that opens the date's Monday-to-Sunday week, in days from 1 January 1970: unlike the
// week number, it tells apart the weeks of different years and orders them.
int WeekMonday(std::chrono::year_month_day date);
inline constexpr int NoWeek = std::numeric_limits<int>::min(); // a row without a date

// The columns that AddCalendarColumns appends, and their texts' usual bytes in all: a weekday, a
// day, a month name, a lesson time such as "de 14h25 \xE0 15h25" and a week number.
inline constexpr int CalendarColumnCount = 5;
inline constexpr std::size_t CalendarTextBytes = 32;

// Appends the weekday, day, month, time and week columns and fills them for every row from 1 on
// whose date is not empty. Gives the conversion error's text at the first unreadable date (the
// rows before it are complete); otherwise the Monday of each row's week, read from the date as
// the row's cells were, for the week layout to order the weeks by.
struct CalendarColumnsResult
{
    std::optional<std::string> error;
    std::vector<int> weekMondays; // one per row of the table, NoWeek for a row without a date
};
CalendarColumnsResult AddCalendarColumns(StringTable &importTable, ImportColumns &columns);
