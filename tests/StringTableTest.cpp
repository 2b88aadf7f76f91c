/*
 * Checks the string table's bounds, row deletion, row exchange and, above all, its sort. Small
 * helpers build tables from keys and read columns back. The two comparison tests write each row's
 * starting number in column 1, sort one copy with SortRowsByColumn and another with the literal
 * exchange sort, then compare the number columns. As no number occurs twice, a match there shows
 * that tied rows landed in the same places too. The order returned by the sort is checked against
 * the places read back from the literal copy.
 */
#include "StringTable.h"
#include "LiteralExchangeSort.h"
#include "StringTableTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// A one-column table holding the given texts, one per row.
StringTable Column(const std::vector<std::string> &texts)
{
    StringTable table(1, static_cast<int>(texts.size()));
    for (int r = 0; r < table.RowCount(); ++r)
        table.SetCell(0, r, texts[r]);
    return table;
}

std::vector<std::string> Texts(const StringTable &table, int col)
{
    // Copies the column into strings, so the result stays valid whatever later happens to the
    // table.
    std::vector<std::string> texts;
    for (int r = 0; r < table.RowCount(); ++r)
        texts.push_back(table.Cell(col, r));
    return texts;
}

// A two-column table: each row's key, then its number, which tells where each row ended.
template<typename KeyOfRow>
StringTable NumberedRows(KeyOfRow keyOfRow, int count)
{
    StringTable table(2, count);
    for (int r = 0; r < count; ++r) {
        // Key and number are written in the same row, so a sort on column 0 carries the number
        // along and column 1 records the permutation.
        table.SetCell(0, r, keyOfRow(r));
        table.SetCell(1, r, std::to_string(r));
    }
    return table;
}

// Where the literal sort took each row from, rows first on, counted from first: the numbers that
// NumberedRows wrote.
std::vector<int> FormerPlaces(const StringTable &literal, int first)
{
    // Column 1 must still hold the numbers that NumberedRows wrote, since each one is parsed. With
    // keys z, c, a, b sorted from row 1, column 1 reads 0, 2, 3, 1; the rows from 1 on give 2, 3,
    // 1, and less first that is {1, 2, 0}. When first is the row count or more, the result is
    // empty.
    std::vector<int> places;
    for (int r = first; r < literal.RowCount(); ++r)
        places.push_back(std::stoi(literal.Cell(1, r)) - first);
    return places;
}

std::string Joined(const std::vector<std::string> &texts)
{
    // The separator goes in front of a text only once something has been joined, so there is no
    // space at either end for keys that are not empty. The result serves failure messages only.
    std::string joined;
    for (const std::string &text : texts)
        joined += (joined.empty() ? "" : " ") + text;
    return joined;
}

// Day number 0 is Monday 7 September 2026; the text is dd/mm/yy, as the copied list writes dates.
std::string DateText(int day)
{
    using namespace std::chrono;
    // The sum is made on a count of days, so it carries over month and year ends: day 24 is 1
    // October, "01/10/26". Text order is therefore not date order, as day 23, "30/09/26", compares
    // greater than day 24.
    const year_month_day date(sys_days(2026y / September / 7) + days(day));
    // The text takes eight characters and its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%02d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()) % 100);
    return text;
}

TEST(StringTable, BoundsAndCounts)
{
    StringTable table(5, 4);
    // The column comes first: (4, 3) is the last cell of five columns and four rows, so the next
    // two writes fall just outside on either side and must change nothing.
    table.SetCell(4, 3, "coin");
    table.SetCell(5, 0, "outside");
    table.SetCell(-1, 0, "outside");
    EXPECT_EQ(table.Cell(4, 3), "coin");
    EXPECT_EQ(table.Cell(5, 0), "");
    EXPECT_EQ(table.Cell(0, 4), "");
    EXPECT_EQ(table.Cell(-1, -1), "");

    // Shrinking discards; growing again brings empty cells, never the old texts.
    table.SetColCount(1);
    table.SetRowCount(1);
    EXPECT_EQ(table.ColCount(), 1);
    EXPECT_EQ(table.RowCount(), 1);
    table.SetColCount(5);
    table.SetRowCount(4);
    // Equality with a fresh table covers every cell at once, so a text that survived the shrinking
    // anywhere would show.
    EXPECT_EQ(table, StringTable(5, 4));
    EXPECT_EQ(table.Cell(4, 3), "");

    // A count of zero still leaves one row.
    table.SetRowCount(0);
    EXPECT_EQ(table.RowCount(), 1);
}

