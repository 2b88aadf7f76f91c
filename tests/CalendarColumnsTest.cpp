/*
 * Checks the French calendar cells worked out from an absence's date text, first piece by piece,
 * then in whole tables. Tables of cases go to ReadInteger, ReadDate, WeekdayText and WeekNumber.
 * The later tests run copied lists through ImportAbsences, or a table built by hand through
 * AddCalendarColumns, and find the cells by the column indexes left in an ImportColumns. Accented
 * letters are written as single Windows-1252 bytes, so the expected texts do not depend on this
 * source's encoding.
 */
#include "CalendarColumns.h"
#include "ImportAbsences.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

TEST(MonthNames, SpelledAsTheHeadingsShowThem)
{
    // The array counts from 0, so index 1 is February and a month number needs 1 taken off before
    // the lookup.
    EXPECT_EQ(MonthNames[1], "F\xE9vrier");
    EXPECT_EQ(MonthNames[7], "Aout");
    // The octal escape gives the same byte as \xE9. It stops after three digits, whereas a
    // hexadecimal escape would go on to swallow the "ce" that follows, both being hexadecimal
    // digits.
    EXPECT_EQ(MonthNames[11], "d\351cembre");
}

struct IntegerCase
{
    const char *text;
    // Empty when the text is no integer or the number does not fit an int: 2147483647 is read,
    // 2147483648 is refused rather than wrapped.
    std::optional<int> value;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside the
// type. A failing case is then shown by its text instead of by the struct's bytes.
void PrintTo(const IntegerCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class ReadIntegerCases : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(ReadIntegerCases, ReadsAsTheRunTimeDoes)
{
    EXPECT_EQ(ReadInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Leading spaces are accepted, but a trailing space or a leading tab is not. One sign may come
// first, then "$", "x", "X" or "0x" for hexadecimal, so "-$A" gives -10; a prefix without digits
// is refused, and so are hexadecimal letters without a prefix. "20$3" and "20 3" are the texts
// that the years "$3" and " 3" become in the date cases below.
INSTANTIATE_TEST_SUITE_P(
        Cases, ReadIntegerCases,
        testing::Values(IntegerCase{"08", 8}, IntegerCase{" 8", 8}, IntegerCase{"  12", 12},
                        IntegerCase{"+7", 7}, IntegerCase{"-1", -1}, IntegerCase{"$1F", 31},
                        IntegerCase{"x1f", 31}, IntegerCase{"X10", 16}, IntegerCase{"0x10", 16},
                        IntegerCase{"-$A", -10}, IntegerCase{"0", 0},
                        IntegerCase{"2147483647", 2147483647},
                        IntegerCase{"-2147483648", -2147483648LL},
                        IntegerCase{"2147483648", std::nullopt}, IntegerCase{"", std::nullopt},
                        IntegerCase{" ", std::nullopt}, IntegerCase{"8/", std::nullopt},
                        IntegerCase{"8 ", std::nullopt}, IntegerCase{"\t8", std::nullopt},
                        IntegerCase{"$", std::nullopt}, IntegerCase{"0x", std::nullopt},
                        IntegerCase{"+-1", std::nullopt}, IntegerCase{"1G", std::nullopt},
                        IntegerCase{"1a", std::nullopt}, IntegerCase{"9F", std::nullopt},
                        IntegerCase{"20$3", std::nullopt}, IntegerCase{"20 3", std::nullopt}));

struct DateCase
{
    const char *text;
    // Date and error exclude each other: a readable text has a date and an empty error, an
    // unreadable one has no date and a message.
    std::optional<year_month_day> date;
    const char *error;
};

void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class ReadDateCases : public testing::TestWithParam<DateCase>
{
};

TEST_P(ReadDateCases, FixedPlacesDayMonthYear)
{
    const DateReading reading = ReadDate(GetParam().text);
    EXPECT_EQ(reading.date, GetParam().date) << GetParam().text;
    // Compared for readable dates too, so that a message left beside a good date fails the case.
    EXPECT_EQ(reading.error, GetParam().error) << GetParam().text;
}

const char *const NoError = "";
// Expected for whole numbers that name no calendar day, such as 31/04, and for a text that ends
// inside a field. A whole field that is no integer is quoted in a message of its own.
const char *const BadDate = "Argument incorrect pour l'encodage de date";

// Day, month and year are the character pairs at 0, 3 and 6, whatever stands between them, so
// "08-01-13" is read and "8/01/13" fails on the day "8/". The year gets "20" in front before it is
// read: "13" gives 2013, "$3" gives "20$3". The calendar is consulted only after the fields are
// read, which is why "99/yy/13" complains of 'yy' and not of day 99.
INSTANTIATE_TEST_SUITE_P(
        Cases, ReadDateCases,
        testing::Values(
                DateCase{"08/01/13 de 14h25 \xE0 15h25", 2013y / January / 8, NoError},
                DateCase{"08-01-13", 2013y / January / 8, NoError},
                DateCase{"29/02/12", 2012y / February / 29, NoError},
                DateCase{"$1/$2/13", 2013y / February / 1, NoError},
                DateCase{" 1/ 2/13", 2013y / February / 1, NoError},
                DateCase{"8/01/13", std::nullopt, "'8/' n'est pas une valeur enti\xE8re correcte"},
                DateCase{"08/1/13", std::nullopt, "'1/' n'est pas une valeur enti\xE8re correcte"},
                DateCase{"$1/$2/$3", std::nullopt,
                         "'20$3' n'est pas une valeur enti\xE8re correcte"},
                DateCase{" 1/ 2/ 3", std::nullopt,
                         "'20 3' n'est pas une valeur enti\xE8re correcte"},
                DateCase{"29/02/13", std::nullopt, BadDate},
                DateCase{"31/04/13", std::nullopt, BadDate},
                DateCase{"00/01/13", std::nullopt, BadDate},
                DateCase{"01/13/13", std::nullopt, BadDate},
                DateCase{"-1/01/13", std::nullopt, BadDate},
                // The day is read before the month: its error is the one shown.
                DateCase{"xx/yy/13", std::nullopt, "'xx' n'est pas une valeur enti\xE8re correcte"},
                DateCase{"99/yy/13", std::nullopt, "'yy' n'est pas une valeur enti\xE8re correcte"},
                // A text cut short: the first field that is not whole is no date, and no date is
                // made up from the digits that are there ("201" would be the year 201).
                DateCase{"08/01/1", std::nullopt, BadDate},
                DateCase{"08/01/", std::nullopt, BadDate}, DateCase{"08/01", std::nullopt, BadDate},
                DateCase{"08/0", std::nullopt, BadDate}, DateCase{"8", std::nullopt, BadDate},
                DateCase{"", std::nullopt, BadDate},
                // A whole field that is not an integer is named first, even in a short text.
                DateCase{"xx/0", std::nullopt, "'xx' n'est pas une valeur enti\xE8re correcte"},
                DateCase{"08/x", std::nullopt, BadDate}));

struct WeekCase
{
    year_month_day date;
    // A digit as text, from "0" for Sunday to "6" for Saturday.
    const char *weekday;
    int week;
};

// Names a failing case by its days since 1 January 1970: 1 January 2013 is shown as 15706.
void PrintTo(const WeekCase &c, std::ostream *os)
{
    *os << std::chrono::sys_days(c.date).time_since_epoch().count();
}

class CalendarCases : public testing::TestWithParam<WeekCase>
{
};

TEST_P(CalendarCases, WeekdayAndWeekNumber)
{
    EXPECT_EQ(WeekdayText(GetParam().date), GetParam().weekday);
    EXPECT_EQ(WeekNumber(GetParam().date), GetParam().week);
}

// Weeks run from Monday to Sunday, and week 1 is the one that holds 1 January, which differs from
// ISO 8601. In 2012 that day is a Sunday, so week 2 starts on 2 January, 29 February falls in week
// 10 (ISO: 9) and 30 December in week 53 (ISO: 52). Monday 31 December shares its week with 1
// January 2013 and is already week 1.
INSTANTIATE_TEST_SUITE_P(Cases, CalendarCases,
                         testing::Values(WeekCase{2013y / January / 7, "1", 2},
                                         WeekCase{2013y / January / 8, "2", 2},
                                         WeekCase{2013y / January / 13, "0", 2},
                                         WeekCase{2013y / January / 1, "2", 1},
                                         WeekCase{2012y / December / 30, "0", 53},
                                         WeekCase{2012y / December / 31, "1", 1},
                                         WeekCase{2012y / February / 29, "3", 10},
                                         WeekCase{2013y / January / 12, "6", 2}));

TEST(AddCalendarColumns, FillsFiveColumnsPerAbsence)
{
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|", "total",
                                       "A|4A|1|08/01/13 de 14h25 \xE0 15h25|", "B|4B|2|13/01/13|",
                                       "C|4C|3|09/01/13 " + std::string(120, 'x') + "|"}),
                           {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    const StringTable &table = result.importTable;
    const ImportColumns &c = result.columns;
    // Cell takes the column first, then the row. Row 0 is the heading, whose weekday cell stays
    // empty.
    EXPECT_EQ(table.Cell(c.weekdayCol, 0), "");
    struct Expected
    {
        // A null time leaves that cell out of the loop's comparison; the row concerned has its
        // long time checked after the loop.
        const char *weekday, *day, *month, *time, *week;
    };
    // Column 6 is the day column: the absences are ordered by day of the month.
    const Expected rows[] = {{"2", "08", "Janvier", "14h25 \xE0 15h25", "2"},
                             {"3", "09", "Janvier", nullptr, "2"},
                             {"0", "13", "Janvier", "", "2"}};
    // Table rows start at 1 below the heading, the expected ones at 0. The list gives days 08, 13
    // and 09, so the absence with the 120 letters ends in row 2.
    for (int r = 1; r <= 3; ++r) {
        const Expected &e = rows[r - 1];
        EXPECT_EQ(table.Cell(c.weekdayCol, r), e.weekday) << r;
        EXPECT_EQ(table.Cell(c.dayCol, r), e.day) << r;
        EXPECT_EQ(table.Cell(c.monthCol, r), e.month) << r;
        EXPECT_EQ(table.Cell(c.weekCol, r), e.week) << r;
        if (e.time) {
            EXPECT_EQ(table.Cell(c.timeCol, r), e.time) << r;
        }
    }
    // The time is cut at 100 characters.
    EXPECT_EQ(table.Cell(c.timeCol, 2), std::string(100, 'x'));
}

// Each row's cells are its own date's, whatever the previous row's date was: neighbours differ in
// one place of the date (day, month, year) or only after it.
TEST(AddCalendarColumns, EveryRowReadsItsOwnDate)
{
    const std::vector<std::string> dates = {"07/01/13 de 08h00", "07/01/13 de 09h00", "07/01/14",
                                            "07/02/14",          "17/02/14",          "17/02/14",
                                            "17-02-14 x",        "18/02/14"};
    // One column, and one row more than there are dates, for the heading.
    StringTable table(1, static_cast<int>(dates.size()) + 1);
    table.SetCell(0, 0, "Date");
    for (std::size_t k = 0; k < dates.size(); ++k)
        table.SetCell(0, static_cast<int>(k) + 1, dates[k]);
    ImportColumns columns;
    columns.dateCol = 0;
    // Stops the test on failure, because the loop below relies on the column indexes that this
    // call stores in columns.
    ASSERT_EQ(AddCalendarColumns(table, columns).error, std::nullopt);
    for (std::size_t k = 0; k < dates.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        // value() throws on an unreadable date, so a mistake in the list above fails the test
        // instead of going unnoticed.
        const year_month_day date = ReadDate(dates[k]).date.value();
        EXPECT_EQ(table.Cell(columns.weekdayCol, row), WeekdayText(date)) << dates[k];
        // The day cell keeps the two characters of the text, leading zero included: "07", not "7".
        EXPECT_EQ(table.Cell(columns.dayCol, row), dates[k].substr(0, 2)) << dates[k];
        EXPECT_EQ(table.Cell(columns.monthCol, row),
                  MonthNames[static_cast<unsigned>(date.month()) - 1])
                << dates[k];
        EXPECT_EQ(table.Cell(columns.weekCol, row), std::to_string(WeekNumber(date))) << dates[k];
    }
    // A date cut short after a readable one with the same beginning is still unreadable.
    StringTable cut(1, 3);
    // Row 2 repeats the first seven characters of row 1. Reusing the previous row's result on a
    // partial match would wrongly turn it into 8 January 2013.
    cut.SetCell(0, 1, "08/01/13");
    cut.SetCell(0, 2, "08/01/1");
    ImportColumns cutColumns;
    cutColumns.dateCol = 0;
    EXPECT_EQ(AddCalendarColumns(cut, cutColumns).error, std::string(InvalidDateMessage));
}

// The number of names decides what column 6 holds: the day with four names, the trailing column
// with six.
TEST(AddCalendarColumns, SecondOrderingMovesNothingWhenColumnSixIsEmpty)
{
    // Six names: column 6 is the trailing column, empty in every row.
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|Motif|Dur\351e|", "total",
                                       "B|4B|2|09/01/13|", "A|4A|1|08/01/13|"}),
                           {});
    EXPECT_EQ(result.importTable.Cell(3, 0), "Date");
    // The list has B first, so A's place comes from the first ordering; equal keys in column 6
    // must not undo it.
    EXPECT_EQ(result.importTable.Cell(0, 1), "A");
    EXPECT_EQ(result.importTable.Cell(0, 2), "B");
}

TEST(AddCalendarColumns, HeadingBetweenAbsencesAfterTheSecondOrdering)
{
    // Column 6 holds "M" in the heading and texts on either side of it in the rows.
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|a|b|M|", "total",
                                       "A|4A|1|07/01/13|||Z|", "B|4B|2|08/01/13|||A|"}),
                           {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    // The heading is ordered along with the absences: "A" in B's row, "M" in the heading, "Z" in
    // A's row. Code that reads the table after this step cannot take row 0 for the heading.
    EXPECT_EQ(result.importTable.Cell(0, 0), "B");
    EXPECT_EQ(result.importTable.Cell(0, 1), "Professeurs");
    EXPECT_EQ(result.importTable.Cell(0, 2), "A");
    // Both absences are laid out all the same.
    EXPECT_EQ(result.weekTable.Cell(1, 0), "Lundi_07_Janvier");
    EXPECT_EQ(result.weekTable.Cell(2, 0), "Mardi_08_Janvier");
}

} // namespace
