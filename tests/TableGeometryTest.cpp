// The published table's cells and the browser's line breaking, with every character one pixel
// wide: what a browser shows of a cell line at a given width, worked out by hand.

#include "TableGeometry.h"
#include "PublishedCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

double OnePixelEach(std::string_view text)
{
    return static_cast<double>(text.size());
}

struct WrapCase
{
    const char *name;
    std::string line;
    double width;
    std::vector<std::string> lines;
};

class WrapLineTest : public testing::TestWithParam<WrapCase>
{
};

TEST_P(WrapLineTest, BreaksAsABrowserDoes)
{
    EXPECT_EQ(WrapLine(GetParam().line, GetParam().width, OnePixelEach), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, WrapLineTest,
        testing::Values(
                WrapCase{"FitsWhole", "08h00 \xE0 09h00", 13, {"08h00 \xE0 09h00"}},
                WrapCase{"TrailingSpacesDropped", "4A   ", 2, {"4A"}},
                WrapCase{"RunsOfSpaceCollapsed", "  a \t b\r ", 3, {"a b"}},
                WrapCase{"BrokenAtTheLastSpaceThatFits", "Salle du haut", 9, {"Salle du", "haut"}},
                WrapCase{"LongWordStandsAlone", "a Vendredi_11 b", 4, {"a", "Vendredi_11", "b"}},
                WrapCase{"BrokenAfterAHyphen",
                         "rez-de-chauss\xE9"
                         "e",
                         8,
                         {"rez-de-",
                          "chauss\xE9"
                          "e"}},
                WrapCase{"NoBreakBeforeADigit", "salle-12", 4, {"salle-12"}},
                WrapCase{"HyphenAloneIsAWord", "a - b", 2, {"a", "-", "b"}},
                WrapCase{"WhiteSpaceAloneKeepsItsLine", "   ", 5, {""}}),
        [](const testing::TestParamInfo<WrapCase> &info) { return std::string(info.param.name); });

TEST(PublishedCellsTest, SameCellsAsTheWeekTableWithoutColumnZero)
{
    StringTable week;
    week.SetColCount(4);
    week.SetRowCount(2);
    week.SetCell(0, 0, "never published");
    week.SetCell(1, 0, "Lundi");
    week.SetCell(3, 0, "4A\n08h00\n101");
    week.SetCell(2, 1, "\n");
    const PublishedCells cells(week, {{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(cells.RowCount(), 2);
    EXPECT_EQ(cells.ColumnCount(), 3);
    EXPECT_EQ(cells.Lines(0, 0), (std::vector<std::string_view>{"Lundi"}));
    EXPECT_EQ(cells.Lines(0, 2), (std::vector<std::string_view>{"4A", "08h00", "101"}));
    // A lone line feed is not empty: written filled, as two empty lines around its <BR>.
    EXPECT_EQ(cells.Lines(1, 1), (std::vector<std::string_view>{"", ""}));
    EXPECT_TRUE(cells.Filled(1, 1));
    EXPECT_FALSE(cells.Filled(0, 1));
    EXPECT_TRUE(cells.Lines(0, 1).empty());
    EXPECT_EQ(cells.Colours().cell, (Rgb{1, 2, 3}));
    EXPECT_EQ(cells.Colours().font, (Rgb{4, 5, 6}));
}

// One column of cells in a table 200 pixels high, lines 18 pixels high.
TableGeometry LayOutColumn(const std::vector<std::string> &column)
{
    StringTable week;
    week.SetColCount(2);
    week.SetRowCount(static_cast<int>(column.size()));
    for (int r = 0; r < week.RowCount(); ++r)
        week.SetCell(1, r, column[r]);
    TableBox box;
    box.height = 200;
    box.lineHeight = 18;
    return LayOutTable(PublishedCells(week, {}), OnePixelEach, box);
}

TEST(LayOutTableTest, RowHeightsFromTheirLines)
{
    // Below 60, a row keeps 60; four lines take 4 x 18 + 4; a final line feed adds no line; the
    // rows then share the table's height in proportion to their own.
    const TableGeometry geometry =
            LayOutColumn({"4A\n08h00\n101", "a\nb\nc\nd", "a\nb\nc\nd\n", "\n"});
    const double rows = 60 + 76 + 76 + 60;
    ASSERT_EQ(geometry.rowHeights.size(), 4u);
    EXPECT_DOUBLE_EQ(geometry.height, 2 * 3 + 5 * 2 + rows);
    const std::vector<double> expected = {60, 76, 76, 60};
    EXPECT_EQ(geometry.rowHeights, expected);
    EXPECT_DOUBLE_EQ(geometry.rowTops[3], 3 + 2 + 60 + 2 + 76 + 2 + 76 + 2);

    const TableGeometry short_ = LayOutColumn({"a", "b\nc\nd\ne"});
    const double room = 200 - (2 * 3 + 3 * 2);
    EXPECT_DOUBLE_EQ(short_.rowHeights[0], room * 60 / (60 + 76));
    EXPECT_DOUBLE_EQ(short_.rowHeights[1], room * 76 / (60 + 76));
    EXPECT_DOUBLE_EQ(short_.height, 200);
}

} // namespace