TEST(StringTable, DeleteRowMovesLaterRowsUp)
{
    StringTable table = Column({"a", "b", "c"});
    table.DeleteRow(0);
    EXPECT_EQ(Texts(table, 0), (std::vector<std::string>{"b", "c"}));
    // Rows are now "b" and "c", so this removes the last row, where nothing is left to move up.
    table.DeleteRow(1);
    EXPECT_EQ(Texts(table, 0), (std::vector<std::string>{"b"}));
    // A row past the end is ignored.
    table.DeleteRow(5);
    EXPECT_EQ(table.RowCount(), 1);
}

TEST(StringTable, ExchangeRowsKeepsEveryTextWhole)
{
    StringTable table(3, 2);
    // The spaces and line breaks must travel as ordinary bytes. The two rows are filled in
    // different columns, so the exchange must carry empty cells across as well.
    table.SetCell(0, 0, "4A   \n08h00\n101");
    table.SetCell(2, 0, "x");
    table.SetCell(1, 1, "y");
    StringTable expected(3, 2);
    expected.SetCell(0, 1, "4A   \n08h00\n101");
    expected.SetCell(2, 1, "x");
    expected.SetCell(1, 0, "y");
    StringTableTestAccess::ExchangeRows(table, 0, 1);
    EXPECT_EQ(table, expected);
}

struct SortCase
{
    const char *name;
    std::vector<std::string> keys;
    // Sorting starts at this row; the rows above it keep their places.
    int first;
    // The whole column after the sort, including the rows above first.
    std::vector<std::string> sorted;
};

// GoogleTest finds this function through the type's namespace and prints the case by name instead
// of dumping its bytes.
void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.name;
}

class SortRowsByColumn : public testing::TestWithParam<SortCase>
{
};

TEST_P(SortRowsByColumn, OrdersBytesAsUnsigned)
{
    // A single column is enough here, because only the order of the texts is checked; where equal
    // keys end is left to the tests with numbered rows.
    StringTable table = Column(GetParam().keys);
    table.SortRowsByColumn(GetParam().first, 0);
    EXPECT_EQ(Texts(table, 0), GetParam().sorted);
}

