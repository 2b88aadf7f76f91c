#include "WriteHtmlTable.h"
#include "AbsenceDocument.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string Td = "    <td BGCOLOR=\"#FFFF00\" width=\"130\" height=\"60\">"
                       "<font color=\"#000000\" face=\"Arial\">";
const std::string EmptyTd = "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
                            "face=\"Arial\"> </font></td>";
const std::string End = "</font></td>";

// The worked example, end to end to its exact document.
TEST(WriteHtmlTable, WorkedExampleDocument)
{
    const AbsenceDocument document = MakeAbsenceDocument(WorkedExample(), {}, {});
    const Lines expected = {
            "<html>",
            "<body>",
            "  <table border=\"3\" width=\"800\" height=\"395\">",
            "  <tr>",
            Td + "Lundi_07_Janvier" + End,
            Td + "Mardi_08_Janvier" + End,
            Td + "Mercredi" + End,
            Td + "Jeudi_10_Janvier" + End,
            Td + "Vendredi" + End,
            "  </tr>",
            "  <tr>",
            Td + "4A   <BR>08h00 \xE0 09h00<BR>101" + End,
            Td + "&lt;3 G 7&gt;   <BR>14h25 \xE0 15h25<BR>701 Fr" + End,
            EmptyTd,
            Td + "5C   <BR>09h00 \xE0 10h00<BR>203" + End,
            EmptyTd,
            "  </tr>",
            "  <tr>",
            Td + "3B   <BR>10h00 \xE0 11h00<BR>102" + End,
            EmptyTd,
            EmptyTd,
            EmptyTd,
            EmptyTd,
            "  </tr>",
            "  <tr>",
            EmptyTd,
            EmptyTd,
            EmptyTd,
            EmptyTd,
            EmptyTd,
            "  </tr>",
            "  </table>",
            "</body>",
            "</html>",
    };
    EXPECT_EQ(document.htmlText, expected);
}

struct ContentCase
{
    const char *text;
    const char *content;
};

void PrintTo(const ContentCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class CellContentCases : public testing::TestWithParam<ContentCase>
{
};

TEST_P(CellContentCases, EscapesMarkupThenBreaksLines)
{
    EXPECT_EQ(CellContent(GetParam().text), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, CellContentCases,
        testing::Values(ContentCase{"", ""}, ContentCase{"\n", "<BR>"},
                        ContentCase{"<3 G 7>   \n08h00\n701", "&lt;3 G 7&gt;   <BR>08h00<BR>701"},
                        ContentCase{"a < b", "a &lt; b"}, ContentCase{"4A & 4B", "4A &amp; 4B"},
                        ContentCase{"&lt;", "&amp;lt;"},
                        ContentCase{"\"salle\" 'B'", "\"salle\" 'B'"},
                        ContentCase{"caf\xE9\r", "caf\xE9\r"}));

StringTable OneRow(int colCount, std::vector<std::string> texts)
{
    StringTable table(colCount, 1);
    for (int c = 1; c < colCount; ++c)
        table.SetCell(c, 0, texts[c - 1]);
    return table;
}

TEST(WriteHtmlTable, ColumnZeroIsNeverWritten)
{
    StringTable table(7, 1);
    table.SetCell(0, 0, "hidden");
    const Lines six = WriteHtmlTable(table, 3, {});
    EXPECT_EQ(six.size(), 3u + 2 + 6 + 3);
    table.SetColCount(6);
    EXPECT_EQ(WriteHtmlTable(table, 3, {}).size(), 3u + 2 + 5 + 3);
    for (const auto &line : six)
        EXPECT_EQ(line.find("hidden"), std::string::npos);
}

TEST(WriteHtmlTable, ColoursOnFilledCellsOnly)
{
    const StringTable table = OneRow(3, {"\n", ""});
    const Lines lines = WriteHtmlTable(table, 1, {Rgb{0x12, 0xAB, 0x0F}, Rgb{255, 0, 128}});
    EXPECT_EQ(lines[2], "  <table border=\"1\" width=\"800\" height=\"395\">");
    EXPECT_EQ(lines[4],
              "    <td BGCOLOR=\"#12AB0F\" width=\"130\" height=\"60\"><font "
              "color=\"#FF0080\" face=\"Arial\"><BR></font></td>");
    EXPECT_EQ(lines[5],
              "    <td width=\"130\" height=\"60\"><font color=\"#FF0080\" "
              "face=\"Arial\"> </font></td>");
}

TEST(WriteHtmlTable, FontStyleTagsInTheirOrder)
{
    WeekTableStyle style;
    style.bold = style.italic = style.underline = true;
    const Lines lines = WriteHtmlTable(OneRow(3, {"x", ""}), 3, {}, style);
    EXPECT_EQ(lines[4], Td + "<b><i><u>x</b></i></u>" + End);
    EXPECT_EQ(lines[5],
              "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
              "face=\"Arial\"><b><i><u> </b></i></u></font></td>");
}

TEST(WriteHtmlTable, OnlyTheDayNamesAndOneEmptyRow)
{
    const AbsenceDocument document =
            MakeAbsenceDocument(CopiedList({UsualHeading, TotalLine}), {.keepSaturday = true}, {});
    const Lines &lines = document.htmlText;
    ASSERT_EQ(lines.size(), 3u + 2 * (2 + 6) + 3);
    EXPECT_EQ(lines[4], Td + "Lundi" + End);
    EXPECT_EQ(lines[9], Td + "Samedi" + End);
    EXPECT_EQ(lines[12], EmptyTd);
}

TEST(JoinLines, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(JoinLines({"<html>", "", "</html>"}), "<html>\r\n\r\n</html>\r\n");
    EXPECT_EQ(JoinLines({}), "");
}

TEST(MakeAbsenceDocument, NoDocumentWhenTheImportFails)
{
    const AbsenceDocument document = MakeAbsenceDocument("Professeurs\tClasse\t", {}, {});
    EXPECT_EQ(document.import.status, ImportStatus::MissingColumn);
    EXPECT_EQ(document.htmlText, Lines{});
}

} // namespace
