// Fuzz target over the whole road from a copied list to the HTML document.
//
// The first byte of an input chooses the options (bit 0 keeps Saturday, bit 1 keeps the groups,
// bits 2 to 7 the cell colour); the rest is the copied text, Windows-1252 bytes. For every input
// the target checks that the import ends in exactly the outcome that an independent re-reading
// of the text predicts, that the document is well formed as the writer writes it, and that every
// absence that belongs in the week table stands in exactly one of its cells, in the block of its
// week: one block per week, in the order of the weeks' Mondays. On lists of up to 256 absences it
// also checks the import table cell by cell against one rebuilt with both orderings made by a
// literal run of the exchange sort, so that equal keys keep its order, and each block's day
// columns against that table's order.
//
// The oracle below reads the text again on its own: its own line splitting, heading reading,
// integer reading of the date fields and weekday arithmetic. It shares only constants with the
// core (the messages and the names of days and months), so a fault in the core's code paths
// cannot hide itself by being repeated here.

#include "AbsenceDocument.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "\n*** absence document check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void Check(bool condition, const std::string &what)
{
    if (!condition)
        Fail(what);
}

// ---- Independent re-reading of the copied text ----

constexpr std::size_t LineLimit = 4096;

// The text ends at its first NUL; CR LF, CR and LF each end a line; a final line break opens no
// further line.
std::vector<std::string_view> Lines(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') {
            text = text.substr(0, i);
            break;
        }
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The texts that stand before each TAB of a line cut to its first 4096 characters; with
// dropQuotes, double quotes are left out.
std::vector<std::string> Fields(std::string_view line, bool dropQuotes)
{
    line = line.substr(0, std::min(line.size(), LineLimit));
    std::vector<std::string> fields;
    std::string field;
    for (const char ch : line) {
        if (ch == '\t') {
            fields.push_back(field);
            field.clear();
        } else if (!(dropQuotes && ch == '"')) {
            field.push_back(ch);
        }
    }
    return fields;
}

std::string FieldAt(const std::vector<std::string> &fields, int index)
{
    return index < static_cast<int>(fields.size()) ? fields[index] : std::string();
}

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The run-time's integer reading, spelled out for the only shapes a two-character day or month
// field can take: two digits, a space, a sign, or a '$' or 'x' before one hexadecimal digit.
std::optional<int> TwoCharacterInteger(std::string_view text)
{
    if (text.size() != 2)
        return std::nullopt;
    const char a = text[0], b = text[1];
    if (IsDigit(a) && IsDigit(b))
        return (a - '0') * 10 + (b - '0');
    if (a == ' ' && IsDigit(b))
        return b - '0';
    if (a == '+' && IsDigit(b))
        return b - '0';
    if (a == '-' && IsDigit(b))
        return -(b - '0');
    if ((a == '$' || a == 'x' || a == 'X') && HexValue(b) >= 0)
        return HexValue(b);
    return std::nullopt;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// 0 = Sunday .. 6 = Saturday (Sakamoto's method).
int Weekday(int year, int month, int day)
{
    constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

struct Reading
{
    bool ok = false;
    int weekday = 0;
    int month = 0;
    std::string error;
    int year = 0;
    int day = 0;
};

std::string NotAnInteger(std::string_view text)
{
    return "'" + std::string(text) + "' n'est pas une valeur enti\xE8re correcte";
}

std::string_view Piece(std::string_view text, std::size_t position)
{
    return text.substr(std::min(position, text.size()), 2);
}

Reading ReadDateText(std::string_view date)
{
    const Reading noDate{false, 0, 0, "Argument incorrect pour l'encodage de date"};
    // A field cut short by the end of the text: no date, whatever the fields before it hold.
    const auto cutShort = [&](std::size_t position) { return Piece(date, position).size() < 2; };
    if (cutShort(0))
        return noDate;
    const std::optional<int> day = TwoCharacterInteger(Piece(date, 0));
    if (!day)
        return {false, 0, 0, NotAnInteger(Piece(date, 0))};
    if (cutShort(3))
        return noDate;
    const std::optional<int> month = TwoCharacterInteger(Piece(date, 3));
    if (!month)
        return {false, 0, 0, NotAnInteger(Piece(date, 3))};
    if (cutShort(6))
        return noDate;
    // "20" before the year's two characters: only two decimal digits make an integer of it.
    const std::string_view yy = Piece(date, 6);
    if (!IsDigit(yy[0]) || !IsDigit(yy[1]))
        return {false, 0, 0, NotAnInteger("20" + std::string(yy))};
    const int year = 2000 + (yy[0] - '0') * 10 + (yy[1] - '0');
    if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*month, year))
        return noDate;
    return {true, Weekday(year, *month, *day), *month, {}, year, *day};
}

