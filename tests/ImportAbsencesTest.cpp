#include "ImportAbsences.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    for (const auto line : SplitLines(text))
        lines.emplace_back(line);
    return lines;
}

TEST(SplitLines, EveryLineEndReadsTheSame)
{
    const std::vector<std::string> expected = {"a", "", "b"};
    EXPECT_EQ(Lines("a\r\n\r\nb\r\n"), expected);
    EXPECT_EQ(Lines("a\n\nb\n"), expected);
    EXPECT_EQ(Lines("a\r\rb\r"), expected);
    EXPECT_EQ(Lines("a\r\n\nb"), expected);
    EXPECT_EQ(Lines(""), std::vector<std::string>{});
    EXPECT_EQ(Lines("\r\n"), std::vector<std::string>{""});
    // The clipboard's text ends at its first NUL.
    EXPECT_EQ(Lines(std::string_view("a\nb\0c\nd", 7)), (std::vector<std::string>{"a", "b"}));
}

struct HeadingCase
{
    const char *name;
    std::string heading;
    ImportStatus status;
    std::string message;
};

void PrintTo(const HeadingCase &c, std::ostream *os)
{
    *os << c.name;
}

class Heading : public testing::TestWithParam<HeadingCase>
{
};

TEST_P(Heading, RequiresFourNamedColumnsEachFollowedByItsTab)
{
    const HeadingCase &c = GetParam();
    const std::string text = c.heading.empty() ? std::string() : CopiedList({c.heading});
    const ImportResult result = ImportAbsences(text, {});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.message, c.message);
}

const std::string MissingProfs = " Format incorrect , Manque la colonne Profs";
const std::string MissingClasse = " Format incorrect , Manque la colonne Classe";
const std::string MissingSalle = " Format incorrect , Manque la colonne Salle";
const std::string MissingDate = " Format incorrect , Manque la colonne date";

