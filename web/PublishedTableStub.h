/*
 * Builds the clipboard's two formats from a week table. The HTML is the writer's lines, with
 * colour styles and fragment marks added on the way; the plain text is read straight from the
 * table's cells. The writer's own lines stay unchanged in htmlText.
 */
#pragma once

// TEMPORARY: the clipboard formats of the window's publishing, in the writer's library form that
// the page needs (standard library only). Replaced by WritePublishedTable of WriteHtmlTable.h.

#include "StringTable.h"
#include "WeekTable.h"
#include "WriteHtmlTable.h"

#include <string>
#include <string_view>
#include <vector>

struct PublishedTable
{
    std::vector<std::string> htmlText;
    std::string clipboardHtml;
    std::string plainText;
};

namespace publishedtablestub {

// Repeats a cell's BGCOLOR value as a CSS background: BGCOLOR="#FFFF00" becomes BGCOLOR="#FFFF00"
// style="background-color:#FFFF00". Lines that do not open such a cell, with exactly this
// indentation and case, come back as they are.
inline std::string WithColourStyle(const std::string &line)
{
    constexpr std::string_view ColouredCell = "    <td BGCOLOR=\"";
    if (!line.starts_with(ColouredCell))
        return line;
    const std::size_t valueEnd = line.find('"', ColouredCell.size());
    if (valueEnd == std::string::npos)
        return line;
    const std::string_view colour =
            std::string_view(line).substr(ColouredCell.size(), valueEnd - ColouredCell.size());
    std::string styled = line.substr(0, valueEnd + 1);
    styled += " style=\"background-color:";
    styled += colour;
    styled += '"';
    styled += line.substr(valueEnd + 1);
    return styled;
}

} // namespace publishedtablestub

inline PublishedTable WritePublishedTable(const StringTable &weekTable, int border,
                                          const HtmlColours &colours,
                                          const WeekTableStyle &style = {})
{
    PublishedTable published{WriteHtmlTable(weekTable, border, colours, style), {}, {}};
    const auto addLine = [&published](std::string_view line) {
        published.clipboardHtml += line;
        published.clipboardHtml += "\r\n";
    };
    // The marks and the head are placed by comparing whole lines or their start, so a change in
    // the writer's indentation would silently drop them.
    for (const std::string &line : published.htmlText) {
        if (line.starts_with("  <table"))
            addLine("<!--StartFragment-->");
        addLine(publishedtablestub::WithColourStyle(line));
        if (line == "<html>")
            addLine("<head><meta charset=\"utf-8\"></head>");
        else if (line == "  </table>")
            addLine("<!--EndFragment-->");
    }
    for (int r = 0; r < weekTable.RowCount(); ++r) {
        // Column 0 is left out of the plain text. The tab goes before each cell but the first, so
        // no row ends with one.
        for (int c = 1; c < weekTable.ColCount(); ++c) {
            if (c > 1)
                published.plainText += '\t';
            const std::string_view cell = weekTable.CellView(c, r);
            // A cell holding a tab, line break or quote is wrapped in quotes with its own quotes
            // doubled, so that it stays one cell: a"b gives "a""b".
            if (cell.find_first_of("\r\n\t\"") == std::string_view::npos) {
                published.plainText += cell;
                continue;
            }
            published.plainText += '"';
            for (const char ch : cell) {
                if (ch == '"')
                    published.plainText += '"';
                published.plainText += ch;
            }
            published.plainText += '"';
        }
        published.plainText += '\n';
    }
    return published;
}
