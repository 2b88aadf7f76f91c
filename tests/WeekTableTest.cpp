/*
 * Checks how a copied list of absences becomes a table of weeks: the text goes through
 * ImportAbsences, and the tests read the tables, the heading row numbers and the counts in its
 * result. Layout turns the week table into plain rows of text that can be compared whole, while
 * column 0 is checked apart. Two parameterized suites run one test body each over named cases, the
 * first for the cells, the second for heading rows and counts. The plain tests cover what those
 * leave open: the exact bytes of an entry cell, and where the heading row stands after the
 * ordering. The shared lists and rows are constants, so the order of the tests does not matter.
 */
#include "WeekTable.h"
#include "ImportAbsences.h"
#include "TestFiles.h"
#include "TestText.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A week table row by row, columns 1 .. ColCount() - 1, entry cells written with ", " for the
// line breaks so that the expectations read as the layout does.
std::vector<std::vector<std::string>> Layout(const StringTable &table)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        std::vector<std::string> row;
        // Starting at 1 leaves column 0 out of the comparison, so a text that strayed into it
        // would go unseen here; CellByCell checks that column itself.
        for (int c = 1; c < table.ColCount(); ++c) {
            // A copy, because the two loops below rewrite the text while the table is const.
            std::string text = table.Cell(c, r);
            // The longer pattern has to go first: were the bare line feeds replaced before it, the
            // three spaces would stay and "4A   \n08h00\n101" would read "4A   , 08h00, 101"
            // instead of "4A, 08h00, 101". The replacement holds no line feed, so searching again
            // from the start comes to an end.
            for (std::size_t p; (p = text.find("   \n")) != std::string::npos;)
                text.replace(p, 4, ", ");
            // Takes the line feeds left over, such as the one before the room. An entry without a
            // time has two in a row, so "5C   \n\n103" becomes "5C, , 103", with the gap still
            // visible.
            for (std::size_t p; (p = text.find('\n')) != std::string::npos;)
                text.replace(p, 1, ", ");
            row.push_back(text);
        }
        // Rows without any text are kept too, so the comparison also covers the blank rows that
        // close a block and the number of rows in all.
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

