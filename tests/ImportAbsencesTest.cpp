/*
 * Checks the import stage by stage: text cut into lines, lines cut into cells, the heading's four
 * required names, then whole imports with their two row orderings, their tables and their
 * conversion errors. Most expectations are written out by hand, with '|' standing for a TAB in the
 * lists given to CopiedList. Two larger tests compute their expectation instead: one cuts fields
 * character by character, the other repeats the import with a literal exchange sort. The order
 * among equal keys is part of the expected result, so replacing a sort by a merely correct one can
 * fail here.
 */
#include "ImportAbsences.h"
#include "CalendarColumns.h"
#include "LiteralExchangeSort.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Reads one column from top to bottom, heading row included, so that a wrong row order shows as a
// plain list of texts.
std::vector<std::string> Column(const StringTable &table, int col)
{
    std::vector<std::string> texts;
    for (int r = 0; r < table.RowCount(); ++r)
        texts.push_back(table.Cell(col, r));
    return texts;
}

// Copies the pieces into strings so that they compare directly with literal lists and no longer
// depend on the text they were cut from.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    for (const auto line : SplitLines(text))
        lines.emplace_back(line);
    return lines;
}

TEST(SplitLines, EveryLineEndReadsTheSame)
{
    // In the first text the second CR LF closes an empty line, and the last one closes "b" without
    // starting another line.
    const std::vector<std::string> expected = {"a", "", "b"};
    EXPECT_EQ(Lines("a\r\n\r\nb\r\n"), expected);
    EXPECT_EQ(Lines("a\n\nb\n"), expected);
    EXPECT_EQ(Lines("a\r\rb\r"), expected);
    // CR LF counts as one end and the LF after it as a second, hence the empty line; "b" needs no
    // line end to count.
    EXPECT_EQ(Lines("a\r\n\nb"), expected);
    // No characters give no line at all, whereas a lone line end gives one empty line.
    EXPECT_EQ(Lines(""), std::vector<std::string>{});
    EXPECT_EQ(Lines("\r\n"), std::vector<std::string>{""});
    // The clipboard's text ends at its first NUL.
    EXPECT_EQ(Lines(std::string_view("a\nb\0c\nd", 7)), (std::vector<std::string>{"a", "b"}));
}

// Lines are crossed eight bytes at a time: a line end is found at every place around and across
// those steps, and bytes close to CR and LF (0x0C, 0x0E, 0x8A, 0x8D, 0xFF) end no line.
TEST(SplitLines, EveryLineEndAtEveryPlace)
{
    for (const std::string_view end : {"\r", "\n", "\r\n"}) {
        // Place 0 gives an empty first line. Place 20 is left out: an end after the last byte
        // closes the line and starts no second one, so two lines could not be expected.
        for (std::size_t place = 0; place < 20; ++place) {
            // The literal is split after \xFF because the letters d, e and f that follow would
            // otherwise be read as more digits of that escape.
            std::string text = "ab\x0C\x0E\x8A\x8D\xFF"
                               "defghijklmnopqrstuvw";
            // Twenty bytes make two steps of eight and a rest of four. With CR LF inserted at
            // place 7, CR is the last byte of the first step and LF the first byte of the second.
            text.resize(20);
            const std::string expectedFirst = text.substr(0, place);
            const std::string expectedSecond = text.substr(place);
            text.insert(place, end);
            EXPECT_EQ(Lines(text), (std::vector<std::string>{expectedFirst, expectedSecond}))
                    << place;
        }
    }
}

// One heading line and the outcome it must give; message is empty when the heading is accepted.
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
    // The empty case passes a text without any line, instead of a list made of one empty line.
    const std::string text = c.heading.empty() ? std::string() : CopiedList({c.heading});
    const ImportResult result = ImportAbsences(text, {});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.message, c.message);
}

// These texts are compared exactly, leading space and the space before the comma included. The
// last one says "date" although the name looked for is "Date".
const std::string MissingProfs = " Format incorrect , Manque la colonne Profs";
const std::string MissingClasse = " Format incorrect , Manque la colonne Classe";
const std::string MissingSalle = " Format incorrect , Manque la colonne Salle";
const std::string MissingDate = " Format incorrect , Manque la colonne date";

