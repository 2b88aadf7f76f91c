#include "CalendarColumns.h"

#include "DigitValue.h"

#include <cstdint>
#include <limits>

using namespace std::chrono;

namespace {

// The lesson time in a Date text: from its 13th character on, at most 100 characters.
constexpr std::size_t TimeStart = 12;
constexpr std::size_t TimeLength = 100;

} // namespace

std::optional<int> ReadInteger(std::string_view text)
{
    // One digit, as the calendar columns write a weekday: read at once.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    int base = DecimalBase;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = HexadecimalBase;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = HexadecimalBase;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string NotAnIntegerMessage(std::string_view text)
{
    return "'" + std::string(text) + "' n'est pas une valeur enti\xE8re correcte";
}

DateReading ReadDate(std::string_view dateText)
{
    // Fixed places: day at 1-2, month at 4-5, year at 7-8 (counted from 1).
    struct Field
    {
        std::size_t position;
        std::string_view prefix;
    };
    constexpr Field fields[] = {{0, ""}, {3, ""}, {6, "20"}};
    int values[3] = {};
    for (int f = 0; f < 3; ++f) {
        const std::string_view digits =
                dateText.substr(std::min(fields[f].position, dateText.size()), 2);
        // A field cut short by the end of the text is no date, lest "08/01/1" become a date of the
        // year 201; nor is it a text that is not an integer ("1" is one).
        if (digits.size() < 2)
            return {std::nullopt, std::string(InvalidDateMessage)};
        const std::string text = std::string(fields[f].prefix) + std::string(digits);
        const std::optional<int> value = ReadInteger(text);
        if (!value)
            return {std::nullopt, NotAnIntegerMessage(text)};
        values[f] = *value;
    }
    const year_month_day date{year(values[2]), month(static_cast<unsigned>(values[1])),
                              day(static_cast<unsigned>(values[0]))};
    // year_month_day keeps only the low bits of out-of-range months and days: check them first.
    if (values[0] < 1 || values[0] > 31 || values[1] < 1 || values[1] > 12 || values[2] < 1 ||
        values[2] > 9999 || !date.ok())
        return {std::nullopt, std::string(InvalidDateMessage)};
    return {date, {}};
}

std::string WeekdayText(year_month_day date)
{
    return std::to_string(weekday(sys_days(date)).c_encoding());
}

namespace {

// The Monday of the date's Monday-to-Sunday week.
sys_days MondayOf(year_month_day date)
{
    const sys_days day(date);
    const int w = static_cast<int>(weekday(day).c_encoding()) + 1; // 1 = Sunday .. 7 = Saturday
    return day - days((w - FirstDayOfWeek + 7) % 7);
}

} // namespace

int WeekMonday(year_month_day date)
{
    return static_cast<int>(MondayOf(date).time_since_epoch().count());
}

int WeekNumber(year_month_day date)
{
    const sys_days nextMonday = MondayOf(date) + days(7);
    const sys_days newYear(year_month_day(nextMonday).year() / January / 1);
    return static_cast<int>((nextMonday - newYear).count() / 7 + 1);
}

CalendarColumnsResult AddCalendarColumns(StringTable &importTable, ImportColumns &columns)
{
    CalendarColumnsResult result;
    result.weekMondays.assign(importTable.RowCount(), NoWeek);
    // Five columns after the last one, in one step.
    int col = importTable.ColCount();
    importTable.SetColCount(col + CalendarColumnCount);
    for (int *index : {&columns.weekdayCol, &columns.dayCol, &columns.monthCol, &columns.timeCol,
                       &columns.weekCol})
        *index = col++;
    std::string dateText; // a copy: writing the row's other cells may move its texts
    // The texts of the last date read. Rows come sorted by their Date texts, so a date is mostly
    // the previous row's: its first eight bytes, which hold all that ReadDate reads, are compared.
    constexpr std::size_t DateBytes = 8;
    std::string readDate;
    std::string weekdayText;
    std::string_view monthName;
    std::string weekText;
    int weekMonday = NoWeek;
    for (int r = 1; r < importTable.RowCount(); ++r) {
        dateText.assign(importTable.CellView(columns.dateCol, r));
        if (dateText.empty())
            continue;
        const std::string_view text = dateText;
        const std::string_view datePart = text.substr(0, DateBytes);
        if (datePart.size() < DateBytes || datePart != readDate) {
            const DateReading reading = ReadDate(dateText);
            if (!reading.date) {
                result.error = reading.error;
                return result;
            }
            const year_month_day date = *reading.date;
            weekdayText = WeekdayText(date);
            monthName = MonthNames[static_cast<unsigned>(date.month()) - 1];
            weekText = std::to_string(WeekNumber(date));
            weekMonday = WeekMonday(date);
            readDate = datePart;
        }
        // The five cells follow the row's last stored one: they are appended in one step.
        importTable.SetCells(columns.weekdayCol, r,
                             {weekdayText, text.substr(0, 2), monthName,
                              text.size() > TimeStart ? text.substr(TimeStart, TimeLength) : "",
                              weekText});
        result.weekMondays[r] = weekMonday;
    }
    return result;
}
