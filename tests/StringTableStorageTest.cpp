// The string table keeps all rows' texts and cell ends in two shared stores; a row that outgrows
// its room moves to their end, and what rows leave behind is reclaimed. Whatever the sequence of
// writes, exchanges and deletions, every cell must read back what a plain table of strings holds.

#include "StringTable.h"
#include "StringTableTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The same operations on a vector of rows of strings.
struct PlainTable
{
    int colCount = 1;
    std::vector<std::vector<std::string>> rows = {std::vector<std::string>(1)};

    bool Contains(int col, int row) const
    {
        return col >= 0 && col < colCount && row >= 0 && row < static_cast<int>(rows.size());
    }
    void SetCell(int col, int row, std::string_view text)
    {
        if (Contains(col, row))
            rows[row][col] = std::string(text);
    }
    void SetColCount(int count)
    {
        colCount = std::max(count, 1);
        for (auto &row : rows)
            row.resize(colCount);
    }
    void SetRowCount(int count)
    {
        rows.resize(std::max(count, 1), std::vector<std::string>(colCount));
    }
};

// Every count and every cell, and one cell past each bound.
void ExpectSame(const StringTable &table, const PlainTable &plain, const std::string &step)
{
    ASSERT_EQ(table.ColCount(), plain.colCount) << step;
    ASSERT_EQ(table.RowCount(), static_cast<int>(plain.rows.size())) << step;
    for (int r = 0; r <= table.RowCount(); ++r) {
        for (int c = 0; c <= table.ColCount(); ++c) {
            const std::string expected = plain.Contains(c, r) ? plain.rows[r][c] : "";
            ASSERT_EQ(table.CellView(c, r), expected)
                    << step << ", cell (" << c << ", " << r << ")";
        }
    }
}

// Thousands of random operations on a small table, so that each row outgrows its room, moves
// and is rewritten many times and the stores are compacted again and again; the table is
// compared with the plain one after each step.
TEST(StringTableStorage, RandomOperationsReadBackAsAPlainTable)
{
    std::mt19937 random(20261215);
    const auto below = [&random](int bound) { return static_cast<int>(random() % bound); };
    const auto text = [&] {
        // Mostly short texts, sometimes empty, sometimes long enough to outgrow any room.
        const int length = below(10) == 0 ? 0 : below(5) == 0 ? 20 + below(200) : 1 + below(12);
        std::string drawn(length, ' ');
        for (char &ch : drawn)
            ch = static_cast<char>(below(256));
        return drawn;
    };
    StringTable table(4, 6);
    PlainTable plain;
    plain.SetColCount(4);
    plain.SetRowCount(6);
    for (int step = 0; step < 20000; ++step) {
        // Columns and rows one past the bounds now and then: writes there do nothing.
        const int col = below(table.ColCount() + 1);
        const int row = below(table.RowCount() + 1);
        std::string name;
        switch (below(13)) {
        case 0:
        case 1:
        case 2: {
            name = "SetCell";
            const std::string written = text();
            table.SetCell(col, row, written);
            plain.SetCell(col, row, written);
            break;
        }
        case 3: {
            // A text of the table itself, which may move while the cell is written.
            name = "SetCell from a cell";
            const int fromCol = below(table.ColCount());
            const int fromRow = below(table.RowCount());
            const std::string written = plain.rows[fromRow][fromCol];
            table.SetCell(col, row, table.CellView(fromCol, fromRow));
            plain.SetCell(col, row, written);
            break;
        }
        case 12: {
            // Parts of the text from the caller and from the table itself.
            name = "SetCellJoined";
            const std::string a = text(), c = text();
            const int fromCol = below(table.ColCount());
            const int fromRow = below(table.RowCount());
            const std::string b = plain.rows[fromRow][fromCol];
            table.SetCellJoined(col, row, {a, table.CellView(fromCol, fromRow), c});
            plain.SetCell(col, row, a + b + c);
            break;
        }
        case 4: {
            name = "SetCells";
            const std::string a = text(), b = text(), c = text();
            table.SetCells(col, row, {a, b, c});
            plain.SetCell(col, row, a);
            plain.SetCell(col + 1, row, b);
            plain.SetCell(col + 2, row, c);
            break;
        }
        case 5: {
            name = "SetRow";
            // Up to two cells past the last column, which are dropped, and text after the last
            // end, which belongs to no cell.
            const int cells = below(table.ColCount() + 3);
            std::string texts;
            std::vector<std::uint32_t> ends;
            std::vector<std::string> expected(plain.colCount);
            for (int c = 0; c < cells; ++c) {
                const std::string cell = text();
                texts += cell;
                ends.push_back(static_cast<std::uint32_t>(texts.size()));
                if (c < plain.colCount)
                    expected[c] = cell;
            }
            texts += "after";
            table.SetRow(row, texts, ends, below(40), below(4));
            if (row < static_cast<int>(plain.rows.size()))
                plain.rows[row] = expected;
            break;
        }
        case 6:
        case 7: {
            name = "ExchangeRows";
            const int other = below(table.RowCount());
            StringTableTestAccess::ExchangeRows(table, row, other);
            if (row < static_cast<int>(plain.rows.size()))
                std::swap(plain.rows[row], plain.rows[other]);
            break;
        }
        case 8: {
            name = "DeleteRow";
            table.DeleteRow(row);
            if (row < static_cast<int>(plain.rows.size())) {
                if (plain.rows.size() == 1)
                    plain.rows.front().assign(plain.colCount, "");
                else
                    plain.rows.erase(plain.rows.begin() + row);
            }
            break;
        }
        case 9: {
            name = "SetRowCount";
            const int count = 1 + below(9);
            table.SetRowCount(count);
            plain.SetRowCount(count);
            break;
        }
        case 10: {
            name = "SetColCount";
            const int count = 1 + below(6);
            table.SetColCount(count);
            plain.SetColCount(count);
            break;
        }
        case 11: {
            name = "ReserveRow, then a copy of the table";
            table.ReserveRow(row, below(300), below(10));
            const StringTable copy = table;
            table = copy;
            break;
        }
        }
        ExpectSame(table, plain, "step " + std::to_string(step) + ", " + name);
        if (HasFatalFailure())
            return;
    }
}