constexpr std::array<std::string_view, 6> Days = {"Lundi", "Mardi",    "Mercredi",
                                                  "Jeudi", "Vendredi", "Samedi"};
constexpr std::array<std::string_view, 12> Months = {"Janvier",
                                                     "F\xE9vrier",
                                                     "Mars",
                                                     "Avril",
                                                     "Mai",
                                                     "Juin",
                                                     "Juillet",
                                                     "Aout",
                                                     "Septembre",
                                                     "Octobre",
                                                     "Novembre",
                                                     "d\xE9"
                                                     "cembre"};

// Days from 1 January 1970 (the civil calendar's day count of H. Hinnant).
long DaysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

// The Monday that opens the date's Monday-to-Sunday week, in days from 1 January 1970.
long MondayOf(const Reading &date)
{
    return DaysFromCivil(date.year, date.month, date.day) - (date.weekday + 6) % 7;
}

// What one week's block must hold: the texts of its absences' cells, sorted; and for each weekday
// column the heading suffixes ("_dd_Month") that its absences may give.
struct WeekExpectation
{
    std::vector<std::string> entries;
    std::array<std::vector<std::string>, 7> headingSuffixes;
};

struct Expectation
{
    ImportStatus status = ImportStatus::Imported;
    std::string message;
    // Texts of the cells that the absences must fill, sorted.
    std::vector<std::string> entries;
    // One block per week of a dated absence (even one that is not laid out: a Sunday, a group
    // dropped, a Saturday left out), in the order of the weeks' Mondays.
    std::map<long, WeekExpectation> weeks;
    int classe = -1, salle = -1, date = -1; // the columns, as the heading names them
};

Expectation Expect(std::string_view text, const ImportOptions &options)
{
    Expectation expected;
    const std::vector<std::string_view> lines = Lines(text);
    const std::vector<std::string> names = Fields(lines.empty() ? "" : lines[0], false);
    const auto lastIndexOf = [&](std::string_view name) {
        int index = -1;
        for (int c = 0; c < static_cast<int>(names.size()); ++c) {
            if (names[c] == name)
                index = c;
        }
        return index;
    };
    const int prof = lastIndexOf("Professeurs"), classe = lastIndexOf("Classe"),
              salle = lastIndexOf("Salle"), date = lastIndexOf("Date");
    const std::pair<int, const char *> required[] = {
            {prof, " Format incorrect , Manque la colonne Profs"},
            {classe, " Format incorrect , Manque la colonne Classe"},
            {salle, " Format incorrect , Manque la colonne Salle"},
            {date, " Format incorrect , Manque la colonne date"},
    };
    expected.classe = classe;
    expected.salle = salle;
    expected.date = date;
    for (const auto &[index, message] : required) {
        if (index < 0) {
            expected.status = ImportStatus::MissingColumn;
            expected.message = message;
            return expected;
        }
    }

    // The dates are converted in the order of their texts; the first that fails ends the import,
    // so the error is that of the smallest failing text.
    std::optional<std::string> firstFailingDate;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i], true);
        const std::string dateText = FieldAt(fields, date);
        if (dateText.empty())
            continue;
        const Reading reading = ReadDateText(dateText);
        if (!reading.ok) {
            if (!firstFailingDate || dateText < *firstFailingDate) {
                firstFailingDate = dateText;
                expected.status = ImportStatus::ConversionError;
                expected.message = reading.error;
            }
            continue;
        }
        WeekExpectation &week = expected.weeks[MondayOf(reading)];
        const std::string classeText = FieldAt(fields, classe);
        if (reading.weekday == 0 || (reading.weekday == 6 && !options.keepSaturday) ||
            (!options.keepGroups && !classeText.empty() && classeText[0] == '<'))
            continue;
        const std::string time = dateText.size() > 12 ? dateText.substr(12, 100) : "";
        const std::string entry = classeText + "   \n" + time + "\n" + FieldAt(fields, salle);
        expected.entries.push_back(entry);
        week.entries.push_back(entry);
        week.headingSuffixes[reading.weekday].push_back("_" + dateText.substr(0, 2) + "_" +
                                                        std::string(Months[reading.month - 1]));
    }
    if (expected.status != ImportStatus::Imported) {
        expected.entries.clear();
        expected.weeks.clear();
    }
    std::sort(expected.entries.begin(), expected.entries.end());
    for (auto &[monday, week] : expected.weeks)
        std::sort(week.entries.begin(), week.entries.end());
    return expected;
}

