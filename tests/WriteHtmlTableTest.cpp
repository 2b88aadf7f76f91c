/*
 * Checks the HTML and plain text made from a string table, mostly against exact expected text.
 * WriteHtmlTable gives the whole document as one string, WriteHtmlDocument hands out the same text
 * in pieces, and WritePublishedTable returns the document together with a clipboard variant and
 * tab-separated text. Most HTML tests split the result into lines and compare whole lines or count
 * them, so the position of a line is part of what they check. MakeAbsenceDocument is run from
 * imported text to finished document, and the choice of black or white text for a cell colour is
 * tested at the end.
 */
#include "WriteHtmlTable.h"
#include "AbsenceDocument.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The start of a cell with text under the default colours and style. Tests that set other colours
// spell out their lines instead of using it.
const std::string Td = "    <td BGCOLOR=\"#FFFF00\" width=\"130\" height=\"60\">"
                       "<font color=\"#000000\" face=\"Arial\">";
// A cell without text has no BGCOLOR, keeps its size and font tag, and holds a single space.
const std::string EmptyTd = "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
                            "face=\"Arial\"> </font></td>";
const std::string End = "</font></td>";

// The worked example, end to end to its exact document.
TEST(WriteHtmlTable, WorkedExampleDocument)
{
    // Empty braces take the defaults, which here leave Saturday out: each row below has five
    // cells.
    const AbsenceDocument document = MakeAbsenceDocument(WorkedExample(), {}, {});
    // Wednesday and Friday have no entry and so show the bare day name without a date. The table
    // ends with a row of empty cells after the last entry.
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
    EXPECT_EQ(DocumentLines(document.documentHtml), expected);
}

struct ContentCase
{
    const char *text;
    const char *content;
};

// There is no name field here, so the text itself identifies a case in a failure message, and the
// cases are instantiated without a name function and get numbers.
void PrintTo(const ContentCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class CellContentCases : public testing::TestWithParam<ContentCase>
{
};

TEST_P(CellContentCases, EscapesMarkupThenBreaksLines)
{
    // Escaping must not touch the tags put in for line breaks, or "<BR>" would come out as
    // "&lt;BR&gt;". Text that already looks escaped is not recognised: "&lt;" becomes "&amp;lt;"
    // and so displays as it was typed. Double quotes, apostrophes and CR pass through unchanged.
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

// Each character to escape at each place of a text longer than two words, alone and after
// another one, among bytes that differ from it only in the high bit or the lowest bit; the cell
// is crossed a word at a time, so a place near a word's end or a wrong mark would show.
TEST(CellContent, EveryEscapeAtEveryPlace)
{
    // The reference for the test: it looks at one character at a time, so it cannot share a
    // mistake that comes from handling several bytes at once.
    const auto escapedOne = [](char ch) -> std::string {
        switch (ch) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\n':
            return "<BR>";
        default:
            return std::string(1, ch);
        }
    };
    for (const char escaped : {'&', '<', '>', '\n'}) {
        // For '&', which is 0x26, these are 0xA6, 0x27 and 'x'. None of the fillers needs escaping
        // itself, for any of the four characters, so a filler that comes out changed points to a
        // false match.
        const char nearBy[] = {static_cast<char>(escaped | 0x80), static_cast<char>(escaped ^ 1),
                               'x'};
        for (const char filler : nearBy) {
            for (std::size_t place = 0; place < 20; ++place) {
                // A second place of 20 lies outside the text and means there is none. The others
                // put an '&' directly after the first character or nine bytes on, beyond the reach
                // of one eight-byte word.
                for (const std::size_t second : {std::size_t(20), place + 1, place + 9}) {
                    std::string text(20, filler);
                    text[place] = escaped;
                    // Near the end the second place can fall outside the text, as with place 12
                    // and 12 + 9 = 21; the first character is then alone again.
                    if (second < text.size())
                        text[second] = '&';
                    std::string expected;
                    for (const char ch : text)
                        expected += escapedOne(ch);
                    EXPECT_EQ(CellContent(text), expected)
                            << "escaped " << int(escaped) << " at " << place << ", filler "
                            << int(static_cast<unsigned char>(filler)) << ", second " << second;
                }
            }
        }
    }
}

// Builds a table of one row whose texts start in column 1, since column 0 is not written. It needs
// at least colCount - 1 texts: three columns take two.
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
    const Lines six = DocumentLines(WriteHtmlTable(table, {}));
    // Three lines open the document and the table, two hold the row's tags, six are cells and
    // three close everything: 14 lines for seven columns. With six columns one cell goes and 13
    // remain.
    EXPECT_EQ(six.size(), 3u + 2 + 6 + 3);
    table.SetColCount(6);
    EXPECT_EQ(DocumentLines(WriteHtmlTable(table, {})).size(), 3u + 2 + 5 + 3);
    for (const auto &line : six)
        EXPECT_EQ(line.find("hidden"), std::string::npos);
}

