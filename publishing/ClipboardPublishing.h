#pragma once

#include "StringTable.h"

#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

// What a copy of the whole published table offers to the paste targets.

// The document as the writer wrote it (Windows-1252 lines), made fit for the clipboard: a
// character set declaration, so that accents survive; each coloured cell also carrying its colour
// as an inline style, which web editors keep where they drop the bgcolor attribute; and the
// fragment markers around the table, which bound the pasted part (on Windows Qt turns them into
// the offsets of the "HTML Format"). Lines joined with CR LF, as the document's text form.
std::string ClipboardHtml(const std::vector<std::string> &htmlText);

// The table as a spreadsheet copies cells: one line per row, ending with a line feed, cells of
// columns 1 .. ColCount() - 1 separated by TABs. A cell holding a line break, a TAB or a double
// quote goes between double quotes, its double quotes doubled. Windows-1252.
std::string TabSeparatedText(const StringTable &table);

// text/html: ClipboardHtml, declared and encoded as UTF-8; text/plain: TabSeparatedText.
std::unique_ptr<QMimeData> MakeTableMimeData(const StringTable &table,
                                             const std::vector<std::string> &htmlText);
