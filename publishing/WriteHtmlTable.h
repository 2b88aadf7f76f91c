#pragma once

#include "StringTable.h"
#include "TableStyle.h"
#include "TextColour.h"

#include <functional>
#include <string>
#include <string_view>

// A cell's text as HTML content: '&', '<' and '>' escaped, each line feed a <BR>.
std::string CellContent(std::string_view text);
// The same, appended to content.
void AppendCellContent(std::string &content, std::string_view text);

// What one publishing writes, all Windows-1252: the document, its clipboard variant and the
// tab-separated text.
struct PublishedTable
{
    // The document, column 0 left out, every line followed by CR LF: one <tr> per row, filled
    // cells on the cell colour, empty cells holding one space.
    std::string documentHtml;
    // The same document made fit for the clipboard: a character set declaration after <html>, so
    // that accents survive; each coloured cell also carrying its colour as an inline style beside
    // BGCOLOR, which web editors keep where they drop the attribute; and the fragment markers
    // around the table, which bound the pasted part (on Windows Qt turns them into the offsets of
    // the "HTML Format").
    std::string clipboardHtml;
    // The table as a spreadsheet copies cells: one line per row, ending with a line feed, cells
    // of columns 1 .. ColCount() - 1 separated by TABs. A cell holding a line break, a TAB or a
    // double quote goes between double quotes, its double quotes doubled.
    std::string plainText;
};

// The week table's three texts, written in one pass over its rows.
PublishedTable WritePublishedTable(const StringTable &weekTable, const HtmlColours &colours,
                                   const TableStyle &style = PublishedStyle);

// The document alone, for callers that publish nothing else: WritePublishedTable's documentHtml.
std::string WriteHtmlTable(const StringTable &table, const HtmlColours &colours,
                           const TableStyle &style = PublishedStyle);

// The same document handed to write in pieces of some tens of kilobytes as it is written: a long
// table's document is never held whole.
void WriteHtmlDocument(const StringTable &table, const HtmlColours &colours,
                       const std::function<void(std::string_view)> &write,
                       const TableStyle &style = PublishedStyle);