TEST(WriteHtmlTable, ColoursOnFilledCellsOnly)
{
    // A lone line break counts as text, so that cell is coloured, while the empty string beside it
    // is not.
    const StringTable table = OneRow(3, {"\n", ""});
    TableStyle style;
    style.border = 1;
    // The first colour is the cell's and the second the text's. Each channel is written as two
    // upper-case hex digits with a leading zero where needed, so 0x0F gives "0F" and 255, 0, 128
    // gives "FF0080".
    const Lines lines =
            DocumentLines(WriteHtmlTable(table, {Rgb{0x12, 0xAB, 0x0F}, Rgb{255, 0, 128}}, style));
    EXPECT_EQ(lines[2], "  <table border=\"1\" width=\"800\" height=\"395\">");
    EXPECT_EQ(lines[4],
              "    <td BGCOLOR=\"#12AB0F\" width=\"130\" height=\"60\"><font "
              "color=\"#FF0080\" face=\"Arial\"><BR></font></td>");
    // The font tag carries the text colour even in an empty cell; just the background is left out.
    EXPECT_EQ(lines[5],
              "    <td width=\"130\" height=\"60\"><font color=\"#FF0080\" "
              "face=\"Arial\"> </font></td>");
}

TEST(WriteHtmlTable, FontStyleTagsInTheirOrder)
{
    TableStyle style;
    style.bold = style.italic = style.underline = true;
    const Lines lines = DocumentLines(WriteHtmlTable(OneRow(3, {"x", ""}), {}, style));
    EXPECT_EQ(lines[4], Td + "<b><i><u>x</b></i></u>" + End);
    // The style tags also go around the single space of an empty cell.
    EXPECT_EQ(lines[5],
              "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
              "face=\"Arial\"><b><i><u> </b></i></u></font></td>");
}

TEST(WriteHtmlTable, OnlyTheDayNamesAndOneEmptyRow)
{
    // The list has its heading and total line but no absence, so the day names stand without
    // dates. Keeping Saturday makes six columns.
    const AbsenceDocument document =
            MakeAbsenceDocument(CopiedList({UsualHeading, TotalLine}), {.keepSaturday = true}, {});
    const Lines lines = DocumentLines(document.documentHtml);
    ASSERT_EQ(lines.size(), 3u + 2 * (2 + 6) + 3);
    EXPECT_EQ(lines[4], Td + "Lundi" + End);
    EXPECT_EQ(lines[9], Td + "Samedi" + End);
    EXPECT_EQ(lines[12], EmptyTd);
}

// Takes the column count from the first row, so there must be at least one row and no later row
// may be shorter. Column 0 is included in the texts, unlike in OneRow.
StringTable Table(const std::vector<std::vector<std::string>> &rows)
{
    StringTable table(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c)
            table.SetCell(c, r, rows[r][c]);
    }
    return table;
}