// Rows exchanged, then rewritten: each handle moves with its row, and the row that grows leaves
// the other's texts where they are.
TEST(StringTableStorage, RowsExchangedThenRewritten)
{
    StringTable table(3, 3);
    table.SetCells(0, 0, {"a0", "b0", "c0"});
    table.SetCells(0, 1, {"a1", "b1", "c1"});
    table.SetCells(0, 2, {"a2", "b2", "c2"});
    StringTableTestAccess::ExchangeRows(table, 0, 2);
    table.SetCell(1, 0, std::string(500, 'x')); // outgrows its room: the row moves
    table.SetCell(0, 2, "");
    StringTableTestAccess::ExchangeRows(table, 0, 1);
    table.SetCell(2, 1, "C");

    StringTable expected(3, 3);
    const std::vector<std::vector<std::string>> rows = {
            {"a1", "b1", "c1"}, {"a2", std::string(500, 'x'), "C"}, {"", "b0", "c0"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            expected.SetCell(c, r, rows[r][c]);
    }
    EXPECT_EQ(table, expected);
}

// A row rewritten again and again with ever longer texts moves to the end of the stores each
// time; what it leaves behind is reclaimed, so the storage stays a small multiple of the texts.
TEST(StringTableStorage, RewritingDoesNotGrowWithoutBound)
{
    StringTable table(2, 4);
    for (int length = 1; length <= 3000; ++length) {
        const std::string text(length, static_cast<char>('a' + length % 26));
        const std::uint32_t ends[] = {static_cast<std::uint32_t>(length),
                                      static_cast<std::uint32_t>(length)};
        // Two rows in turn, so that neither is at the end of the stores when it grows.
        table.SetRow(length % 2, text, ends);
        table.SetCell(1, 2 + length % 2, text);
    }
    EXPECT_EQ(table.CellView(0, 0), std::string(3000, 'a' + 3000 % 26));
    EXPECT_EQ(table.CellView(1, 3), std::string(2999, 'a' + 2999 % 26));
    // The texts themselves are about 12 KB; without reclaiming, the stores would hold the
    // 9 MB of every text ever written.
    EXPECT_LE(StringTableTestAccess::StorageBytes(table), 128u * 1024);
}

// Writing cells with a text read from the table itself, where the write moves or shifts it.
TEST(StringTableStorage, TextOfTheTableItselfWrittenWhole)
{
    StringTable table(3, 2);
    table.SetCell(0, 0, "a");
    table.SetCell(1, 0, "bcdef");
    // The texts after cell 0 shift right while cell 1's text is written into cell 0.
    table.SetCell(0, 0, table.CellView(1, 0));
    EXPECT_EQ(table.CellView(0, 0), "bcdef");
    EXPECT_EQ(table.CellView(1, 0), "bcdef");
    // The row outgrows its room and moves while its own text is appended.
    table.SetCell(2, 0, table.CellView(0, 0));
    EXPECT_EQ(table.CellView(2, 0), "bcdef");
    table.SetCells(0, 1, {table.CellView(2, 0), table.CellView(1, 0)});
    EXPECT_EQ(table.CellView(0, 1), "bcdef");
    EXPECT_EQ(table.CellView(1, 1), "bcdef");
    const std::string_view row0 = table.CellView(0, 0);
    const std::uint32_t ends[] = {2, 5};
    table.SetRow(1, row0, ends);
    EXPECT_EQ(table.CellView(0, 1), "bc");
    EXPECT_EQ(table.CellView(1, 1), "def");
}

} // namespace
