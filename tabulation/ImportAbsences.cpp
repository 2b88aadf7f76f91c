#include "ImportAbsences.h"

#include "CalendarColumns.h"
#include "WeekTable.h"
#include "WordScan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

struct RequiredColumn
{
    std::string_view name;
    int ImportColumns::*index;
    std::string_view message;
};

// In the order in which they are checked: only the first missing one is reported.
constexpr RequiredColumn RequiredColumns[] = {
        {"Professeurs", &ImportColumns::profCol, " Format incorrect , Manque la colonne Profs"},
        {"Classe", &ImportColumns::classeCol, " Format incorrect , Manque la colonne Classe"},
        {"Salle", &ImportColumns::salleCol, " Format incorrect , Manque la colonne Salle"},
        {"Date", &ImportColumns::dateCol, " Format incorrect , Manque la colonne date"},
};

std::string_view Truncated(std::string_view line)
{
    return line.substr(0, std::min(line.size(), MaxLineLength));
}

// Heading names, each followed by its TAB; the text after the last TAB is not a name. Double
// quotes stay part of the names. When a name occurs twice, the last occurrence sets the index.
void ReadHeading(std::string_view line, StringTable &importTable, ImportColumns &columns)
{
    std::string name;
    for (const char ch : Truncated(line)) {
        if (ch != '\t') {
            name += ch;
            continue;
        }
        const int col = importTable.ColCount() - 1;
        for (const auto &required : RequiredColumns) {
            if (name == required.name)
                columns.*required.index = col;
        }
        importTable.SetCell(col, 0, name);
        name.clear();
        importTable.SetColCount(importTable.ColCount() + 1);
    }
}

// Whether a data line's Date field holds anything once its double quotes are dropped.
bool HasDate(std::string_view line, int dateCol)
{
    std::string_view rest = Truncated(line);
    for (int col = 0;; ++col) {
        const std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos)
            return false;
        if (col == dateCol)
            return rest.substr(0, tab).find_first_not_of('"') != std::string_view::npos;
        rest.remove_prefix(tab + 1);
    }
}

// The marks of a field's end (TAB) and of a dropped double quote in a word; the lowest is exact.
WordScan::Word FieldMarks(WordScan::Word word)
{
    return WordScan::MarkBytesEqual(word, '\t') | WordScan::MarkBytesEqual(word, '"');
}

} // namespace

