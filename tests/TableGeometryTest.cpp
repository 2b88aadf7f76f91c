// The published table's cells and the browser's layout of it, with every character one pixel
// wide: what a browser shows of a cell line at a given width, and the widths of the columns and
// heights of the rows that its automatic table layout gives, worked out by hand.

#include "TableGeometry.h"
#include "PublishedCells.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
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

void PrintTo(const WrapCase &test, std::ostream *out)
{
    *out << test.name;
}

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
                WrapCase{"WhiteSpaceAloneKeepsItsLine", "   ", 5, {""}},
                WrapCase{"NoBreakAfterALeadingHyphen", "-ab", 1, {"-ab"}},
                WrapCase{"LeadingHyphenStaysWithItsWord", "x -ab", 2, {"x", "-ab"}}),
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
    const std::vector<int> headingRows = {0};
    const PublishedCells cells(week, headingRows, {{1, 2, 3}, {4, 5, 6}});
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
    // The heading rows are the ones the layout named, whatever their texts.
    EXPECT_TRUE(cells.HeadingRow(0));
    EXPECT_FALSE(cells.HeadingRow(1));
}

// The cells as a layout holds them: shared, never changed.
std::shared_ptr<const PublishedCells> Shared(PublishedCells cells)
{
    return std::make_shared<const PublishedCells>(std::move(cells));
}

// One column of cells in a table 200 pixels high, lines 18 pixels high.
TableLayout LayOutColumn(const PublishedCells &cells)
{
    TableStyle style;
    style.height = 200;
    return LayOutTable(Shared(cells), {OnePixelEach, 18}, style);
}

PublishedCells ColumnCells(const std::vector<std::string> &column)
{
    StringTable week;
    week.SetColCount(2);
    week.SetRowCount(static_cast<int>(column.size()));
    for (int r = 0; r < week.RowCount(); ++r)
        week.SetCell(1, r, column[r]);
    return PublishedCells(week, {}, {});
}

std::vector<double> RowHeights(const TableLayout &layout)
{
    std::vector<double> heights;
    for (int r = 0; r < layout.RowCount(); ++r)
        heights.push_back(layout.RowHeight(r));
    return heights;
}

TEST(LayOutTableTest, RowHeightsFromTheirLines)
{
    // Below 60, a row keeps 60; four lines take 4 x 18 + 4; a final line feed adds no line; the
    // rows then share the table's height in proportion to their own.
    const PublishedCells cells =
            ColumnCells({"4A\n08h00\n101", "a\nb\nc\nd", "a\nb\nc\nd\n", "\n"});
    const TableLayout layout = LayOutColumn(cells);
    const double rows = 60 + 76 + 76 + 60;
    ASSERT_EQ(layout.RowCount(), 4);
    EXPECT_DOUBLE_EQ(layout.Height(), 2 * 3 + 5 * 2 + rows);
    const std::vector<double> expected = {60, 76, 76, 60};
    EXPECT_EQ(RowHeights(layout), expected);
    EXPECT_DOUBLE_EQ(layout.RowTop(3), 3 + 2 + 60 + 2 + 76 + 2 + 76 + 2);

    const PublishedCells shortCells = ColumnCells({"a", "b\nc\nd\ne"});
    const TableLayout short_ = LayOutColumn(shortCells);
    const double room = 200 - (2 * 3 + 3 * 2);
    EXPECT_DOUBLE_EQ(short_.RowHeight(0), room * 60 / (60 + 76));
    EXPECT_DOUBLE_EQ(short_.RowHeight(1), room * 76 / (60 + 76));
    EXPECT_DOUBLE_EQ(short_.Height(), 200);
}

// The lines kept for each cell are the ones drawn: wrapped once, at the column's width.
TEST(LayOutTableTest, CellLinesAsTheBrowserShowsThem)
{
    // An entry with an empty room ends in a line feed: two lines, not three.
    const PublishedCells cells = ColumnCells({"4A   \n08h00 \xE0 09h00\n", "\n", "", " \n a  b "});
    const TableLayout layout = LayOutColumn(cells);
    using Lines = std::vector<std::string>;
    EXPECT_EQ(layout.Lines(0, 0), (Lines{"4A", "08h00 \xE0 09h00"}));
    EXPECT_EQ(layout.Lines(1, 0), (Lines{""}));
    EXPECT_TRUE(layout.Lines(2, 0).empty());
    EXPECT_EQ(layout.Lines(3, 0), (Lines{"", "a b"}));

    // A table too narrow for its text: the column at its widest word, "Salle", 5 + 4 pixels.
    TableStyle narrow;
    narrow.width = 10;
    narrow.height = 0;
    const PublishedCells room = ColumnCells({"Salle du haut"});
    const TableLayout wrapped = LayOutTable(Shared(room), {OnePixelEach, 18}, narrow);
    EXPECT_DOUBLE_EQ(wrapped.ColumnWidth(0), 9);
    EXPECT_EQ(wrapped.Lines(0, 0), (Lines{"Salle", "du", "haut"}));
    EXPECT_DOUBLE_EQ(wrapped.RowHeight(0), 60); // 3 x 18 + 4 is less
}