INSTANTIATE_TEST_SUITE_P(
        Cases, Heading,
        testing::Values(HeadingCase{"AllFour", "Professeurs|Classe|Salle|Date|",
                                    ImportStatus::Imported, ""},
                        HeadingCase{"AnyOrder", "Date|Salle|x|Classe|Professeurs|",
                                    ImportStatus::Imported, ""},
                        HeadingCase{"LastNameWithoutTab", "Professeurs|Classe|Salle|Date",
                                    ImportStatus::MissingColumn, MissingDate},
                        HeadingCase{"EmptyText", "", ImportStatus::MissingColumn, MissingProfs},
                        HeadingCase{"NoProfesseurs", "Classe|Salle|Date|",
                                    ImportStatus::MissingColumn, MissingProfs},
                        HeadingCase{"OnlyFirstMissingIsReported", "Professeurs|Date|",
                                    ImportStatus::MissingColumn, MissingClasse},
                        HeadingCase{"CaseSensitive", "Professeurs|classe|Salle|Date|",
                                    ImportStatus::MissingColumn, MissingClasse},
                        HeadingCase{"QuotesStayInHeading", "Professeurs|\"Classe\"|Salle|Date|",
                                    ImportStatus::MissingColumn, MissingClasse},
                        HeadingCase{"NoSalle", "Professeurs|Classe|Date|",
                                    ImportStatus::MissingColumn, MissingSalle},
                        HeadingCase{"LongLineCutAt4096",
                                    "Professeurs|Classe|Salle|" + std::string(4096, 'x') + "|Date|",
                                    ImportStatus::MissingColumn, MissingDate}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(ImportAbsences, HeadingRowHoldsTheNamesAndAnEmptyLastColumn)
{
    const ImportResult result = ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|"}), {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    // Four names, the trailing column, then the five calendar columns.
    EXPECT_EQ(result.importTable.ColCount(), 5 + 5);
    EXPECT_EQ(result.importTable.Cell(3, 0), "Date");
    EXPECT_EQ(result.importTable.Cell(4, 0), "");
    EXPECT_EQ(result.columns, (ImportColumns{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    // Only the heading: no absence, the day names and one empty row.
    EXPECT_EQ(result.importTable.RowCount(), 1);
    EXPECT_EQ(result.weekTable.RowCount(), 2);
}

TEST(ImportAbsences, LastOccurrenceOfANameSetsItsIndex)
{
    const ImportResult result =
            ImportAbsences(CopiedList({"Date|Professeurs|Classe|Salle|Date|"}), {});
    EXPECT_EQ(result.columns.dateCol, 4);
}

// Rows of the import table after the first ordering, calendar columns aside.
std::vector<std::string> DateColumn(const ImportResult &result)
{
    std::vector<std::string> dates;
    for (int r = 0; r < result.importTable.RowCount(); ++r)
        dates.push_back(result.importTable.Cell(result.columns.dateCol, r));
    return dates;
}

TEST(ImportAbsences, DataLinesFromTheThirdOnQuotesDroppedRowsWithoutDateRemoved)
{
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|Extra|",
                                       "07/01/13|4A|1|07/01/13|", // line 1 is never data
                                       "M. A||||", // grouping line: no date
                                       "M. A|\"4A\"|\"101\"|07/01/13 de 08h00 \xE0 09h00|x|beyond|",
                                       "no tab at all 07/01/13",
                                       "M. B|3B|102|08/01/13|trailing text is no field"}),
                           {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    const StringTable &table = result.importTable;
    ASSERT_EQ(table.RowCount(), 3);
    // The second ordering is by column 6, here the weekday: Monday's row stays first.
    EXPECT_EQ(table.Cell(1, 1), "4A");
    EXPECT_EQ(table.Cell(2, 1), "101");
    EXPECT_EQ(table.Cell(3, 1), "07/01/13 de 08h00 \xE0 09h00");
    EXPECT_EQ(table.Cell(4, 1), "x");
    // A field beyond the last column is dropped, not written over the calendar columns.
    EXPECT_EQ(table.Cell(result.columns.weekdayCol, 1), "1");
    EXPECT_EQ(table.Cell(0, 2), "M. B");
    EXPECT_EQ(table.Cell(4, 2), "");
}

TEST(ImportAbsences, HeadingAndOneMoreLineHoldNoAbsence)
{
    const ImportResult result = ImportAbsences(
            CopiedList({"Professeurs|Classe|Salle|Date|", "M. A|4A|101|07/01/13|"}), {});
    EXPECT_EQ(result.status, ImportStatus::Imported);
    EXPECT_EQ(result.importTable.RowCount(), 1);
}

TEST(ImportAbsences, LineEndsDoNotChangeTheResult)
{
    const auto lines = {UsualHeading, TotalLine, std::string_view("M. A||||||"),
                        std::string_view("M. A|Maths|Stage|4A|101|1h|07/01/13 de 08h00|"),
                        std::string_view("M. A|Maths|Stage|3B|102|1h|08/01/13 de 09h00|")};
    const ImportResult crlf = ImportAbsences(CopiedList(lines), {});
    for (const std::string_view end : {"\n", "\r"}) {
        const ImportResult other = ImportAbsences(CopiedList(lines, end), {});
        EXPECT_EQ(other.importTable, crlf.importTable);
        EXPECT_EQ(other.weekTable, crlf.weekTable);
    }
}

// Date at index 6: the first ordering sorts by the Date text, the second moves the heading row
// last and keeps the absences in date order.
TEST(ImportAbsences, BothOrderingsWithDateAtIndexSix)
{
    const ImportResult result = ImportAbsences(
            CopiedList({UsualHeading, TotalLine, "M. A|Maths|Stage|4A|101|1h|09/01/13 de 08h00|",
                        "M. A|Maths|Stage|3B|101|1h|07/01/13 de 10h00|",
                        "M. B|Anglais|Stage|5C|102|1h|08/01/13 de 09h00|"}),
            {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    EXPECT_EQ(DateColumn(result),
              (std::vector<std::string>{"07/01/13 de 10h00", "08/01/13 de 09h00",
                                        "09/01/13 de 08h00", "Date"}));
}

TEST(ImportAbsences, EqualDatesEndInTheExchangeSortsOrder)
{
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|", "total",
                                       "A|4A|1|08/01/13|", "B|4B|2|08/01/13|", "C|4C|3|07/01/13|"}),
                           {});
    std::vector<std::string> profs;
    for (int r = 1; r < result.importTable.RowCount(); ++r)
        profs.push_back(result.importTable.Cell(0, r));
    EXPECT_EQ(profs, (std::vector<std::string>{"C", "B", "A"}));
}

TEST(ImportAbsences, ConversionErrorStopsTheImport)
{
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|", "total",
                                       "A|4A|1|07/01/13|", "B|4B|2|31/02/13|"}),
                           {});
    EXPECT_EQ(result.status, ImportStatus::ConversionError);
    EXPECT_EQ(result.message, "Argument incorrect pour l'encodage de date");
    EXPECT_EQ(ErrorBoxText(result.message), "Argument incorrect pour l'encodage de date.");
}

TEST(ImportAbsences, NothingOfAnEarlierImportSurvives)
{
    const std::string good = CopiedList({"Professeurs|Classe|Salle|Date|", "total",
                                         "A|4A|1|07/01/13 de 08h00|", "B|4B|2|08/01/13|"});
    const ImportResult fresh = ImportAbsences(good, {});
    ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|Autre|", "total",
                               "Z|9Z|9|01/01/13|x|", "Y|9Y|9|xx/01/13|y|"}),
                   {});
    const ImportResult again = ImportAbsences(good, {});
    EXPECT_EQ(again.importTable, fresh.importTable);
    EXPECT_EQ(again.weekTable, fresh.weekTable);
    EXPECT_EQ(again.columns, fresh.columns);
}

TEST(ErrorBoxText, AddsAFullStopAfterALetterOrDigitOnly)
{
    EXPECT_EQ(ErrorBoxText("'x' n'est pas une valeur enti\xE8re correcte"),
              "'x' n'est pas une valeur enti\xE8re correcte.");
    EXPECT_EQ(ErrorBoxText("fin."), "fin.");
    EXPECT_EQ(ErrorBoxText("fin !"), "fin !");
    EXPECT_EQ(ErrorBoxText("ann\351e 2013"), "ann\351e 2013.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

} // namespace