struct TextCase
{
    const char *name;
    StringTable table;
    std::string expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlainTextCases : public testing::TestWithParam<TextCase>
{
};

// The text a spreadsheet pastes when it takes no HTML.
TEST_P(PlainTextCases, RowsOfTabSeparatedCells)
{
    // The colours are left at their defaults because the plain text carries none.
    EXPECT_EQ(WritePublishedTable(GetParam().table, {}).plainText, GetParam().expected);
}

// A cell with a line break, TAB, CR or double quote goes between double quotes, and a double quote
// inside is written twice: 5" becomes "5""". Without this, a line break or TAB inside a cell would
// be read as the start of a new row or cell. Empty cells still get their separators, so seven
// columns, six of them written, give five TABs.
INSTANTIATE_TEST_SUITE_P(
        Cases, PlainTextCases,
        testing::Values(
                TextCase{"ColumnZeroLeftOutEachRowALine",
                         Table({{"x", "Lundi", "Mardi"}, {"y", "4A", "3B"}}),
                         "Lundi\tMardi\n4A\t3B\n"},
                TextCase{"EmptyCellsKeepTheGrid", Table({{"", "Lundi", "", ""}, {"", "", "", ""}}),
                         "Lundi\t\t\n\t\t\n"},
                TextCase{"EntryWithLineBreaksGoesBetweenDoubleQuotes",
                         Table({{"", "4A   \n08h00 \xE0 09h00\n101", ""}}),
                         "\"4A   \n08h00 \xE0 09h00\n101\"\t\n"},
                TextCase{"DoubleQuotesOfAQuotedCellAreDoubled", Table({{"", "le \"CDI\"\n204"}}),
                         "\"le \"\"CDI\"\"\n204\"\n"},
                TextCase{"ADoubleQuoteAloneQuotesTheCell", Table({{"", "5\""}}), "\"5\"\"\"\n"},
                TextCase{"ATabOrACrInsideACellQuotesIt", Table({{"", "a\tb", "c\rd"}}),
                         "\"a\tb\"\t\"c\rd\"\n"},
                TextCase{"GroupNamesKeepTheirAngleBrackets",
                         Table({{"", "<3 G 7>   \n14h25\n701 Fr"}}),
                         "\"<3 G 7>   \n14h25\n701 Fr\"\n"},
                TextCase{"AnEmptyRowIsOneLineOfTabs", StringTable(7, 1), "\t\t\t\t\t\n"}),
        [](const auto &info) { return std::string(info.param.name); });

// WriteHtmlDocument's pieces end to end, and how many there were.
std::string StreamedDocument(const StringTable &table, const HtmlColours &colours,
                             const TableStyle &style, int *pieces = nullptr)
{
    std::string text;
    int count = 0;
    WriteHtmlDocument(
            table, colours,
            [&](std::string_view piece) {
                // An empty piece would not change the joined text, so the comparisons alone would
                // not notice it.
                EXPECT_FALSE(piece.empty());
                // The piece is copied into the string during the call, so nothing here depends on
                // the memory behind the view afterwards.
                text += piece;
                ++count;
            },
            style);
    // The count is optional; callers that compare just the text leave the pointer null.
    if (pieces)
        *pieces = count;
    return text;
}

// A long table's document comes in several pieces, which make the lines exactly.
TEST(WriteHtmlDocument, PiecesMakeTheDocumentsLines)
{
    StringTable table(7, 3000);
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 1; c < 7; ++c) {
            // Two of the six written cells in each row stay empty, and which two shifts from row
            // to row: columns 3 and 6 in row 0, 2 and 5 in row 1. Filled and empty cells thus both
            // occur throughout the long text.
            if ((r + c) % 3 != 0)
                table.SetCell(c, r,
                              std::to_string(r) + " <4A> & \xE9\n08h00\n" + std::to_string(c));
        }
    }
    TableStyle style;
    style.italic = true;
    int pieces = 0;
    EXPECT_EQ(StreamedDocument(table, {}, style, &pieces), WriteHtmlTable(table, {}, style));
    // If everything came in one piece, the comparison above would hold without testing any join.
    EXPECT_GT(pieces, 1);
}

struct ClipboardCase
{
    const char *name;
    StringTable table;
    Rgb cellColour;
    bool bold;
    std::string expected;
};