// Names are matched whole and with their case, and the first one missing in the order Professeurs,
// Classe, Salle, Date is reported: "Professeurs|Date|" lacks two and names Classe. In the long
// line the first three names and their TABs take 25 characters and the filler 4096 more, so Date
// starts at character 4123, beyond the part that is read.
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
                        HeadingCase{"DatesIsNotDate", "Professeurs|Classe|Salle|Dates|",
                                    ImportStatus::MissingColumn, MissingDate},
                        HeadingCase{"DateDeFinIsNotDate", "Professeurs|Classe|Salle|Date de fin|",
                                    ImportStatus::MissingColumn, MissingDate},
                        HeadingCase{"ClassesIsNotClasse", "Professeurs|Classes|Salle|Date|",
                                    ImportStatus::MissingColumn, MissingClasse},
                        HeadingCase{"LongLineCutAt4096",
                                    "Professeurs|Classe|Salle|" + std::string(4096, 'x') + "|Date|",
                                    ImportStatus::MissingColumn, MissingDate}),
        [](const auto &info) { return std::string(info.param.name); });

// A data line's TABs and double quotes at every place of a line longer than two words, one at a
// time and next to each other, among bytes that differ from them only in the high bit or the
// lowest bit; the line is crossed a word at a time, so a mark near a word's end, two marks in
// one word or a byte taken for a mark would show. Each row is checked against the fields cut by
// hand, with the table narrower than the line's fields so that the last ones are dropped.
TEST(ParseCopiedList, EveryMarkAtEveryPlace)
{
    // The slow reference: a field is stored when its TAB arrives, so text after the last TAB is
    // lost, and quotes are skipped wherever they stand. For example a"b, TAB, c gives the single
    // field ab. Columns that get no field stay empty.
    const auto fieldsOf = [](std::string_view line, int colCount) {
        std::vector<std::string> fields(colCount);
        std::string field;
        int col = 0;
        for (const char ch : line) {
            if (ch == '\t') {
                if (col < colCount)
                    fields[col] = field;
                // Counts on past the table's width, so that surplus fields are dropped instead of
                // landing in the last column.
                ++col;
                field.clear();
            } else if (ch != '"') {
                field += ch;
            }
        }
        return fields;
    };
    // The first two lines are never data, so placeholders fill them and the checks start at row 2.
    std::vector<std::string> lines = {"heading", "total"};
    // 0x89 and 0xA2 are TAB (0x09) and the double quote (0x22) with the high bit set; 0x08 and '#'
    // (0x23) are the same two with the lowest bit flipped. None of them may be taken for a mark.
    for (const char filler : {'\x89', '\xA2', '\x08', '#', 'x'}) {
        for (std::size_t place = 0; place < 21; ++place) {
            for (const char mark : {'\t', '"'}) {
                // The second mark stands beside the first, three bytes on, or eight bytes on at
                // the same position of the next word. Index 21 is the line's length and means no
                // second mark, as does any position past the end.
                for (const std::size_t next : {place + 1, place + 3, place + 8, std::size_t(21)}) {
                    for (const char second : {'\t', '"'}) {
                        std::string line(21, filler);
                        line[place] = mark;
                        if (next < line.size())
                            line[next] = second;
                        // Every line has fields: TABs on both sides of the word crossing.
                        line[5] = line[5] == filler ? '\t' : line[5];
                        // Only filler is replaced, so a quote that the loops put at index 5 or 17
                        // is kept and tested there too.
                        line[17] = line[17] == filler ? '\t' : line[17];
                        lines.push_back(line);
                    }
                }
            }
        }
    }
    // A line holds at most four TABs, two from the loops and two fixed ones. Widths 2 and 3
    // therefore drop fields on some lines, while width 30 leaves columns that must stay empty.
    for (const int colCount : {2, 3, 30}) {
        // Line r fills row r, so the table needs a row for every line before parsing starts.
        StringTable table(colCount, static_cast<int>(lines.size()));
        // The views point into the strings of lines, which must not change from here on.
        std::vector<std::string_view> views(lines.begin(), lines.end());
        ParseCopiedList(views, table);
        for (std::size_t r = 2; r < lines.size(); ++r) {
            const std::vector<std::string> fields = fieldsOf(lines[r], colCount);
            for (int c = 0; c < colCount; ++c)
                ASSERT_EQ(table.CellView(c, static_cast<int>(r)), fields[c])
                        << "line " << r << ", column " << c << ", " << colCount << " columns";
        }
    }
}