// The layout shares its cells: it still reads them once whatever made them has let them go, as
// the view's model does when it takes the next table (seen by the sanitizers' build).
TEST(LayOutTableTest, CellsLiveAsLongAsTheLayout)
{
    std::shared_ptr<const PublishedCells> cells = Shared(ColumnCells({"a\nb", "c"}));
    TableLayout layout(cells, {OnePixelEach, 18});
    cells.reset();
    layout.LayOutRows(2);
    EXPECT_EQ(layout.Lines(0, 0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(layout.Lines(1, 0), (std::vector<std::string>{"c"}));
}

// Rows laid out a few at a time, in a table lower than its rows; a row not laid out yet counts
// as the cells' height.
TEST(LayOutTableTest, RowsLaidOutWhenAskedFor)
{
    const PublishedCells cells = ColumnCells({"a\nb\nc\nd", "x", "a\nb\nc\nd\ne", "y", "z"});
    TableStyle style;
    style.height = 200;
    TableLayout layout(Shared(cells), {OnePixelEach, 18}, style);
    EXPECT_EQ(layout.RowsLaidOut(), 0);
    EXPECT_DOUBLE_EQ(layout.RowTop(2), 3 + 2 + 2 * (60 + 2));
    layout.LayOutRows(1);
    EXPECT_EQ(layout.RowsLaidOut(), 1);
    EXPECT_DOUBLE_EQ(layout.RowTop(2), 3 + 2 + 76 + 2 + 60 + 2);
    EXPECT_DOUBLE_EQ(layout.Height(), 2 * 3 + 6 * 2 + 76 + 4 * 60);
    EXPECT_TRUE(layout.Lines(1, 0).empty());
    EXPECT_EQ(layout.RowAt(3 + 2 + 76 + 2 + 1), 1);
    EXPECT_EQ(layout.RowAt(3 + 2 + 76 + 2 + 62 + 1), 2);
    layout.LayOutRows(3);
    layout.LayOutRows(99);
    EXPECT_TRUE(layout.Complete());
    EXPECT_EQ(RowHeights(layout), (std::vector<double>{76, 60, 94, 60, 60}));
    EXPECT_DOUBLE_EQ(layout.Height(), 2 * 3 + 6 * 2 + 76 + 94 + 3 * 60);
}

// Column widths by the browser's automatic layout of fixed-width cells (130 pixels of content,
// 4 of border and padding): 3 pixels of border and 2 between cells around them. Checked once in
// Chromium with the same documents in a monospaced font of about one pixel a character: the
// same shares, for its width of a character (0.994 pixel).
struct ColumnCase
{
    const char *name;
    int tableWidth;
    std::vector<std::vector<std::string>> rows;
    std::vector<double> widths;
};

void PrintTo(const ColumnCase &test, std::ostream *out)
{
    *out << test.name;
}

class ColumnWidthsTest : public testing::TestWithParam<ColumnCase>
{
};

TEST_P(ColumnWidthsTest, SharedAsABrowserSharesThem)
{
    const ColumnCase &test = GetParam();
    StringTable week;
    week.SetColCount(static_cast<int>(test.rows.front().size()) + 1);
    week.SetRowCount(static_cast<int>(test.rows.size()));
    for (int r = 0; r < week.RowCount(); ++r) {
        for (int c = 0; c + 1 < week.ColCount(); ++c)
            week.SetCell(c + 1, r, test.rows[r][c]);
    }
    TableStyle style;
    style.width = test.tableWidth;
    const PublishedCells cells(week, {}, {});
    const TableLayout layout(Shared(cells), {OnePixelEach, 18}, style);
    ASSERT_EQ(layout.ColumnCount(), static_cast<int>(test.widths.size()));
    for (int c = 0; c < layout.ColumnCount(); ++c)
        EXPECT_NEAR(layout.ColumnWidth(c), test.widths[c], 1e-3) << "column " << c;
}

const std::string Seventy(70, 'w');
const std::string Ten(10, 'w');
const std::string Long(150, 'w');
const std::string TooLong(170, 'w');
const std::string Entry = "4A   \n08h00 \xE0 09h00\n101";

INSTANTIATE_TEST_SUITE_P(
        Cases, ColumnWidthsTest,
        testing::Values(
                // 494 - 20 = 474 between the minimums (74 + 5 x 14 = 144) and the preferred
                // widths (6 x 134): each column grows from its minimum by its share of the 330
                // left, in proportion to its room (60, and 120 for each other): 30 and 60.
                ColumnCase{"BetweenMinimumAndPreferredWidths",
                           494,
                           {{Seventy, Ten, Ten, Ten, Ten, Ten}},
                           {104, 74, 74, 74, 74, 74}},
                // A Saturday week of short words in 800 - 20 = 780: the headings' minimums
                // 21, 21, 24, 21, 24, 22 (133), rooms 134 - minimum (671 in all), 647 to share.
                ColumnCase{"SaturdayWeekOfShortWords",
                           800,
                           {{"Lundi_07_d\xE9"
                             "cembre",
                             "Mardi_08_d\xE9"
                             "cembre",
                             "Mercredi_09_d\xE9"
                             "cembre",
                             "Jeudi_10_d\xE9"
                             "cembre",
                             "Vendredi_11_d\xE9"
                             "cembre",
                             "Samedi_12_d\xE9"
                             "cembre"},
                            {Entry, Entry, "", Entry, Entry, Entry}},
                           {129.9583, 129.9583, 130.0656, 129.9583, 130.0656, 129.9940}},
                // Five columns in 800 - 18 = 782, more than their preferred widths (154 for the
                // long word, 134 for the others: 690): the 92 left shared in proportion to
                // them, 92 x 154 / 690 and 92 x 134 / 690.
                ColumnCase{"PreferredWidthsWithOneLongWord",
                           800,
                           {{Long, "4A", "4A", "4A", "4A"}},
                           {174.5333, 151.8667, 151.8667, 151.8667, 151.8667}},
                // Minimums of 174 each, 870 in all, past 782: every column at its minimum.
                ColumnCase{"NarrowerThanTheWords",
                           800,
                           {{TooLong, TooLong, TooLong, TooLong, TooLong}},
                           {174, 174, 174, 174, 174}}),
        [](const testing::TestParamInfo<ColumnCase> &info) {
            return std::string(info.param.name);
        });

// Every row gives its column's minimum, not only the first ones: a 200-pixel word in row 301 of
// 302 makes its column's preferred width 204, the others' 134 (740 in all); the 782 of the table
// shared in proportion to them: 215.58 and 141.61 (156.4 each, were the word left unread).
TEST(LayOutTableTest, ColumnMinimumsFromEveryRow)
{
    StringTable week;
    week.SetColCount(6);
    week.SetRowCount(302);
    for (int r = 0; r < week.RowCount(); ++r) {
        for (int c = 1; c < week.ColCount(); ++c)
            week.SetCell(c, r, "4A");
    }
    week.SetCell(1, 300, std::string(200, 'w'));
    const PublishedCells cells(week, {}, {});
    const TableLayout layout(Shared(cells), {OnePixelEach, 18});
    ASSERT_EQ(layout.ColumnCount(), 5);
    EXPECT_NEAR(layout.ColumnWidth(0), 204 * 782 / 740.0, 1e-9);
    for (int c = 1; c < layout.ColumnCount(); ++c)
        EXPECT_NEAR(layout.ColumnWidth(c), 134 * 782 / 740.0, 1e-9) << "column " << c;
}

// A table lower than its height has its rows stretched however its rows were laid out: all at
// once, or a first row and then the rest, as the view lays out the rows in sight first.
TEST(LayOutTableTest, ShortTableStretchedWhenLaidOutInTwoCalls)
{
    const PublishedCells cells = ColumnCells({"a", "b\nc\nd\ne"});
    TableStyle style;
    style.height = 200;
    TableLayout layout(Shared(cells), {OnePixelEach, 18}, style);
    layout.LayOutRows(1);
    layout.LayOutRows(2);
    ASSERT_TRUE(layout.Complete());
    const double room = 200 - (2 * 3 + 3 * 2);
    EXPECT_DOUBLE_EQ(layout.RowHeight(0), room * 60 / (60 + 76));
    EXPECT_DOUBLE_EQ(layout.RowHeight(1), room * 76 / (60 + 76));
    EXPECT_DOUBLE_EQ(layout.RowTop(1), 3 + 2 + room * 60 / (60 + 76) + 2);
    EXPECT_DOUBLE_EQ(layout.Height(), 200);
}

} // namespace