void PrintTo(const ClipboardCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClipboardHtmlCases : public testing::TestWithParam<ClipboardCase>
{
};

// The clipboard's variant is the document with its additions, and the document stays as written.
TEST_P(ClipboardHtmlCases, DocumentWithCharsetFragmentAndInlineColour)
{
    TableStyle style;
    style.bold = GetParam().bold;
    const HtmlColours colours{GetParam().cellColour, Black};
    const PublishedTable published = WritePublishedTable(GetParam().table, colours, style);
    // The clipboard variant adds a head with the charset, the two fragment comments around the
    // table, and an inline style that repeats the BGCOLOR of a filled cell. An empty cell has no
    // colour and gets no style either.
    EXPECT_EQ(published.clipboardHtml, GetParam().expected);
    // Both texts come from one call, so this shows that the clipboard's additions do not leak into
    // the document. The pieces are held to the same text below.
    EXPECT_EQ(published.documentHtml, WriteHtmlTable(GetParam().table, colours, style));
    EXPECT_EQ(StreamedDocument(GetParam().table, colours, style),
              WriteHtmlTable(GetParam().table, colours, style));
}

// The last case fills cells with text that resembles the table's own tags. It must come out
// escaped, with no style or fragment comment added inside it, so additions belong to real tags
// alone.
INSTANTIATE_TEST_SUITE_P(
        Cases, ClipboardHtmlCases,
        testing::Values(
                ClipboardCase{"YellowCells",
                              Table({{"", "Lundi_07_Janvier", "Mardi"},
                                     {"", "4A   \n08h00 \xE0 09h00\n101", ""}}),
                              Yellow, false,
                              "<html>\r\n"
                              "<head><meta charset=\"utf-8\"></head>\r\n"
                              "<body>\r\n"
                              "<!--StartFragment-->\r\n"
                              "  <table border=\"3\" width=\"800\" height=\"395\">\r\n"
                              "  <tr>\r\n"
                              "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                              "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                              "Lundi_07_Janvier</font></td>\r\n"
                              "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                              "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                              "Mardi</font></td>\r\n"
                              "  </tr>\r\n"
                              "  <tr>\r\n"
                              "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                              "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                              "4A   <BR>08h00 \xE0 09h00<BR>101</font></td>\r\n"
                              "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
                              "face=\"Arial\"> </font></td>\r\n"
                              "  </tr>\r\n"
                              "  </table>\r\n"
                              "<!--EndFragment-->\r\n"
                              "</body>\r\n"
                              "</html>\r\n"},
                ClipboardCase{"AnotherColourAndBoldTheStyleFollowsTheColourTagsStay",
                              Table({{"", "a<b"}}), Rgb{0x99, 0xCC, 0xFF}, true,
                              "<html>\r\n"
                              "<head><meta charset=\"utf-8\"></head>\r\n"
                              "<body>\r\n"
                              "<!--StartFragment-->\r\n"
                              "  <table border=\"3\" width=\"800\" height=\"395\">\r\n"
                              "  <tr>\r\n"
                              "    <td BGCOLOR=\"#99CCFF\" style=\"background-color:#99CCFF\" "
                              "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                              "<b>a&lt;b</b></font></td>\r\n"
                              "  </tr>\r\n"
                              "  </table>\r\n"
                              "<!--EndFragment-->\r\n"
                              "</body>\r\n"
                              "</html>\r\n"},
                ClipboardCase{
                        "ACellThatReadsLikeMarkupIsOnlyContent",
                        Table({{"", ""}, {"", "    <td BGCOLOR=\"#000000\""}, {"", "  <table"}}),
                        Yellow, false,
                        "<html>\r\n"
                        "<head><meta charset=\"utf-8\"></head>\r\n"
                        "<body>\r\n"
                        "<!--StartFragment-->\r\n"
                        "  <table border=\"3\" width=\"800\" height=\"395\">\r\n"
                        "  <tr>\r\n"
                        "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
                        "face=\"Arial\"> </font></td>\r\n"
                        "  </tr>\r\n"
                        "  <tr>\r\n"
                        "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                        "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                        "    &lt;td BGCOLOR=\"#000000\"</font></td>\r\n"
                        "  </tr>\r\n"
                        "  <tr>\r\n"
                        "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                        "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                        "  &lt;table</font></td>\r\n"
                        "  </tr>\r\n"
                        "  </table>\r\n"
                        "<!--EndFragment-->\r\n"
                        "</body>\r\n"
                        "</html>\r\n"}),
        [](const auto &info) { return std::string(info.param.name); });

// Every line of the document, the last one too, ends with CR LF, and nothing comes between them.
TEST(WriteHtmlTable, EveryLineEndsWithCrLf)
{
    // The raw text is compared here, since splitting it into lines first would hide how they end.
    // The LF inside the cell becomes <BR> and so adds no line of its own.
    EXPECT_EQ(WriteHtmlTable(OneRow(2, {"a\nb"}), {}),
              "<html>\r\n<body>\r\n  <table border=\"3\" width=\"800\" height=\"395\">\r\n"
              "  <tr>\r\n" +
                      Td + "a<BR>b" + End + "\r\n  </tr>\r\n  </table>\r\n</body>\r\n</html>\r\n");
}

TEST(MakeAbsenceDocument, NoDocumentWhenTheImportFails)
{
    // The text has just two of the headings, so the import reports a missing column. The document
    // must then be empty, not a page with an empty table, and the status tells the caller why.
    const AbsenceDocument document = MakeAbsenceDocument("Professeurs\tClasse\t", {}, {});
    EXPECT_EQ(document.import.status, ImportStatus::MissingColumn);
    EXPECT_EQ(document.documentHtml, "");
}

} // namespace