TEST(ImportAbsences, HeadingRowHoldsTheNamesAndAnEmptyLastColumn)
{
    const ImportResult result = ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|"}), {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    // Four names, the trailing column, then the five calendar columns.
    EXPECT_EQ(result.importTable.ColCount(), 5 + 5);
    EXPECT_EQ(result.importTable.Cell(3, 0), "Date");
    EXPECT_EQ(result.importTable.Cell(4, 0), "");
    // Index 4 is skipped: it is the empty column behind the last TAB, and the calendar columns
    // start after it.
    EXPECT_EQ(result.columns, (ImportColumns{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    // Only the heading: no absence, the day names and one empty row.
    EXPECT_EQ(result.importTable.RowCount(), 1);
    EXPECT_EQ(result.weekTable.RowCount(), 2);
}

TEST(ImportAbsences, LastOccurrenceOfANameSetsItsIndex)
{
    // Date stands at index 0 and again at index 4; the later one wins.
    const ImportResult result =
            ImportAbsences(CopiedList({"Date|Professeurs|Classe|Salle|Date|"}), {});
    EXPECT_EQ(result.columns.dateCol, 4);
}

// Rows of the import table after the first ordering, calendar columns aside.
std::vector<std::string> DateColumn(const ImportResult &result)
{
    std::vector<std::string> dates;
    // Starts at row 0 because the second ordering may move the heading row away from the top.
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
    // Of the six lines, the heading and two absences remain. The second line goes although it has
    // a date, the grouping line and the line without TABs because their Date cell is empty.
    ASSERT_EQ(table.RowCount(), 3);
    // The second ordering is by column 6, here the weekday: Monday's row stays first.
    EXPECT_EQ(table.Cell(1, 1), "4A");
    EXPECT_EQ(table.Cell(2, 1), "101");
    EXPECT_EQ(table.Cell(3, 1), "07/01/13 de 08h00 \xE0 09h00");
    EXPECT_EQ(table.Cell(4, 1), "x");
    // A field beyond the last column is dropped, not written over the calendar columns.
    EXPECT_EQ(table.Cell(result.columns.weekdayCol, 1), "1");
    EXPECT_EQ(table.Cell(0, 2), "M. B");
    // The text behind the last TAB of this line was not taken as its Extra field.
    EXPECT_EQ(table.Cell(4, 2), "");
}

TEST(ImportAbsences, HeadingAndOneMoreLineHoldNoAbsence)
{
    // The second line is skipped whatever it holds, so even a complete absence placed there is not
    // imported.
    const ImportResult result = ImportAbsences(
            CopiedList({"Professeurs|Classe|Salle|Date|", "M. A|4A|101|07/01/13|"}), {});
    EXPECT_EQ(result.status, ImportStatus::Imported);
    EXPECT_EQ(result.importTable.RowCount(), 1);
}

TEST(ImportAbsences, LineEndsDoNotChangeTheResult)
{
    // With auto, a braced list is deduced only if its elements share one type, hence the explicit
    // string_view. The list's array lives as long as this variable, so it can be used several
    // times below.
    const auto lines = {UsualHeading, TotalLine, std::string_view("M. A||||||"),
                        std::string_view("M. A|Maths|Stage|4A|101|1h|07/01/13 de 08h00|"),
                        std::string_view("M. A|Maths|Stage|3B|102|1h|08/01/13 de 09h00|")};
    const ImportResult crlf = ImportAbsences(CopiedList(lines), {});
    for (const std::string_view end : {"\n", "\r"}) {
        const ImportResult other = ImportAbsences(CopiedList(lines, end), {});
        // Comparing whole tables would also reveal a line-end character left in a cell.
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
    // The days 9, 7 and 8 come out as 7, 8 and 9. "Date" ends last because the second ordering
    // includes the heading row and a letter sorts after the digits.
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
    // C changes places with A, which takes A from above B to below it, and the equal dates of B
    // and A are then left alone. A stable sort would give C, A, B instead.
    EXPECT_EQ(profs, (std::vector<std::string>{"C", "B", "A"}));
}

// The import done again step by step with both orderings made by the literal exchange sort.
StringTable ImportTableByLiteralSorts(std::string_view text, const std::vector<std::string> &names)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    // One column more than there are names, for the empty one behind the last TAB.
    StringTable table(static_cast<int>(names.size()) + 1, static_cast<int>(lines.size()));
    ImportColumns columns;
    for (int c = 0; c < static_cast<int>(names.size()); ++c) {
        table.SetCell(c, 0, names[c]);
        if (names[c] == "Date")
            columns.dateCol = c;
    }
    ParseCopiedList(lines, table);
    // Goes from the bottom up, so that a deletion does not shift the rows still to be visited. The
    // heading survives because its own Date cell reads "Date"; the total line has no date and
    // goes.
    for (int r = table.RowCount() - 1; r >= 0; --r) {
        if (table.CellView(columns.dateCol, r).empty())
            table.DeleteRow(r);
    }
    // Starts at row 1 to keep the heading on top. The calendar columns must be added before the
    // second ordering: with four names the table has only columns 0 to 4 until then, and column 6
    // does not exist.
    LiteralSortRowsByColumn(table, 1, columns.dateCol);
    EXPECT_EQ(AddCalendarColumns(table, columns).error, std::nullopt);
    // Starts at row 0, so the heading takes part and can leave the top.
    LiteralSortRowsByColumn(table, 0, 6);
    return table;
}

// Lists of every order, with the seventh column holding the date (heading row moved last), the
// lesson length (two values: ties everywhere) or the day of the month (an appended column): both
// orderings of the import put every row where the literal exchange sort puts it.
TEST(ImportAbsences, BothOrderingsMatchTheLiteralExchangeSort)
{
    enum class Order { ByDate, GroupedByTeacher, Random, Reversed };
    // Dur\351e is written in octal because the e after \xE9 would be read as a further hexadecimal
    // digit.
    const std::vector<std::vector<std::string>> headings = {
            {"Professeurs", "Mati\xE8re", "Motif", "Classe", "Salle", "Dur\351e", "Date"},
            {"Professeurs", "Classe", "Salle", "Date", "Motif", "Mati\xE8re", "Dur\351e"},
            {"Professeurs", "Classe", "Salle", "Date"}};
    // A fixed seed gives the same lists on every run, so a failure can be repeated.
    std::mt19937 random(9);
    for (const auto &names : headings) {
        for (const Order order :
             {Order::ByDate, Order::GroupedByTeacher, Order::Random, Order::Reversed}) {
            // Eighty days with four lessons each make 320 different dates: 2000 absences must
            // share them, about six to a date, so ties are frequent.
            for (const int absences : {300, 2000}) {
                // Absence i: teacher i / 12, a school day of the autumn and one of four lessons.
                struct Line
                {
                    // day counts school days from 0 to 79, not calendar days; it becomes a date
                    // further down.
                    int teacher, day, hour;
                };
                std::vector<Line> absencesOf(absences);
                // A braced list is evaluated from left to right, so the day is always drawn before
                // the hour and the sequence stays the same.
                for (Line &line : absencesOf)
                    line = {0, static_cast<int>(random() % 80), 8 + static_cast<int>(random() % 4)};
                const auto byDate = [](const Line &a, const Line &b) {
                    return std::tie(a.day, a.hour) < std::tie(b.day, b.hour);
                };
                if (order != Order::Random)
                    std::sort(absencesOf.begin(), absencesOf.end(), byDate);
                if (order == Order::Reversed)
                    std::reverse(absencesOf.begin(), absencesOf.end());
                // Done after the sort, so that neighbouring lines belong to different teachers:
                // 300 absences give 25 teachers, 2000 give 166.
                for (int i = 0; i < absences; ++i)
                    absencesOf[i].teacher = i % (absences / 12);
                if (order == Order::GroupedByTeacher) {
                    // Must be stable: each teacher's lines keep the date order they already have.
                    std::stable_sort(
                            absencesOf.begin(), absencesOf.end(),
                            [](const Line &a, const Line &b) { return a.teacher < b.teacher; });
                }
                std::string text;
                for (const std::string &name : names)
                    text += name + "\t";
                // The second line is never data and needs no TABs.
                text += "\r\nTotal\r\n";
                for (int i = 0; i < absences; ++i) {
                    const Line &line = absencesOf[i];
                    // Turns five-day weeks into seven-day ones, so no weekend comes up. Day 7
                    // gives 7 / 5 * 7 + 7 % 5 = 9, which is Wednesday 16 September, counted from
                    // Monday the 7th.
                    const int schoolDay = line.day / 5 * 7 + line.day % 5;
                    // The days are added to a day count, not to the calendar date, so that months
                    // carry over correctly.
                    const std::chrono::year_month_day date(
                            std::chrono::sys_days(std::chrono::September / 7 / 2026) +
                            std::chrono::days(schoolDay));
                    char dateText[64];
                    std::snprintf(dateText, sizeof dateText, "%02u/%02u/%02d de %02dh00",
                                  static_cast<unsigned>(date.day()),
                                  static_cast<unsigned>(date.month()),
                                  static_cast<int>(date.year()) % 100, line.hour);
                    // For every seventh teacher, lines with an even number are preceded by a
                    // grouping line. It has no date, so both ways of importing must remove it.
                    if (line.teacher % 7 == 0 && i % 2 == 0)
                        text += "M. PROF" + std::to_string(line.teacher) + "\t\t\t\t\t\t\t\r\n";
                    // The line's number makes each teacher cell unique, so two rows with equal
                    // sort keys can still be told apart if they come out in the wrong order.
                    for (const std::string &name : names) {
                        if (name == "Professeurs")
                            text += "M. PROF" + std::to_string(line.teacher) + " #" +
                                    std::to_string(i);
                        else if (name == "Date")
                            text += dateText;
                        else if (name == "Classe")
                            text += std::to_string(3 + i % 4) + char('A' + i % 5);
                        else if (name == "Dur\351e")
                            text += i % 3 == 0 ? "2h00" : "1h00";
                        else
                            text += name.substr(0, 2) + std::to_string(i % 5);
                        text += "\t";
                    }
                    text += "\r\n";
                }
                const ImportResult result = ImportAbsences(text, {});
                ASSERT_EQ(result.status, ImportStatus::Imported);
                const StringTable literal = ImportTableByLiteralSorts(text, names);
                // The unique first column is compared before the whole table, because it shows a
                // misplaced row in a much shorter message.
                ASSERT_EQ(Column(result.importTable, 0), Column(literal, 0))
                        << names.size() << " names, order " << static_cast<int>(order) << ", "
                        << absences << " absences";
                EXPECT_EQ(result.importTable, literal);
            }
        }
    }
}

TEST(ImportAbsences, ConversionErrorStopsTheImport)
{
    // The first absence is valid, but 31 February does not exist, and this one bad date decides
    // the outcome of the whole import.
    const ImportResult result =
            ImportAbsences(CopiedList({"Professeurs|Classe|Salle|Date|", "total",
                                       "A|4A|1|07/01/13|", "B|4B|2|31/02/13|"}),
                           {});
    EXPECT_EQ(result.status, ImportStatus::ConversionError);
    EXPECT_EQ(result.message, "Argument incorrect pour l'encodage de date");
    // The message itself has no full stop; ErrorBoxText adds it for display.
    EXPECT_EQ(ErrorBoxText(result.message), "Argument incorrect pour l'encodage de date.");
}

TEST(ImportAbsences, NothingOfAnEarlierImportSurvives)
{
    const std::string good = CopiedList({"Professeurs|Classe|Salle|Date|", "total",
                                         "A|4A|1|07/01/13 de 08h00|", "B|4B|2|08/01/13|"});
    const ImportResult fresh = ImportAbsences(good, {});
    // Another list, with one more column and a day that is no number, runs between two imports of
    // the good one. Its result is dropped; state left behind by it would make the second good
    // import differ from the first.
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
    // A text that already ends in punctuation is returned unchanged.
    EXPECT_EQ(ErrorBoxText("fin."), "fin.");
    EXPECT_EQ(ErrorBoxText("fin !"), "fin !");
    EXPECT_EQ(ErrorBoxText("ann\351e 2013"), "ann\351e 2013.");
    // An empty message has no last character to judge and must stay empty.
    EXPECT_EQ(ErrorBoxText(""), "");
}

} // namespace
