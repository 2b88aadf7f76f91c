// Rows of thousands of columns and lists of mostly empty lines: the string table keeps a row's
// texts end to end, and the import makes rows only of the lines that have a date. Both must
// read back exactly what was written.

#include "ImportAbsences.h"
#include "StringTable.h"
#include "StringTableTestAccess.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Write
{
    int col;
    std::string text;
};

struct WriteScript
{
    const char *name;
    std::vector<Write> writes;
    int shrinkTo; // ColCount after the writes; 0 keeps it
};

class WideRowWrites : public testing::TestWithParam<WriteScript>
{
};

// Every cell of a 4100-column row reads back as a plain map of the same writes says.
TEST_P(WideRowWrites, ReadBackAsWritten)
{
    const WriteScript &script = GetParam();
    StringTable table(4100, 3);
    std::map<int, std::string> expected;
    for (const Write &write : script.writes) {
        table.SetCell(write.col, 1, write.text);
        if (write.col >= 0 && write.col < 4100)
            expected[write.col] = write.text;
    }
    if (script.shrinkTo > 0) {
        table.SetColCount(script.shrinkTo);
        expected.erase(expected.lower_bound(script.shrinkTo), expected.end());
        // Growing again brings back empty cells, not the discarded texts.
        table.SetColCount(4100);
    }
    for (int col = 0; col < 4100; ++col) {
        const auto found = expected.find(col);
        EXPECT_EQ(table.CellView(col, 1), found == expected.end() ? "" : found->second)
                << "column " << col;
        EXPECT_EQ(table.CellView(col, 0), "");
        EXPECT_EQ(table.CellView(col, 2), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
        Scripts, WideRowWrites,
        testing::Values(
                WriteScript{"FarCellFirst", {{4000, "x"}, {5, "abc"}, {0, "first"}}, 0},
                WriteScript{"LongerThenShorterInTheMiddle",
                            {{1, "a"}, {2, "b"}, {3, "c"}, {2, "bbbbbbbb"}, {2, ""}, {2, "B"}},
                            0},
                WriteScript{"EmptyWritesBeyondTheLastStoredCell",
                            {{0, "a"}, {4099, ""}, {10, ""}, {11, "k"}},
                            0},
                WriteScript{"EveryColumnOneCharacter",
                            [] {
                                std::vector<Write> writes;
                                for (int c = 0; c < 4100; ++c)
                                    writes.push_back({c, std::string(1, char('a' + c % 26))});
                                return writes;
                            }(),
                            0},
                WriteScript{"OutsideTheBoundsIgnored", {{-1, "no"}, {4100, "no"}, {7, "yes"}}, 0},
                WriteScript{"ShrinkCutsThroughTheStoredCells",
                            {{10, "ten"}, {20, "twenty"}, {30, "thirty"}},
                            21},
                WriteScript{"ShrinkBelowTheFirstStoredCell", {{10, "ten"}}, 5}),
        [](const testing::TestParamInfo<WriteScript> &info) { return info.param.name; });

// Exchanging and deleting wide rows moves them whole.
TEST(WideRows, ExchangeAndDeleteKeepEveryText)
{
    StringTable table(4100, 3);
    table.SetCell(4000, 0, "far");
    table.SetCell(1, 1, "near");
    table.SetCell(4099, 2, "last");
    StringTableTestAccess::ExchangeRows(table, 0, 2);
    EXPECT_EQ(table.CellView(4099, 0), "last");
    EXPECT_EQ(table.CellView(4000, 2), "far");
    table.DeleteRow(0);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.CellView(1, 0), "near");
    EXPECT_EQ(table.CellView(4000, 1), "far");
    EXPECT_EQ(table.CellView(4099, 1), "");
}

// The import table holds exactly the rows with a date, in the order of their lines, however
// many lines without a date stand between them.
TEST(WideRows, LinesWithoutDateMakeNoRow)
{
    std::string text = "Professeurs\tClasse\tSalle\tDate\tX\t\r\nTotal\t\t\t\t\t\r\n";
    text += std::string(1000, '\n');
    text += "P\t4A\t101\t07/01/13\tx\t\r\n";
    text += "P\t4B\t102\t\"\"\t\r\n"; // quotes only: no date
    text += "P\t4C\t103\t" + std::string(4100, 'd') + "\t\r\n"; // its TAB beyond 4096
    text += std::string(1000, '\t') + "\r\n";
    text += "\"P\"\t\"4D\"\t104\t\"07/01/13\"\t\r\n";
    text += "P\t4E\t105\t07/01/13"; // no TAB after the date

    const ImportResult result = ImportAbsences(text, {});
    ASSERT_EQ(result.status, ImportStatus::Imported);

    StringTable expected(5 + 1 + 5, 3);
    const std::vector<std::vector<std::string>> rows = {
            {"Professeurs", "Classe", "Salle", "Date", "X"},
            {"P", "4A", "101", "07/01/13", "x", "", "1", "07", "Janvier", "", "2"},
            {"P", "4D", "104", "07/01/13", "", "", "1", "07", "Janvier", "", "2"},
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            expected.SetCell(c, r, rows[r][c]);
    }
    EXPECT_EQ(result.importTable, expected);
}

} // namespace