// One list to import and the whole week table it should give. The members are filled by position
// in the cases, so their order here must not change without changing every case.
struct LayoutCase
{
    // Also becomes the last part of the test's name, so it must be unique in the suite and hold
    // only ASCII letters, digits and underscores, as GoogleTest requires.
    const char *name;
    // Owns its text: CopiedList returns a temporary string, and a view of it would dangle by the
    // time the test runs.
    std::string copiedText;
    // An empty {} takes the defaults, which the cases rely on: groups are kept and Saturday is
    // left out. A case names just the option it changes.
    ImportOptions options;
    // Heading rows included, without column 0, in the form Layout gives: 5 texts a row, or 6 when
    // Saturday is kept.
    Rows expected;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// LayoutCase. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adds no state of its own; it ties the parameter type to the test body and gives the suite its
// name.
class WeekLayout : public testing::TestWithParam<LayoutCase>
{
};

// A copied list laid out week by week: every cell, and column 0 left to no day.
TEST_P(WeekLayout, CellByCell)
{
    // The import is run whole, from raw text to week table, so a change in the reading or in the
    // orderings can fail a case here as well as a change in the layout.
    const ImportResult result = ImportAbsences(GetParam().copiedText, GetParam().options);
    // Stops the case when the list was refused, so that the checks below do not add misleading
    // failures about a table that was never laid out.
    ASSERT_EQ(result.status, ImportStatus::Imported);
    // Column 0 plus Monday to Friday makes 6, and Saturday makes 7. Sunday gets no column under
    // either option.
    EXPECT_EQ(result.weekTable.ColCount(), GetParam().options.keepSaturday ? 7 : 6);
    EXPECT_EQ(Layout(result.weekTable), GetParam().expected);
    // Layout skips this column, so it is read straight from the table, for heading, entry and
    // blank rows alike.
    for (int r = 0; r < result.weekTable.RowCount(); ++r)
        EXPECT_EQ(result.weekTable.Cell(0, r), "") << "column 0 belongs to no day, row " << r;
}

// The list of the week of 23 November and the week of 30 November 2026, across the month's end.
std::string TwoWeeksAcrossAMonthsEnd()
{
    // Three absences in the first week and four in the second, two of those on Monday the 30th.
    // Compared as texts the dates run 01/12, 04/12, 23/11, 25/11, 27/11, 30/11, so the second week
    // is split around the first, and a layout that began a block at each change of week would head
    // it twice. The first block takes 3 rows (heading, one entry row, blank), which puts the
    // second heading at row 3. The suite for headings and counts uses the same list.
    return CopiedList(
            {UsualHeading, TotalLine, Absence("4A", "101", "23/11/26 de 08h00"),
             Absence("3B", "102", "25/11/26 de 09h00"), Absence("5C", "103", "27/11/26 de 10h00"),
             Absence("6D", "104", "30/11/26 de 08h00"), Absence("4B", "105", "30/11/26 de 10h00"),
             Absence("2C", "106", "01/12/26 de 11h00"), Absence("3A", "107", "04/12/26 de 14h00")});
}

// The heading of a week with nothing laid out: a day gets its date in the heading only from an
// absence shown under it, so here all five names stand bare.
const std::vector<std::string> Weekdays = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi"};
// Five cells wide, so it fits only the cases without Saturday; those that keep Saturday write out
// their six empty texts.
const std::vector<std::string> EmptyRow(5, "");
// Column 6 empty: the rows keep the order of their Date texts, day of the month first.
const std::string UndatedHeading = "Professeurs|Classe|Salle|Date|Motif|Dur\351e|";

// Each expected block is a heading row, as many entry rows as the week's fullest day needs, and a
// blank row. In WorkedExample Monday has 2 absences, Tuesday and Thursday 1 each: 1 + 2 + 1 = 4
// rows, with dates on those three days only. A Saturday left out still counts: one absence on
// Monday and two on Saturday give 4 rows, the last two blank. The octal \351 is needed in
// "d\351cembre" because a hexadecimal escape would take the following c and e as its own digits.
INSTANTIATE_TEST_SUITE_P(
        Cases, WeekLayout,
        testing::Values(
                LayoutCase{"WorkedExample",
                           WorkedExample(),
                           {},
                           {{"Lundi_07_Janvier", "Mardi_08_Janvier", "Mercredi", "Jeudi_10_Janvier",
                             "Vendredi"},
                            {"4A, 08h00 \xE0 09h00, 101", "<3 G 7>, 14h25 \xE0 15h25, 701 Fr", "",
                             "5C, 09h00 \xE0 10h00, 203", ""},
                            {"3B, 10h00 \xE0 11h00, 102", "", "", "", ""},
                            EmptyRow}},
                LayoutCase{
                        "WithoutGroupsTheGroupIsSkippedAndItsDayUndated",
                        WorkedExample(),
                        {.keepGroups = false},
                        {{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi_10_Janvier", "Vendredi"},
                         {"4A, 08h00 \xE0 09h00, 101", "", "", "5C, 09h00 \xE0 10h00, 203", ""},
                         {"3B, 10h00 \xE0 11h00, 102", "", "", "", ""},
                         EmptyRow}},
                LayoutCase{
                        "TwoWeeksInTheirOrder",
                        CopiedList({UsualHeading, TotalLine,
                                    Absence("4A", "101", "07/01/13 de 08h00"),
                                    Absence("3B", "102", "15/01/13 de 10h00"),
                                    Absence("5C", "103", "18/01/13 de 11h00")}),
                        {},
                        {{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                         {"4A, 08h00, 101", "", "", "", ""},
                         EmptyRow,
                         {"Lundi", "Mardi_15_Janvier", "Mercredi", "Jeudi", "Vendredi_18_Janvier"},
                         {"", "3B, 10h00, 102", "", "", "5C, 11h00, 103"},
                         EmptyRow}},
                // Order of the Date texts: 08/02/13 (week 6), 09/01/13 (week 2), 14/01/13 (week
                // 3); the blocks come in the order of the weeks' dates.
                LayoutCase{"BlocksFollowTheDatesNotTheDateTexts",
                           CopiedList({UndatedHeading, "total", "A|4A|101|14/01/13|",
                                       "B|3B|102|08/02/13|", "C|5C|103|09/01/13|"}),
                           {},
                           {{"Lundi", "Mardi", "Mercredi_09_Janvier", "Jeudi", "Vendredi"},
                            {"", "", "5C, , 103", "", ""},
                            EmptyRow,
                            {"Lundi_14_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                            {"4A, , 101", "", "", "", ""},
                            EmptyRow,
                            {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi_08_F\xE9vrier"},
                            {"", "", "", "", "3B, , 102"},
                            EmptyRow}},
                // Column 6 holds a text that puts week 3 between two absences of week 2: week 2
                // is still one block.
                LayoutCase{
                        "AWeekComingBackAfterAnotherIsOneBlock",
                        CopiedList({"Professeurs|Classe|Salle|Date|a|b|Ordre|", "total",
                                    "A|4A|101|07/01/13|||1|", "B|3B|102|14/01/13|||2|",
                                    "C|5C|103|08/01/13|||3|"}),
                        {},
                        {{"Lundi_07_Janvier", "Mardi_08_Janvier", "Mercredi", "Jeudi", "Vendredi"},
                         {"4A, , 101", "5C, , 103", "", "", ""},
                         EmptyRow,
                         {"Lundi_14_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                         {"3B, , 102", "", "", "", ""},
                         EmptyRow}},
                // Both orderings sort the Date texts, day first: 01/12 and 04/12 came before
                // 23/11, and Monday 30/11 last, alone.
                LayoutCase{"TwoWeeksAcrossAMonthsEnd",
                           TwoWeeksAcrossAMonthsEnd(),
                           {},
                           {{"Lundi_23_Novembre", "Mardi", "Mercredi_25_Novembre", "Jeudi",
                             "Vendredi_27_Novembre"},
                            {"4A, 08h00, 101", "", "3B, 09h00, 102", "", "5C, 10h00, 103"},
                            EmptyRow,
                            {"Lundi_30_Novembre", "Mardi_01_d\351cembre", "Mercredi", "Jeudi",
                             "Vendredi_04_d\351cembre"},
                            {"6D, 08h00, 104", "2C, 11h00, 106", "", "", "3A, 14h00, 107"},
                            {"4B, 10h00, 105", "", "", "", ""},
                            EmptyRow}},
                // Ordered by column 6: the week of 30/11 comes first, last and between the
                // others; its Monday's two absences keep that order, not their times'.
                LayoutCase{"ThreeWeeksScatteredByTheOrderings",
                           CopiedList({"Professeurs|Classe|Salle|Date|a|b|Ordre|", "total",
                                       "P|2C|106|03/12/26 de 11h00|||6|",
                                       "P|5C|103|08/12/26 de 09h00|||3|",
                                       "P|4A|101|24/11/26 de 08h00|||2|",
                                       "P|6D|104|30/11/26 de 10h00|||1|",
                                       "P|3B|102|26/11/26 de 09h00|||5|",
                                       "P|4B|105|30/11/26 de 08h00|||4|"}),
                           {},
                           {{"Lundi", "Mardi_24_Novembre", "Mercredi", "Jeudi_26_Novembre",
                             "Vendredi"},
                            {"", "4A, 08h00, 101", "", "3B, 09h00, 102", ""},
                            EmptyRow,
                            {"Lundi_30_Novembre", "Mardi", "Mercredi", "Jeudi_03_d\351cembre",
                             "Vendredi"},
                            {"6D, 10h00, 104", "", "", "2C, 11h00, 106", ""},
                            {"4B, 08h00, 105", "", "", "", ""},
                            EmptyRow,
                            {"Lundi", "Mardi_08_d\351cembre", "Mercredi", "Jeudi", "Vendredi"},
                            {"", "5C, 09h00, 103", "", "", ""},
                            EmptyRow}},
                // Weeks 52 of 2026, 1 and 2 of 2027, whose Date texts sort January first.
                LayoutCase{
                        "AListAcrossAYearsEnd",
                        CopiedList({UsualHeading, TotalLine,
                                    Absence("4A", "101", "21/12/26 de 08h00"),
                                    Absence("3B", "102", "28/12/26 de 08h00"),
                                    Absence("5C", "103", "31/12/26 de 08h00"),
                                    Absence("6D", "104", "04/01/27 de 08h00"),
                                    Absence("4B", "105", "05/01/27 de 08h00")}),
                        {},
                        {{"Lundi_21_d\351cembre", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                         {"4A, 08h00, 101", "", "", "", ""},
                         EmptyRow,
                         {"Lundi_28_d\351cembre", "Mardi", "Mercredi", "Jeudi_31_d\351cembre",
                          "Vendredi"},
                         {"3B, 08h00, 102", "", "", "5C, 08h00, 103", ""},
                         EmptyRow,
                         {"Lundi_04_Janvier", "Mardi_05_Janvier", "Mercredi", "Jeudi", "Vendredi"},
                         {"6D, 08h00, 104", "4B, 08h00, 105", "", "", ""},
                         EmptyRow}},
                // Both are week 2, of 2013 and of 2014, and their Date texts come together.
                LayoutCase{"TheSameWeekNumberInTwoYearsIsTwoWeeks",
                           CopiedList({UsualHeading, TotalLine,
                                       Absence("4A", "101", "07/01/13 de 08h00"),
                                       Absence("3B", "102", "07/01/14 de 08h00")}),
                           {},
                           {{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                            {"4A, 08h00, 101", "", "", "", ""},
                            EmptyRow,
                            {"Lundi", "Mardi_07_Janvier", "Mercredi", "Jeudi", "Vendredi"},
                            {"", "3B, 08h00, 102", "", "", ""},
                            EmptyRow}},
                // One week is one block whatever the order of its rows: as it always was.
                LayoutCase{"AWeekAcrossAMonthsEndAlone",
                           CopiedList({UsualHeading, TotalLine,
                                       Absence("4A", "101", "30/11/26 de 08h00"),
                                       Absence("3B", "102", "01/12/26 de 08h00"),
                                       Absence("5C", "103", "04/12/26 de 08h00"),
                                       Absence("6D", "104", "30/11/26 de 10h00")}),
                           {},
                           {{"Lundi_30_Novembre", "Mardi_01_d\351cembre", "Mercredi", "Jeudi",
                             "Vendredi_04_d\351cembre"},
                            {"4A, 08h00, 101", "3B, 08h00, 102", "", "", "5C, 08h00, 103"},
                            {"6D, 10h00, 104", "", "", "", ""},
                            EmptyRow}},
                LayoutCase{"SaturdayKept",
                           CopiedList({UsualHeading, TotalLine,
                                       Absence("4A", "101", "07/01/13 de 08h00"),
                                       Absence("3B", "102", "12/01/13 de 08h00"),
                                       Absence("5C", "103", "12/01/13 de 09h00")}),
                           {.keepSaturday = true},
                           {{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi",
                             "Samedi_12_Janvier"},
                            {"4A, 08h00, 101", "", "", "", "", "3B, 08h00, 102"},
                            {"", "", "", "", "", "5C, 09h00, 103"},
                            {"", "", "", "", "", ""}}},
                // Without Saturday its rows stay, empty in the other days.
                LayoutCase{"SaturdayDroppedWithItsRowsLeftEmpty",
                           CopiedList({UsualHeading, TotalLine,
                                       Absence("4A", "101", "07/01/13 de 08h00"),
                                       Absence("3B", "102", "12/01/13 de 08h00"),
                                       Absence("5C", "103", "12/01/13 de 09h00")}),
                           {},
                           {{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                            {"4A, 08h00, 101", "", "", "", ""},
                            EmptyRow,
                            EmptyRow}},
                LayoutCase{"AWeekOfGroupsOnlyStillGetsItsBlock",
                           CopiedList({UsualHeading, TotalLine,
                                       Absence("4A", "101", "07/01/13 de 08h00"),
                                       Absence("<4 G 1>", "102", "14/01/13 de 08h00")}),
                           {.keepGroups = false},
                           {{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                            {"4A, 08h00, 101", "", "", "", ""},
                            EmptyRow,
                            Weekdays,
                            EmptyRow}},
                LayoutCase{
                        "SundayHasNoColumn",
                        CopiedList({UsualHeading, TotalLine,
                                    Absence("4A", "101", "13/01/13 de 08h00"),
                                    Absence("3B", "102", "11/01/13 de 08h00")}),
                        {.keepSaturday = true},
                        {{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi_11_Janvier", "Samedi"},
                         {"", "", "", "", "3B, 08h00, 102", ""},
                         {"", "", "", "", "", ""}}},
                LayoutCase{"OnlyTheHeadingRow",
                           CopiedList({UsualHeading, TotalLine}),
                           {},
                           {Weekdays, EmptyRow}}),
        [](const auto &info) { return std::string(info.param.name); });

// An entry's cell holds the class, three spaces and a line break, the time and the room.
TEST(BuildWeekTable, EntryCellIsClassTimeAndRoom)
{
    const ImportResult result = ImportAbsences(WorkedExample(), {});
    // Column 1, row 1 is Monday's first entry under the heading. The cell is compared raw because
    // Layout folds "   \n" and "\n" into the same ", ", so the cases above could not tell if the
    // three spaces were lost.
    EXPECT_EQ(result.weekTable.Cell(1, 1), "4A   \n08h00 \xE0 09h00\n101");
}

// Whether the heading row ends first or last, every absence is laid out.
TEST(BuildWeekTable, EveryAbsenceIsLaidOut)
{
    // One absence on each of three days in a row, so that each one is seen by itself as a date in
    // the heading row.
    const std::vector<std::string> absences = {Absence("4A", "101", "07/01/13 de 08h00"),
                                               Absence("3B", "102", "08/01/13 de 08h00"),
                                               Absence("5C", "103", "09/01/13 de 08h00")};
    // Date at index 6: the second ordering puts the heading row last.
    const ImportResult last = ImportAbsences(
            CopiedList({UsualHeading, TotalLine, absences[0], absences[1], absences[2]}), {});
    // Makes sure of the situation the test is about: if the heading row did not end last, the next
    // check could pass without having tried it.
    EXPECT_EQ(last.importTable.Cell(6, last.importTable.RowCount() - 1), "Date");
    // The heading row alone is enough: a lost absence leaves its day without a date. A layout that
    // took row 0 for the list's heading and skipped it would lose Monday's absence here and show a
    // bare "Lundi".
    EXPECT_EQ(Layout(last.weekTable)[0],
              (std::vector<std::string>{"Lundi_07_Janvier", "Mardi_08_Janvier",
                                        "Mercredi_09_Janvier", "Jeudi", "Vendredi"}));
    // The same classes and days, but with Date at index 3 and only six named columns, which leaves
    // nothing in column 6 to order by.
    const ImportResult first = ImportAbsences(
            CopiedList({"Professeurs|Classe|Salle|Date|Motif|Dur\351e|", "total",
                        "A|4A|101|07/01/13|", "B|3B|102|08/01/13|", "C|5C|103|09/01/13|"}),
            {});
    // Column 6 empty everywhere: the heading row stays first.
    EXPECT_EQ(first.importTable.Cell(3, 0), "Date");
    // Here the risk is at the other end: a layout that left out the last row, taking it for the
    // list's heading, would lose the absence of the 9th and show a bare "Mercredi".
    EXPECT_EQ(Layout(first.weekTable)[0],
              (std::vector<std::string>{"Lundi_07_Janvier", "Mardi_08_Janvier",
                                        "Mercredi_09_Janvier", "Jeudi", "Vendredi"}));
}

// One list to import and what the result should say about it besides the cells. Filled by position
// like LayoutCase, and the last two members are both plain int, so swapping them would still
// compile.
struct HeadingRowsCase
{
    const char *name;
    std::string copiedText;
    ImportOptions options;
    // Row numbers in the week table, counted from 0 and in ascending order. Even a list without
    // absences has one heading, at row 0.
    std::vector<int> headingRows;
    // Counts only what is shown in the table: neither a dropped group nor a Saturday left out is
    // part of it.
    int absenceCount;
    // Counts absences left out for their day alone, so it is 0 when Saturday is kept.
    int saturdayAbsencesLeftOut;
};

void PrintTo(const HeadingRowsCase &c, std::ostream *os)
{
    *os << c.name;
}

// A fixture of its own because TestWithParam is bound to one parameter type, and these cases carry
// numbers instead of cells.
class WeekHeadings : public testing::TestWithParam<HeadingRowsCase>
{
};

// The layout tells which rows head a week and how many absences it laid out, so that nobody has
// to find them again in the texts.
TEST_P(WeekHeadings, HeadingRowsAndCounts)
{
    const ImportResult result = ImportAbsences(GetParam().copiedText, GetParam().options);
    ASSERT_EQ(result.status, ImportStatus::Imported);
    // Comparing the whole vector checks the number of weeks and their order as well as each
    // position, so a week headed twice fails here.
    EXPECT_EQ(result.headingRows, GetParam().headingRows);
    EXPECT_EQ(result.absenceCount, GetParam().absenceCount);
    EXPECT_EQ(result.saturdayAbsencesLeftOut, GetParam().saturdayAbsencesLeftOut);
}

// Used twice in one list on purpose: two identical absences are not merged, and each takes its own
// row and adds one to the count.
const std::string MondaySeventh = Absence("4A", "101", "07/01/13 de 08h00");
// The day before SaturdayTwelfth, so both fall in one week and the list that mixes them has a
// single heading.
const std::string FridayEleventh = Absence("5C", "103", "11/01/13 de 08h00");
// Given twice next to one Friday, it should yield 1 absence laid out and 2 left out; given alone
// with Saturday kept, 1 and 0.
const std::string SaturdayTwelfth = Absence("3B", "102", "12/01/13 de 09h00");
// Could be left out on two grounds, as a group by its class in angle brackets and as a Saturday.
// With both options off it must add to neither count.
const std::string SaturdayGroup = Absence("<4 G 1>", "104", "12/01/13 de 08h00");
const std::string MondayFourteenth = Absence("6D", "105", "14/01/13 de 08h00");
// The only absence of its week in the list that uses it. With groups dropped, that week keeps a
// heading with no entry row: the first block fills rows 0 to 2, so the heading stands at row 3 and
// the count stays at 1.
const std::string MondayFourteenthGroup = Absence("<4 G 1>", "102", "14/01/13 de 08h00");

// Each heading stands one block length after the one before. The sample's second heading at row 5
// means a first block of 5 rows: heading, 3 entry rows, blank. The sample is converted from UTF-8
// because the import is fed Windows-1252 bytes, as in the lists written out here, where \xE0 is
// one byte. ReadFile gives an empty text for a file it cannot read, so a missing sample shows as a
// failure of that case, not as a read error.
INSTANTIATE_TEST_SUITE_P(
        BuildWeekTable, WeekHeadings,
        testing::Values(
                // name, list, options, heading rows, absences laid out, Saturday's left out
                HeadingRowsCase{"OneWeek", WorkedExample(), {}, {0}, 4, 0},
                // Each week headed once.
                HeadingRowsCase{
                        "TwoWeeksAcrossAMonthsEnd", TwoWeeksAcrossAMonthsEnd(), {}, {0, 3}, 7, 0},
                // Two weeks of one month, a Saturday left out: as it always was.
                HeadingRowsCase{
                        "TheSample",
                        Utf8ToWindows1252(ReadSourceFile("samples/absences-deux-semaines.txt")),
                        {},
                        {0, 5},
                        12,
                        1},
                HeadingRowsCase{"NoAbsence", CopiedList({UsualHeading, TotalLine}), {}, {0}, 0, 0},
                // Two Mondays the 7th: two entry rows, then the block's empty row 3.
                HeadingRowsCase{"TwoWeeks",
                                CopiedList({UsualHeading, TotalLine, MondaySeventh, MondaySeventh,
                                            MondayFourteenth}),
                                {},
                                {0, 4},
                                3,
                                0},
                HeadingRowsCase{
                        "AWeekOfGroupsOnlyKeepsItsHeading",
                        CopiedList({UsualHeading, TotalLine, MondaySeventh, MondayFourteenthGroup}),
                        {.keepGroups = false},
                        {0, 3},
                        1,
                        0},
                HeadingRowsCase{"SaturdaysLeftOutAreCounted",
                                CopiedList({UsualHeading, TotalLine, SaturdayTwelfth,
                                            SaturdayTwelfth, FridayEleventh}),
                                {.keepSaturday = false},
                                {0},
                                1,
                                2},
                HeadingRowsCase{"SaturdaysKeptAreNotLeftOut",
                                CopiedList({UsualHeading, TotalLine, SaturdayTwelfth}),
                                {.keepSaturday = true},
                                {0},
                                1,
                                0},
                // A group dropped on a Saturday is left out for being a group, not for its day.
                HeadingRowsCase{"ASaturdayGroupDroppedIsNoSaturdayLeftOut",
                                CopiedList({UsualHeading, TotalLine, SaturdayGroup}),
                                {.keepSaturday = false, .keepGroups = false},
                                {0},
                                0,
                                0}),
        [](const auto &info) { return std::string(info.param.name); });

} // namespace