// Days from 1 January of its year to the Monday that follows the date's Monday-to-Sunday week,
// divided by 7, plus 1.
int WeekNumber(const Reading &date)
{
    const long monday = DaysFromCivil(date.year, date.month, date.day) - (date.weekday + 6) % 7 + 7;
    const int year = monday >= DaysFromCivil(date.year + 1, 1, 1) ? date.year + 1 : date.year;
    return static_cast<int>((monday - DaysFromCivil(year, 1, 1)) / 7 + 1);
}

using Rows = std::vector<std::vector<std::string>>;

// The exchange sort spelled out, rows first .. end by the texts of one column.
void LiteralExchangeSort(Rows &rows, std::size_t first, std::size_t column)
{
    for (std::size_t i = first; i + 1 < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (rows[i][column] > rows[j][column])
                std::swap(rows[i], rows[j]);
        }
    }
}

// The import table of a list that imports, rebuilt with both orderings made by the literal
// exchange sort: so the order of rows with equal keys is checked too. Only for lists of a few
// hundred absences, as the literal sort is quadratic.
std::optional<Rows> LiteralImportTable(std::string_view text)
{
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<std::string> names = Fields(lines.empty() ? "" : lines[0], false);
    names.emplace_back(); // the last column's name is empty
    int date = -1;
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (names[c] == "Date")
            date = static_cast<int>(c);
    }
    const std::size_t named = names.size();
    const std::size_t width = named + 5;
    Rows rows;
    names.resize(width);
    rows.push_back(names);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> fields = Fields(lines[i], true);
        if (FieldAt(fields, date).empty())
            continue;
        if (rows.size() > 256)
            return std::nullopt;
        fields.resize(named);
        fields.resize(width);
        rows.push_back(std::move(fields));
    }
    LiteralExchangeSort(rows, 1, date);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> &row = rows[r];
        const Reading reading = ReadDateText(row[date]);
        Check(reading.ok, "an import without error holds an unreadable date");
        row[named] = std::to_string(reading.weekday);
        row[named + 1] = row[date].substr(0, 2);
        row[named + 2] = std::string(Months[reading.month - 1]);
        row[named + 3] = row[date].size() > 12 ? row[date].substr(12, 100) : "";
        row[named + 4] = std::to_string(WeekNumber(reading));
    }
    LiteralExchangeSort(rows, 0, 6);
    return rows;
}

void CheckImportTable(const StringTable &table, const Rows &expected)
{
    Check(table.RowCount() == static_cast<int>(expected.size()),
          "import table of " + std::to_string(table.RowCount()) + " rows, expected " +
                  std::to_string(expected.size()));
    Check(table.ColCount() == static_cast<int>(expected.front().size()),
          "import table of " + std::to_string(table.ColCount()) + " columns");
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c) {
            Check(table.CellView(c, r) == expected[r][c],
                  "import table's cell (" + std::to_string(c) + ", " + std::to_string(r) +
                          ") is '" + table.Cell(c, r) + "', the literal sorts give '" +
                          expected[r][c] + "'");
        }
    }
}

// The cells of each week's day columns, top to bottom, from the import table that the literal
// sorts give: a week's absences in that table's order, whatever rows of other weeks stand between
// them. Every week of the expectation is there, in the order of its Monday.
using DayColumns = std::array<std::vector<std::string>, 6>; // Monday .. Saturday
std::vector<DayColumns> LiteralWeekColumns(const Rows &table, const Expectation &expected,
                                           const ImportOptions &options)
{
    const std::size_t named = table.front().size() - 5;
    std::map<long, DayColumns> weeks;
    for (const auto &week : expected.weeks)
        weeks[week.first];
    for (const std::vector<std::string> &row : table) {
        if (row[named].empty())
            continue; // the heading row, wherever the sorts put it
        DayColumns &week = weeks[MondayOf(ReadDateText(row[expected.date]))];
        const int weekday = row[named][0] - '0';
        const std::string &classe = row[expected.classe];
        if (weekday == 0 || (!options.keepGroups && classe.starts_with('<')))
            continue;
        week[weekday - 1].push_back(classe + "   \n" + row[named + 3] + "\n" + row[expected.salle]);
    }
    Check(weeks.size() == expected.weeks.size(),
          "the literal import table and the re-reading do not see the same weeks");
    // A list without absences has one block all the same.
    std::vector<DayColumns> columns(weeks.empty() ? 1 : 0);
    for (auto &week : weeks)
        columns.push_back(std::move(week.second));
    return columns;
}

