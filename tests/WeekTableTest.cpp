#include "WeekTable.h"
#include "ImportAbsences.h"
#include "TestText.h"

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
        for (int c = 1; c < table.ColCount(); ++c) {
            std::string text = table.Cell(c, r);
            for (std::size_t p; (p = text.find("   \n")) != std::string::npos;)
                text.replace(p, 4, ", ");
            for (std::size_t p; (p = text.find('\n')) != std::string::npos;)
                text.replace(p, 1, ", ");
            row.push_back(text);
        }
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(BuildWeekTable, WorkedExample)
{
    const ImportResult result = ImportAbsences(WorkedExample(), {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    EXPECT_EQ(result.weekTable.ColCount(), 6);
    EXPECT_EQ(Layout(result.weekTable),
              (Rows{{"Lundi_07_Janvier", "Mardi_08_Janvier", "Mercredi", "Jeudi_10_Janvier",
                     "Vendredi"},
                    {"4A, 08h00 \xE0 09h00, 101", "<3 G 7>, 14h25 \xE0 15h25, 701 Fr", "",
                     "5C, 09h00 \xE0 10h00, 203", ""},
                    {"3B, 10h00 \xE0 11h00, 102", "", "", "", ""},
                    {"", "", "", "", ""}}));
    EXPECT_EQ(result.weekTable.Cell(1, 1), "4A   \n08h00 \xE0 09h00\n101");
    for (int r = 0; r < result.weekTable.RowCount(); ++r)
        EXPECT_EQ(result.weekTable.Cell(0, r), "") << "column 0 belongs to no day";
}

TEST(BuildWeekTable, WithoutGroupsTheGroupIsSkippedAndItsDayUndated)
{
    const ImportResult result = ImportAbsences(WorkedExample(), {.keepGroups = false});
    EXPECT_EQ(Layout(result.weekTable),
              (Rows{{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi_10_Janvier", "Vendredi"},
                    {"4A, 08h00 \xE0 09h00, 101", "", "", "5C, 09h00 \xE0 10h00, 203", ""},
                    {"3B, 10h00 \xE0 11h00, 102", "", "", "", ""},
                    {"", "", "", "", ""}}));
}

TEST(BuildWeekTable, TwoWeeksInTheirOrder)
{
    const ImportResult result = ImportAbsences(
            CopiedList({UsualHeading, TotalLine, Absence("4A", "101", "07/01/13 de 08h00"),
                        Absence("3B", "102", "15/01/13 de 10h00"),
                        Absence("5C", "103", "18/01/13 de 11h00")}),
            {});
    EXPECT_EQ(Layout(result.weekTable),
              (Rows{{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                    {"4A, 08h00, 101", "", "", "", ""},
                    {"", "", "", "", ""},
                    {"Lundi", "Mardi_15_Janvier", "Mercredi", "Jeudi", "Vendredi_18_Janvier"},
                    {"", "3B, 10h00, 102", "", "", "5C, 11h00, 103"},
                    {"", "", "", "", ""}}));
}

TEST(BuildWeekTable, BlocksFollowTheOrderOfTheDateTexts)
{
    // Column 6 empty: the rows keep the order of their Date texts, day of the month first.
    const ImportResult result = ImportAbsences(
            CopiedList({"Professeurs|Classe|Salle|Date|Motif|Dur\351e|", "total",
                        "A|4A|101|14/01/13|", "B|3B|102|08/02/13|", "C|5C|103|09/01/13|"}),
            {});
    // Order of the Date texts: 08/02/13 (week 6), 09/01/13 (week 2), 14/01/13 (week 3).
    EXPECT_EQ(Layout(result.weekTable),
              (Rows{{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi_08_F\xE9vrier"},
                    {"", "", "", "", "3B, , 102"},
                    {"", "", "", "", ""},
                    {"Lundi", "Mardi", "Mercredi_09_Janvier", "Jeudi", "Vendredi"},
                    {"", "", "5C, , 103", "", ""},
                    {"", "", "", "", ""},
                    {"Lundi_14_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                    {"4A, , 101", "", "", "", ""},
                    {"", "", "", "", ""}}));
}

TEST(BuildWeekTable, SameWeekTextAfterAnotherWeekOpensANewBlock)
{
    // Column 6 holds a text that puts week 3 between two absences of week 2.
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|a|b|Ordre|", "total",
                                       "A|4A|101|07/01/13|||1|", "B|3B|102|14/01/13|||2|",
                                       "C|5C|103|08/01/13|||3|"}),
                           {});
    const Rows layout = Layout(result.weekTable);
    ASSERT_EQ(layout.size(), 9u);
    EXPECT_EQ(layout[0][0], "Lundi_07_Janvier");
    EXPECT_EQ(layout[3][0], "Lundi_14_Janvier");
    EXPECT_EQ(layout[6][1], "Mardi_08_Janvier");
}

TEST(BuildWeekTable, SaturdayKeptOrDroppedWithItsRows)
{
    const std::string text = CopiedList(
            {UsualHeading, TotalLine, Absence("4A", "101", "07/01/13 de 08h00"),
             Absence("3B", "102", "12/01/13 de 08h00"), Absence("5C", "103", "12/01/13 de 09h00")});
    const ImportResult kept = ImportAbsences(text, {.keepSaturday = true});
    EXPECT_EQ(Layout(kept.weekTable),
              (Rows{{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi",
                     "Samedi_12_Janvier"},
                    {"4A, 08h00, 101", "", "", "", "", "3B, 08h00, 102"},
                    {"", "", "", "", "", "5C, 09h00, 103"},
                    {"", "", "", "", "", ""}}));
    // Without Saturday its rows stay, empty in the other days.
    const ImportResult dropped = ImportAbsences(text, {});
    EXPECT_EQ(Layout(dropped.weekTable),
              (Rows{{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                    {"4A, 08h00, 101", "", "", "", ""},
                    {"", "", "", "", ""},
                    {"", "", "", "", ""}}));
}

TEST(BuildWeekTable, AWeekOfGroupsOnlyStillGetsItsBlock)
{
    const ImportResult result = ImportAbsences(
            CopiedList({UsualHeading, TotalLine, Absence("4A", "101", "07/01/13 de 08h00"),
                        Absence("<4 G 1>", "102", "14/01/13 de 08h00")}),
            {.keepGroups = false});
    EXPECT_EQ(Layout(result.weekTable),
              (Rows{{"Lundi_07_Janvier", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                    {"4A, 08h00, 101", "", "", "", ""},
                    {"", "", "", "", ""},
                    {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi"},
                    {"", "", "", "", ""}}));
}

TEST(BuildWeekTable, SundayHasNoColumn)
{
    const ImportResult result = ImportAbsences(
            CopiedList({UsualHeading, TotalLine, Absence("4A", "101", "13/01/13 de 08h00"),
                        Absence("3B", "102", "11/01/13 de 08h00")}),
            {.keepSaturday = true});
    EXPECT_EQ(Layout(result.weekTable),
              (Rows{{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi_11_Janvier", "Samedi"},
                    {"", "", "", "", "3B, 08h00, 102", ""},
                    {"", "", "", "", "", ""}}));
}

TEST(BuildWeekTable, OnlyTheHeadingRow)
{
    const ImportResult result = ImportAbsences(CopiedList({UsualHeading, TotalLine}), {});
    EXPECT_EQ(Layout(result.weekTable),
              (Rows{{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi"}, {"", "", "", "", ""}}));
}

// Whether the heading row ends first or last, every absence is laid out.
TEST(BuildWeekTable, EveryAbsenceIsLaidOut)
{
    const std::vector<std::string> absences = {Absence("4A", "101", "07/01/13 de 08h00"),
                                               Absence("3B", "102", "08/01/13 de 08h00"),
                                               Absence("5C", "103", "09/01/13 de 08h00")};
    // Date at index 6: the second ordering puts the heading row last.
    const ImportResult last = ImportAbsences(
            CopiedList({UsualHeading, TotalLine, absences[0], absences[1], absences[2]}), {});
    EXPECT_EQ(last.importTable.Cell(6, last.importTable.RowCount() - 1), "Date");
    EXPECT_EQ(Layout(last.weekTable)[0],
              (std::vector<std::string>{"Lundi_07_Janvier", "Mardi_08_Janvier",
                                        "Mercredi_09_Janvier", "Jeudi", "Vendredi"}));
    const ImportResult first = ImportAbsences(
            CopiedList({"Professeurs|Classe|Salle|Date|Motif|Dur\351e|", "total",
                        "A|4A|101|07/01/13|", "B|3B|102|08/01/13|", "C|5C|103|09/01/13|"}),
            {});
    // Column 6 empty everywhere: the heading row stays first.
    EXPECT_EQ(first.importTable.Cell(3, 0), "Date");
    EXPECT_EQ(Layout(first.weekTable)[0],
              (std::vector<std::string>{"Lundi_07_Janvier", "Mardi_08_Janvier",
                                        "Mercredi_09_Janvier", "Jeudi", "Vendredi"}));
}

} // namespace