namespace {

// The text colour on a cell colour: black or white, whichever gives the higher contrast ratio,
// the ratios worked out by hand from the relative luminance of each grey and colour.
struct TextColourCase
{
    const char *name;
    Rgb cell;
    Rgb text;
};

void PrintTo(const TextColourCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextColourCases : public testing::TestWithParam<TextColourCase>
{
};

TEST_P(TextColourCases, BlackOrWhiteWhicheverContrastsMore)
{
    // The contrast ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance. Blue has a
    // luminance of 0.0722, which gives 0.1222 / 0.05 = 2.44 with black and 1.05 / 0.1222 = 8.59
    // with white, so white wins.
    EXPECT_EQ(TextColourOn(GetParam().cell), GetParam().text);
}

// Both ratios are equal at a luminance of about 0.179. Red lies above it at 0.2126 although it
// looks dark, so it takes black text. The two neighbouring greys fix the turning point to a single
// step, which a rough brightness threshold would be likely to miss.
INSTANTIATE_TEST_SUITE_P(
        Cases, TextColourCases,
        testing::Values(
                // The default yellow keeps the black text of every table published so far.
                TextColourCase{"Yellow", Yellow, Black},
                TextColourCase{"White", {255, 255, 255}, Black},
                TextColourCase{"Black", {0, 0, 0}, {255, 255, 255}},
                TextColourCase{"Navy", {0, 0, 128}, {255, 255, 255}},
                TextColourCase{"Blue", {0, 0, 255}, {255, 255, 255}},
                // Red: 5.25 with black, 4.00 with white.
                TextColourCase{"Red", {255, 0, 0}, Black},
                // Green 0x80: 4.09 with black, 5.14 with white.
                TextColourCase{"DarkGreen", {0, 128, 0}, {255, 255, 255}},
                // The greys on either side of the turning point: 0x76 gives 4.62 with black and
                // 4.54 with white, 0x75 gives 4.56 and 4.61.
                TextColourCase{"Grey76", {0x76, 0x76, 0x76}, Black},
                TextColourCase{"Grey75", {0x75, 0x75, 0x75}, {255, 255, 255}},
                TextColourCase{"LightBlue", {0x99, 0xCC, 0xFF}, Black}),
        [](const auto &info) { return std::string(info.param.name); });

} // namespace