// ---- The document as the writer writes it ----

// A cell's HTML content back to its text: "<BR>" is a line feed and "&amp;", "&lt;", "&gt;" are
// the characters; any other '<', '>' or '&' is a fault.
std::string DecodeContent(std::string_view content)
{
    std::string text;
    for (std::size_t i = 0; i < content.size();) {
        const std::string_view rest = content.substr(i);
        if (rest.starts_with("<BR>")) {
            text += '\n';
            i += 4;
        } else if (rest.starts_with("&amp;")) {
            text += '&';
            i += 5;
        } else if (rest.starts_with("&lt;")) {
            text += '<';
            i += 4;
        } else if (rest.starts_with("&gt;")) {
            text += '>';
            i += 4;
        } else {
            Check(content[i] != '<' && content[i] != '>' && content[i] != '&',
                  "raw '<', '>' or '&' in cell content: " + std::string(content));
            text += content[i];
            ++i;
        }
    }
    return text;
}

// The document's lines, each of which must end with CR LF.
std::vector<std::string> DocumentLines(std::string_view document)
{
    Check(document.empty() || document.ends_with("\r\n"), "the document's last line has no CR LF");
    std::vector<std::string> lines;
    for (std::size_t end; (end = document.find("\r\n")) != std::string_view::npos;) {
        lines.emplace_back(document.substr(0, end));
        document.remove_prefix(end + 2);
    }
    return lines;
}

struct Cell
{
    bool filled = false;
    std::string text; // decoded; empty for an empty cell
};

