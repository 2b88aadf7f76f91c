/*
 * Copies the week table's cells, less column 0, into one flat list, row after row. Reads outside
 * the grid give an empty text, no lines or false. Lines are views into the stored texts, so they
 * must not outlive them.
 */
#include "PublishedCells.h"

#include <cstddef>

PublishedCells::PublishedCells(const StringTable &weekTable, std::span<const int> headingRows,
                               const HtmlColours &colours)
    : rowCount(weekTable.RowCount()),
      columnCount(weekTable.ColCount() > 1 ? weekTable.ColCount() - 1 : 0),
      headingRow(static_cast<std::size_t>(rowCount)), colours(colours)
{
    // Row numbers outside the table are ignored, as they would index past headingRow.
    for (const int row : headingRows) {
        if (row >= 0 && row < rowCount)
            headingRow[static_cast<std::size_t>(row)] = true;
    }
    texts.reserve(static_cast<std::size_t>(rowCount) * columnCount);
    for (int r = 0; r < rowCount; ++r) {
        // Column 0 belongs to no day and is never published.
        for (int c = 1; c <= columnCount; ++c)
            texts.emplace_back(weekTable.CellView(c, r));
    }
}

std::string_view PublishedCells::Text(int row, int column) const
{
    if (row < 0 || row >= rowCount || column < 0 || column >= columnCount)
        return {};
    // With 5 columns, row 2, column 3 is entry 2 * 5 + 3 = 13.
    return texts[static_cast<std::size_t>(row) * columnCount + column];
}

bool PublishedCells::HeadingRow(int row) const
{
    return row >= 0 && row < rowCount && headingRow[static_cast<std::size_t>(row)];
}

std::vector<std::string_view> PublishedCells::Lines(int row, int column) const
{
    return CellLines(Text(row, column));
}

std::vector<std::string_view> CellLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    if (text.empty())
        return lines;
    // What follows the last line feed is a line too, even when empty: "a\n" gives "a" and "".
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}