std::vector<std::string_view> SplitLines(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    const auto find = [](const char *from, const char *to, char mark) {
        const void *found = from == to ? nullptr : std::memchr(from, mark, to - from);
        return found == nullptr ? to : static_cast<const char *>(found);
    };
    // Room for every line at once: growing by doubling would hold two copies of a list of
    // millions of lines, and reserved room that no line uses is never touched. A CR LF counts
    // twice here, once in the lines.
    std::size_t lineBreaks = 0;
    for (const char mark : {'\n', '\r'}) {
        for (const char *at = find(begin, end, mark); at != end; at = find(at + 1, end, mark))
            ++lineBreaks;
    }
    std::vector<std::string_view> lines;
    lines.reserve(1 + lineBreaks);
    // A line ends at the first CR or LF; the next LF is kept from line to line, so that a text of
    // lone CRs is not searched again to its end for each line.
    const char *nextLf = find(begin, end, '\n');
    const char *start = begin;
    for (;;) {
        if (nextLf < start)
            nextLf = find(start, end, '\n');
        const char *lineEnd = find(start, nextLf, '\r');
        if (lineEnd == end)
            break;
        lines.emplace_back(start, lineEnd - start);
        if (*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n')
            ++lineEnd;
        start = lineEnd + 1;
    }
    if (start != end)
        lines.emplace_back(start, end - start);
    return lines;
}

void ParseCopiedList(const std::vector<std::string_view> &lines, StringTable &importTable)
{
    const int lineCount = std::min(static_cast<int>(lines.size()), importTable.RowCount());
    const int colCount = importTable.ColCount();
    // A line's fields are written end to end into one reused buffer, then the row in one step.
    // A line holds at most MaxLineLength TABs, so the ends never outnumber the buffer.
    std::string texts;
    std::vector<std::uint32_t> cellEnds(std::min<std::size_t>(colCount, MaxLineLength));
    for (int i = 2; i < lineCount; ++i) {
        const std::string_view line = Truncated(lines[i]);
        // Eight bytes more: whole words are stored, of which only the field bytes count.
        if (texts.size() < line.size() + 8)
            texts.resize(line.size() + 8);
        char *const out = texts.data();
        std::uint32_t written = 0;
        int cells = 0;
        // Each field ends at its TAB, and double quotes are dropped; the text after the last TAB
        // is not a field, and fields past the last column are not read. The bytes between two
        // marks are copied eight at a time.
        const char *at = line.data();
        const char *const end = at + line.size();
        for (;;) {
            if (end - at >= static_cast<std::ptrdiff_t>(WordScan::WordBytes)) {
                const WordScan::Word word = WordScan::LoadWord(at);
                WordScan::StoreWord(out + written, word);
                const WordScan::Word marks = FieldMarks(word);
                if (marks == 0) {
                    written += WordScan::WordBytes;
                    at += WordScan::WordBytes;
                    continue;
                }
                const std::size_t before = WordScan::FirstMark(marks);
                written += before;
                at += before;
            } else {
                while (at != end && *at != '\t' && *at != '"')
                    out[written++] = *at++;
                if (at == end)
                    break;
            }
            if (*at++ == '\t') {
                cellEnds[cells] = written;
                if (++cells == colCount)
                    break;
            }
        }
        const std::uint32_t size = cells == 0 ? 0 : cellEnds[cells - 1];
        // Room for the calendar columns added next, after every column of the table, so that
        // the row is not moved again.
        importTable.SetRow(i, std::string_view(out, size),
                           std::span<const std::uint32_t>(cellEnds.data(), cells),
                           CalendarTextBytes, colCount - cells + CalendarColumnCount);
    }
}

ImportResult ImportAbsences(std::string_view copiedText, const ImportOptions &options)
{
    // Everything starts anew: nothing of an earlier import can survive in the result.
    ImportResult result;
    result.weekTable = StringTable(WeekTableColumnCount, 2);
    StringTable &importTable = result.importTable;
    ImportColumns &columns = result.columns;

    std::vector<std::string_view> lines = SplitLines(copiedText);
    ReadHeading(lines.empty() ? std::string_view() : lines.front(), importTable, columns);
    for (const auto &required : RequiredColumns) {
        if (columns.*required.index == -1) {
            result.status = ImportStatus::MissingColumn;
            result.message = required.message;
            return result;
        }
    }

    // Only the lines with a date become rows, as the others would be deleted right away: a text
    // of millions of empty lines must not cost a row each. Lines 0 and 1 keep their places. The
    // lines kept move up in place, and their list is let go once the rows hold their texts.
    std::size_t kept = std::min<std::size_t>(lines.size(), 2);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (HasDate(lines[i], columns.dateCol))
            lines[kept++] = lines[i];
    }
    lines.resize(kept);
    importTable.SetRowCount(static_cast<int>(lines.size()));
    // The rows' storage at once: texts at most their lines', and every row holds the table's
    // columns and the calendar's.
    std::size_t textBytes = 0;
    for (std::size_t i = 2; i < lines.size(); ++i)
        textBytes += Truncated(lines[i]).size() + CalendarTextBytes;
    const std::size_t dataRows = lines.size() > 2 ? lines.size() - 2 : 0;
    importTable.Reserve(textBytes,
                        dataRows * (importTable.ColCount() + std::size_t(CalendarColumnCount)));
    ParseCopiedList(lines, importTable);
    lines = {};
    for (int r = importTable.RowCount() - 1; r >= 0; --r) {
        if (importTable.CellView(columns.dateCol, r).empty())
            importTable.DeleteRow(r);
    }
    // Texts written dd/mm/yy: chronological within one month only.
    importTable.SortRowsByColumn(1, columns.dateCol);

    CalendarColumnsResult calendar = AddCalendarColumns(importTable, columns);
    if (calendar.error) {
        result.status = ImportStatus::ConversionError;
        result.message = std::move(*calendar.error);
        return result;
    }
    // The second ordering is by the seventh column, whatever it holds, heading row included.
    constexpr int SecondOrderingColumn = 6;
    const std::vector<int> formerRows = importTable.SortRowsByColumn(0, SecondOrderingColumn);

    // Neither ordering is by date across a month's end: the weeks are brought together, in date
    // order, before they are laid out.
    const std::vector<WeekRow> rows = GroupRowsByWeek(formerRows, calendar.weekMondays);
    WeekTable laidOut = BuildWeekTable(importTable, columns, rows, options.keepGroups);
    result.weekTable = std::move(laidOut.table);
    result.headingRows = std::move(laidOut.headingRows);
    result.absenceCount = laidOut.entries;
    if (!options.keepSaturday) {
        result.weekTable.SetColCount(SaturdayColumn); // the columns before Saturday's
        result.saturdayAbsencesLeftOut = laidOut.saturdayEntries;
        result.absenceCount -= laidOut.saturdayEntries;
    }
    return result;
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