// Several cases differ only beyond a shared beginning: "08/01/13 de 14h2" is 16 bytes long, so its
// longer neighbours are told apart by byte 17 or later, and \xFF there sorts after '5'. Texts with
// NUL bytes are built with an explicit length, since a plain literal would end at the first NUL. A
// NUL counts as a byte, so "a" comes before "a\0", and "a\x01" comes after "a\0b". Case names
// become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
        Cases, SortRowsByColumn,
        testing::Values(
                SortCase{"OneRow", {"b"}, 0, {"b"}},
                SortCase{"FromLastRow", {"c", "b", "a"}, 2, {"c", "b", "a"}},
                SortCase{"FirstPastEnd", {"c", "b"}, 5, {"c", "b"}},
                SortCase{"RowsAboveFirstStay", {"z", "c", "a", "b"}, 1, {"z", "a", "b", "c"}},
                SortCase{"ShorterFirst", {"Dates", "Date"}, 0, {"Date", "Dates"}},
                SortCase{"NoNumericReading", {"9/01/13", "10/01/13"}, 0, {"10/01/13", "9/01/13"}},
                SortCase{"DayBeforeMonth", {"09/01/13", "08/02/13"}, 0, {"08/02/13", "09/01/13"}},
                SortCase{"DigitsBeforeCapitals", {"Date", "07/01/13"}, 0, {"07/01/13", "Date"}},
                SortCase{"NoCaseFolding", {"b", "B", "a"}, 0, {"B", "a", "b"}},
                SortCase{
                        "HighBytesAfterAscii", {"\xE9t\xE9", "z", "Z"}, 0, {"Z", "z", "\xE9t\xE9"}},
                SortCase{"EmptyFirst", {"a", "", "b"}, 0, {"", "a", "b"}},
                SortCase{"SamePrefixOfEightBytes",
                         {"08/01/13 de 15h", "08/01/13 de 14h", "08/01/13"},
                         0,
                         {"08/01/13", "08/01/13 de 14h", "08/01/13 de 15h"}},
                SortCase{"SameFirstSixteenBytes",
                         {"08/01/13 de 14h25 \xE0 15h25", "08/01/13 de 14h25", "08/01/13 de 14h2",
                          "08/01/13 de 14h25 \xE0 09h25", "08/01/13 de 14h2\xFF"},
                         0,
                         {"08/01/13 de 14h2", "08/01/13 de 14h25", "08/01/13 de 14h25 \xE0 09h25",
                          "08/01/13 de 14h25 \xE0 15h25", "08/01/13 de 14h2\xFF"}},
                SortCase{"NulBytesAfterTheEnd",
                         {std::string("a\0b", 3), std::string("a\0", 2), "a", "",
                          std::string(1, '\0'),
                          std::string("a\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17), "a\x01"},
                         0,
                         {"", std::string(1, '\0'), "a", std::string("a\0", 2),
                          std::string("a\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17),
                          std::string("a\0b", 3), "a\x01"}}),
        [](const auto &info) { return std::string(info.param.name); });

// The exchange sort is not stable: the two "b" rows end in reverse order of their start.
TEST(StringTable, SortTieOrderIsTheExchangeSorts)
{
    StringTable table(2, 3);
    const char *keys[] = {"b", "b", "a"};
    for (int r = 0; r < 3; ++r) {
        table.SetCell(0, r, keys[r]);
        table.SetCell(1, r, "row" + std::to_string(r));
    }
    // Row 0 is compared with row 1, equal, and stays; it is then greater than row 2 and changes
    // places with it, giving row2, row1, row0. The last comparison is again between equals, so the
    // order stands.
    table.SortRowsByColumn(0, 0);
    EXPECT_EQ(Texts(table, 0), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(Texts(table, 1), (std::vector<std::string>{"row2", "row1", "row0"}));
}

// Every table of up to 8 rows over up to 3 keys ("a" a beginning of "ab"), sorted from every
// first row: each row ends exactly where the literal exchange sort puts it, ties included.
TEST(StringTable, SortMatchesLiteralSortOnEverySmallTable)
{
    const std::string keys[] = {"a", "ab", "b"};
    for (int count = 1; count <= 8; ++count) {
        // Becomes 3 to the power of count, one table for each way to give every row one of the
        // three keys: 6561 for eight rows.
        int tables = 1;
        for (int r = 0; r < count; ++r)
            tables *= 3;
        for (int code = 0; code < tables; ++code) {
            const StringTable table = NumberedRows(
                    [&](int row) {
                        // Reads code as a base-3 number whose lowest digit is row 0. With three
                        // rows, code 5 gives digits 2, 1, 0, hence keys "b", "ab", "a".
                        int digit = code;
                        for (int r = 0; r < row; ++r)
                            digit /= 3;
                        return keys[digit % 3];
                    },
                    count);
            // first runs up to count itself, where there is nothing to sort and the returned order
            // must be empty.
            for (int first = 0; first <= count; ++first) {
                StringTable sorted = table;
                const std::vector<int> formerPlaces = sorted.SortRowsByColumn(first, 0);
                StringTable literal = table;
                LiteralSortRowsByColumn(literal, first, 0);
                ASSERT_EQ(Texts(sorted, 1), Texts(literal, 1))
                        << "keys " << Joined(Texts(table, 0)) << ", first " << first;
                // What belongs to the rows outside the table follows them by this order.
                ASSERT_EQ(formerPlaces, FormerPlaces(literal, first))
                        << "keys " << Joined(Texts(table, 0)) << ", first " << first;
            }
        }
    }
}

// Random tables of the shapes that lists take: each row ends where the literal exchange sort
// puts it, whatever the order and the number of ties.
TEST(StringTable, SortMatchesLiteralSortOnRandomTables)
{
    enum class Order { AsDrawn, Sorted, Reversed, NearlySorted, GroupedByTeacher };
    struct Shape
    {
        const char *name;
        // Sets the range that day numbers are drawn from: 10 with 1000 rows gives 100 days, so
        // about ten rows share each.
        int distinctPerHundredRows; // 0: one key for every row
        Order order;
        bool headingFirst; // "Date" in row 0, as the second ordering meets the heading row
    };
    const Shape shapes[] = {
            {"many ties, random order", 10, Order::AsDrawn, false},
            {"few ties, random order", 2000, Order::AsDrawn, false},
            {"all equal", 0, Order::AsDrawn, false},
            {"sorted", 30, Order::Sorted, false},
            {"reversed", 30, Order::Reversed, false},
            {"nearly sorted", 30, Order::NearlySorted, false},
            {"grouped by teacher", 30, Order::GroupedByTeacher, false},
            {"grouped by teacher, heading first", 30, Order::GroupedByTeacher, true},
            {"sorted, heading first", 30, Order::Sorted, true},
    };
    // The fixed seed makes every run draw the same tables, so a failure can be repeated from its
    // shape and round.
    std::mt19937 random(20261215);
    const auto below = [&random](int bound) { return static_cast<int>(random() % bound); };
    for (const Shape &shape : shapes) {
        // Hundreds of short tables, then a few of thousands of rows.
        for (int round = 0; round < 303; ++round) {
            const int count = round < 300 ? 1 + below(60) : 1000 + below(1500);
            // At least 1, because below divides by its bound: 5 rows at 10 per hundred would give
            // 0.
            const int distinct = std::max(1, count * shape.distinctPerHundredRows / 100);
            // Dates of a school year written dd/mm/yy, by their day number.
            std::vector<int> days(count);
            for (int &day : days)
                day = shape.distinctPerHundredRows == 0 ? 0 : below(distinct);
            std::vector<std::string> keys(count);
            const auto dateTexts = [&] {
                for (int r = 0; r < count; ++r)
                    keys[r] = DateText(days[r]);
            };
            dateTexts();
            switch (shape.order) {
            case Order::AsDrawn:
                break;
            case Order::Sorted:
            case Order::NearlySorted:
                // Sorts the texts, not the days, since text order is what the table's sort
                // compares by.
                std::sort(keys.begin(), keys.end());
                if (shape.order == Order::NearlySorted) {
                    // One exchange for every twenty rows and one more, so even a short table gets
                    // one; it may pick the same row twice and change nothing.
                    for (int k = 0; k <= count / 20; ++k)
                        std::swap(keys[below(count)], keys[below(count)]);
                }
                break;
            case Order::Reversed:
                std::sort(keys.begin(), keys.end(), std::greater<>());
                break;
            case Order::GroupedByTeacher:
                // Each teacher's absences in date order, one teacher after another.
                for (int start = 0; start < count;) {
                    // A group takes 1 to 40 rows, cut off at the end of the table; taking at least
                    // one guarantees that the loop advances.
                    const int end = std::min(count, start + 1 + below(40));
                    std::sort(days.begin() + start, days.begin() + end);
                    start = end;
                }
                // The keys were made from the unsorted days, so they are written again.
                dateTexts();
                break;
            }
            // Replaces the key after the ordering step, so the heading stays in row 0 until the
            // sort. 'D' is greater than any digit, so it must then travel past all the dates to
            // the last row.
            if (shape.headingFirst)
                keys[0] = "Date";
            const StringTable table = NumberedRows([&](int row) { return keys[row]; }, count);
            // With a heading, sorting starts at row 0 to include it. Otherwise it starts at a row
            // from 0 to 4, or up to count in shorter tables, which includes the empty range.
            const int first = shape.headingFirst ? 0 : below(std::min(count, 4) + 1);
            StringTable sorted = table;
            const std::vector<int> formerPlaces = sorted.SortRowsByColumn(first, 0);
            StringTable literal = table;
            LiteralSortRowsByColumn(literal, first, 0);
            ASSERT_EQ(Texts(sorted, 1), Texts(literal, 1))
                    << shape.name << ", round " << round << ", " << count << " rows from row "
                    << first;
            ASSERT_EQ(formerPlaces, FormerPlaces(literal, first))
                    << shape.name << ", round " << round << ", " << count << " rows from row "
                    << first;
        }
    }
}

} // namespace
