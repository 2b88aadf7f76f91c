#include "PublishedCells.h"

#include "WeekTable.h"

#include <cstddef>

PublishedCells::PublishedCells(const StringTable &weekTable, const HtmlColours &colours)
    : rowCount(weekTable.RowCount()),
      columnCount(weekTable.ColCount() > 1 ? weekTable.ColCount() - 1 : 0), colours(colours)
{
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
    return texts[static_cast<std::size_t>(row) * columnCount + column];
}

bool PublishedCells::HeadingRow(int row) const
{
    const std::string_view monday = Text(row, 0);
    if (!monday.starts_with(DayNames[0]) || monday.find('\n') != std::string_view::npos)
        return false;
    return monday.size() == DayNames[0].size() || monday[DayNames[0].size()] == '_';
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
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}
