#pragma once

#include "ImportColumns.h"
#include "StringTable.h"

#include <string>
#include <string_view>
#include <vector>

enum class ImportStatus {
    Imported, // the tables are complete
    MissingColumn, // message: the text of the message box
    ConversionError, // message: the error's text, without the error box's final full stop
};

struct ImportResult
{
    ImportStatus status = ImportStatus::Imported;
    std::string message; // Windows-1252
    StringTable importTable;
    StringTable weekTable;
    // The week table's heading rows (day names and dates), one a week, in order; see WeekTable.
    std::vector<int> headingRows;
    // The absences in the week table, and those that "Samedi" unticked left out of it.
    int absenceCount = 0;
    int saturdayAbsencesLeftOut = 0;
    ImportColumns columns;
};

// A line is read up to this many characters; the rest of a longer line is ignored.
inline constexpr std::size_t MaxLineLength = 4096;

// The lines of a copied text. The text ends at its first NUL, as the clipboard's text format does;
// lines end at CR LF, at a lone CR or at a lone LF, and a final line break opens no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Reads data lines 2 .. lines.size() - 1 into rows of the same numbers: TABs end fields, double
// quotes are dropped, the text after the last TAB is not a field, fields past the table's last
// column are dropped. The table must already have its rows.
void ParseCopiedList(const std::vector<std::string_view> &lines, StringTable &importTable);

// The whole import of a list copied from the timetable program (Windows-1252 bytes): heading
// check, data lines, calendar columns, both orderings and the week layout with the two options.
ImportResult ImportAbsences(std::string_view copiedText, const ImportOptions &options);

// The text as the application's error box shows it: with a final full stop when the last
// character comes after the full stop in the code page.
std::string ErrorBoxText(std::string_view message);
