#include "StringTable.h"
#include "LiteralExchangeSort.h"

#include <gtest/gtest.h>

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
    std::vector<std::string> texts;
    for (int r = 0; r < table.RowCount(); ++r)
        texts.push_back(table.Cell(col, r));
    return texts;
}

TEST(StringTable, BoundsAndCounts)
{
    StringTable table(5, 4);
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
    EXPECT_EQ(table, StringTable(5, 4));
    EXPECT_EQ(table.Cell(4, 3), "");

    table.SetRowCount(0);
    EXPECT_EQ(table.RowCount(), 1);
}

TEST(StringTable, DeleteRowMovesLaterRowsUp)
{
    StringTable table = Column({"a", "b", "c"});
    table.DeleteRow(0);
    EXPECT_EQ(Texts(table, 0), (std::vector<std::string>{"b", "c"}));
    table.DeleteRow(1);
    EXPECT_EQ(Texts(table, 0), (std::vector<std::string>{"b"}));
    table.DeleteRow(5);
    EXPECT_EQ(table.RowCount(), 1);
}

TEST(StringTable, ExchangeRowsKeepsEveryTextWhole)
{
    StringTable table(3, 2);
    table.SetCell(0, 0, "4A   \n08h00\n101");
    table.SetCell(2, 0, "x");
    table.SetCell(1, 1, "y");
    StringTable expected(3, 2);
    expected.SetCell(0, 1, "4A   \n08h00\n101");
    expected.SetCell(2, 1, "x");
    expected.SetCell(1, 0, "y");
    table.ExchangeRows(0, 1);
    EXPECT_EQ(table, expected);
}

struct SortCase
{
    const char *name;
    std::vector<std::string> keys;
    int first;
    std::vector<std::string> sorted;
};

void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.name;
}

class SortRowsByColumn : public testing::TestWithParam<SortCase>
{
};

TEST_P(SortRowsByColumn, OrdersBytesAsUnsigned)
{
    StringTable table = Column(GetParam().keys);
    table.SortRowsByColumn(GetParam().first, 0);
    EXPECT_EQ(Texts(table, 0), GetParam().sorted);
}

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
                         {"08/01/13", "08/01/13 de 14h", "08/01/13 de 15h"}}),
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
    table.SortRowsByColumn(0, 0);
    EXPECT_EQ(Texts(table, 0), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(Texts(table, 1), (std::vector<std::string>{"row2", "row1", "row0"}));
}

// The order of equal keys after the sort matches a literal run of the exchange sort on a
// larger input, exchanges of whole rows included.
TEST(StringTable, SortMatchesLiteralExchangeSort)
{
    const std::vector<std::string> keys = {"c", "a", "b", "a", "c", "b", "a", "d", "b", "a"};
    StringTable table(2, static_cast<int>(keys.size()));
    std::vector<std::pair<std::string, int>> literal;
    for (int r = 0; r < table.RowCount(); ++r) {
        table.SetCell(0, r, keys[r]);
        table.SetCell(1, r, std::to_string(r));
        literal.emplace_back(keys[r], r);
    }
    LiteralExchangeSort(literal);
    table.SortRowsByColumn(0, 0);
    for (int r = 0; r < table.RowCount(); ++r)
        EXPECT_EQ(table.Cell(1, r), std::to_string(literal[r].second)) << "row " << r;
}

// Many random tables of short keys from a small alphabet (ties, prefixes, empty texts, high
// bytes), each sorted from a random first row: the rows end exactly where a literal run of the
// exchange sort puts them.
TEST(StringTable, SortMatchesLiteralExchangeSortOnRandomTables)
{
    std::mt19937 random(20261215);
    const std::string alphabet = "ab\xE9";
    for (int round = 0; round < 500; ++round) {
        const int count = static_cast<int>(random() % 40) + 1;
        const int first = static_cast<int>(random() % (count + 1));
        StringTable table(2, count);
        std::vector<std::pair<std::string, int>> literal;
        for (int r = 0; r < count; ++r) {
            std::string key(random() % 3, ' ');
            for (char &ch : key)
                ch = alphabet[random() % alphabet.size()];
            table.SetCell(0, r, key);
            table.SetCell(1, r, std::to_string(r));
            literal.emplace_back(key, r);
        }
        LiteralExchangeSort(literal, first);
        table.SortRowsByColumn(first, 0);
        for (int r = 0; r < count; ++r)
            ASSERT_EQ(table.Cell(1, r), std::to_string(literal[r].second))
                    << "round " << round << ", row " << r;
    }
}

// Longer tables, nearly in order and in no order, where passes with few and with many exchanges
// alternate: still exactly the literal exchange sort's order.
TEST(StringTable, SortMatchesLiteralExchangeSortOnLongTables)
{
    std::mt19937 random(7);
    for (const int count : {300, 1000}) {
        for (const int disorder : {0, 1, 20, 100}) {
            std::vector<std::string> keys(count);
            for (int r = 0; r < count; ++r)
                keys[r] = std::to_string(1000 + r / 3); // ties three by three
            for (int k = 0; k < disorder * count / 100; ++k)
                std::swap(keys[random() % count], keys[random() % count]);
            StringTable table(2, count);
            std::vector<std::pair<std::string, int>> literal;
            for (int r = 0; r < count; ++r) {
                table.SetCell(0, r, keys[r]);
                table.SetCell(1, r, std::to_string(r));
                literal.emplace_back(keys[r], r);
            }
            // The heading's text first, as the second ordering meets it.
            table.SetCell(0, 0, "Date");
            literal[0].first = "Date";
            LiteralExchangeSort(literal);
            table.SortRowsByColumn(0, 0);
            for (int r = 0; r < count; ++r)
                ASSERT_EQ(table.Cell(1, r), std::to_string(literal[r].second))
                        << count << " rows, disorder " << disorder << ", row " << r;
        }
    }
}

} // namespace