// With literalColumns (small lists), each week's day columns must also hold its absences in the
// order of the import table.
void CheckDocument(const AbsenceDocument &document, const ImportOptions &options,
                   const HtmlColours &colours, const Expectation &expected,
                   const std::optional<std::vector<DayColumns>> &literalColumns)
{
    const std::vector<std::string> html = DocumentLines(document.documentHtml);
    const StringTable &weekTable = document.import.weekTable;
    const int dayColumns = options.keepSaturday ? 6 : 5;
    Check(weekTable.ColCount() == dayColumns + 1, "week table has the wrong number of columns");

    Check(html.size() >= 6, "document too short");
    Check(html[0] == "<html>" && html[1] == "<body>", "document does not open with <html><body>");
    Check(html[2] == "  <table border=\"3\" width=\"800\" height=\"395\">", "bad table line");
    Check(html[html.size() - 3] == "  </table>" && html[html.size() - 2] == "</body>" &&
                  html.back() == "</html>",
          "document does not close with </table></body></html>");

    const std::string size = " width=\"130\" height=\"60\">";
    const std::string font = "<font color=\"#" + HexColour(colours.font) + "\" face=\"Arial\">";
    const std::string filledStart =
            "    <td BGCOLOR=\"#" + HexColour(colours.cell) + "\"" + size + font;
    const std::string emptyLine = "    <td" + size + font + " </font></td>";
    const std::string_view end = "</font></td>";

    std::vector<std::vector<Cell>> rows;
    std::size_t i = 3;
    while (i < html.size() - 3) {
        Check(html[i] == "  <tr>", "expected '  <tr>', found: " + html[i]);
        ++i;
        std::vector<Cell> row;
        while (i < html.size() - 3 && html[i] != "  </tr>") {
            const std::string_view line = html[i];
            if (line == emptyLine) {
                row.push_back({});
            } else {
                Check(line.starts_with(filledStart) && line.ends_with(end),
                      "malformed cell line: " + html[i]);
                const std::string_view content = line.substr(
                        filledStart.size(), line.size() - filledStart.size() - end.size());
                Check(!content.empty(), "filled cell without content");
                row.push_back({true, DecodeContent(content)});
            }
            ++i;
        }
        Check(i < html.size() - 3, "row without '  </tr>'");
        ++i;
        Check(static_cast<int>(row.size()) == dayColumns,
              "row with " + std::to_string(row.size()) + " cells, expected " +
                      std::to_string(dayColumns));
        rows.push_back(std::move(row));
    }
    Check(static_cast<int>(rows.size()) == weekTable.RowCount(),
          "one <tr> group per row of the week table");
    Check(!rows.empty(), "document without rows");

    // Heading rows hold the day names; entries hold the two line feeds that an absence's cell
    // always has; nothing else may be filled.
    // One block per week, in the order of the weeks' Mondays; a list without absences has one.
    std::vector<const WeekExpectation *> weeks;
    for (const auto &week : expected.weeks)
        weeks.push_back(&week.second);
    const WeekExpectation noWeek;
    if (weeks.empty())
        weeks.push_back(&noWeek);
    std::vector<std::string> entries;
    std::vector<DayColumns> blocks; // each block's day columns, top to bottom
    std::size_t headingRow = 0;
    bool inBlock = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool isHeading = rows[r][0].filled && rows[r][0].text.find('\n') == std::string::npos;
        if (isHeading) {
            Check(!inBlock || r > headingRow + 1, "block without its empty last row");
            Check(r == 0 ||
                          std::all_of(rows[r - 1].begin(), rows[r - 1].end(),
                                      [](const Cell &cell) { return !cell.filled; }),
                  "a heading row not preceded by an empty row");
            headingRow = r;
            inBlock = true;
            blocks.emplace_back();
            Check(blocks.size() <= weeks.size(),
                  "more blocks than weeks: " + std::to_string(weeks.size()) + " weeks");
        } else {
            Check(inBlock, "entries before the first heading row");
        }
        for (int c = 0; c < dayColumns; ++c) {
            const Cell &cell = rows[r][c];
            if (isHeading) {
                const std::string_view name = Days[c];
                Check(cell.filled && cell.text.starts_with(name),
                      "heading cell is not its day's name: " + cell.text);
                const std::string suffix = cell.text.substr(name.size());
                const bool dayHasEntry = r + 1 < rows.size() && rows[r + 1][c].filled &&
                        rows[r + 1][c].text.find('\n') != std::string::npos;
                if (dayHasEntry) {
                    const auto &allowed = weeks[blocks.size() - 1]->headingSuffixes[c + 1];
                    Check(std::find(allowed.begin(), allowed.end(), suffix) != allowed.end(),
                          "heading date of no absence of its day in its week: " + cell.text);
                } else {
                    Check(suffix.empty(),
                          "heading of a day without absence is dated: " + cell.text);
                }
                continue;
            }
            if (!cell.filled)
                continue;
            Check(std::count(cell.text.begin(), cell.text.end(), '\n') >= 2,
                  "a filled cell that is neither a heading nor an absence: " + cell.text);
            // Entries of a day stand one under another from the block's first row.
            Check(r == headingRow + 1 || rows[r - 1][c].filled, "gap above an entry");
            entries.push_back(cell.text);
            blocks.back()[c].push_back(cell.text);
        }
    }
    Check(std::none_of(rows.back().begin(), rows.back().end(),
                       [](const Cell &cell) { return cell.filled; }),
          "the last row is not empty");
    Check(blocks.size() == weeks.size(),
          std::to_string(blocks.size()) + " blocks for " + std::to_string(weeks.size()) + " weeks");
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        std::vector<std::string> blockEntries;
        for (const std::vector<std::string> &column : blocks[b])
            blockEntries.insert(blockEntries.end(), column.begin(), column.end());
        std::sort(blockEntries.begin(), blockEntries.end());
        Check(blockEntries == weeks[b]->entries,
              "block " + std::to_string(b) + " does not hold exactly its week's absences");
        if (!literalColumns)
            continue;
        for (int c = 0; c < dayColumns; ++c) {
            Check(blocks[b][c] == (*literalColumns)[b][c],
                  "block " + std::to_string(b) + ", " + std::string(Days[c]) +
                          ": the absences are not in the import table's order");
        }
    }

    std::sort(entries.begin(), entries.end());
    if (entries != expected.entries) {
        std::string what = "absences lost or duplicated: expected " +
                std::to_string(expected.entries.size()) + " entries, found " +
                std::to_string(entries.size());
        std::vector<std::string> missing, extra;
        std::set_difference(expected.entries.begin(), expected.entries.end(), entries.begin(),
                            entries.end(), std::back_inserter(missing));
        std::set_difference(entries.begin(), entries.end(), expected.entries.begin(),
                            expected.entries.end(), std::back_inserter(extra));
        if (!missing.empty())
            what += "; first missing: " + missing.front();
        if (!extra.empty())
            what += "; first extra: " + extra.front();
        Fail(what);
    }
}

// ---- The clipboard's texts, written in the same pass as the document ----

// The clipboard's HTML is the document with its three additions; the text holds every cell of
// columns 1 on, quoted when it holds a line break, a TAB or a double quote.
void CheckPublishedTable(const AbsenceDocument &document, const HtmlColours &colours)
{
    const StringTable &weekTable = document.import.weekTable;
    const PublishedTable published = WritePublishedTable(weekTable, colours);
    Check(published.documentHtml == document.documentHtml, "the published document differs");

    const std::string bgcolor = "BGCOLOR=\"#" + HexColour(colours.cell) + "\"";
    std::string html;
    for (const std::string &line : DocumentLines(document.documentHtml)) {
        if (line.starts_with("  <table"))
            html += "<!--StartFragment-->\r\n";
        const std::size_t at =
                line.starts_with("    <td ") ? line.find(bgcolor) : std::string::npos;
        html += at == std::string::npos
                ? line
                : line.substr(0, at + bgcolor.size()) + " style=\"background-color:#" +
                        HexColour(colours.cell) + "\"" + line.substr(at + bgcolor.size());
        html += "\r\n";
        if (line == "<html>")
            html += "<head><meta charset=\"utf-8\"></head>\r\n";
        if (line == "  </table>")
            html += "<!--EndFragment-->\r\n";
    }
    Check(published.clipboardHtml == html, "the clipboard's HTML is not the document's variant");

    std::string text;
    for (int r = 0; r < weekTable.RowCount(); ++r) {
        for (int c = 1; c < weekTable.ColCount(); ++c) {
            const std::string cell = weekTable.Cell(c, r);
            if (c > 1)
                text += '\t';
            if (cell.find_first_of("\r\n\t\"") == std::string::npos) {
                text += cell;
                continue;
            }
            text += '"';
            for (const char ch : cell)
                text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            text += '"';
        }
        text += '\n';
    }
    Check(published.plainText == text, "the tab-separated text differs");
}

std::string StatusName(ImportStatus status)
{
    switch (status) {
    case ImportStatus::Imported:
        return "Imported";
    case ImportStatus::MissingColumn:
        return "MissingColumn";
    case ImportStatus::ConversionError:
        return "ConversionError";
    }
    return "unknown status " + std::to_string(static_cast<int>(status));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    const std::string_view text = size > 0
            ? std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1)
            : std::string_view();
    ImportOptions options;
    options.keepSaturday = (choice & 1) != 0;
    options.keepGroups = (choice & 2) != 0;
    HtmlColours colours;
    const auto level = [](int bits) { return static_cast<unsigned char>((bits & 3) * 85); };
    colours.cell = Rgb{level(choice >> 2), level(choice >> 4), level(choice >> 6)};

    const AbsenceDocument document = MakeAbsenceDocument(text, options, colours);
    const Expectation expected = Expect(text, options);

    const ImportStatus status = document.import.status;
    Check(status == expected.status,
          "outcome " + StatusName(status) + ", expected " + StatusName(expected.status) + " (" +
                  expected.message + ")");
    if (status == ImportStatus::Imported) {
        Check(document.import.message.empty(), "a message with the table");
        const std::optional<Rows> rows = LiteralImportTable(text);
        std::optional<std::vector<DayColumns>> literalColumns;
        if (rows) {
            CheckImportTable(document.import.importTable, *rows);
            literalColumns = LiteralWeekColumns(*rows, expected, options);
        }
        CheckDocument(document, options, colours, expected, literalColumns);
        CheckPublishedTable(document, colours);
    } else {
        Check(document.documentHtml.empty(), "a document with a message");
        Check(document.import.message == expected.message,
              "message '" + document.import.message + "', expected '" + expected.message + "'");
    }
    return 0;
}
