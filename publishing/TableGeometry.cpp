#include "TableGeometry.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <numeric>
#include <unordered_map>

namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f';
}

// The pieces of one line between which a browser may break it, in order: at runs of white space,
// and after a hyphen inside a word unless a digit follows. spaceBefore tells a piece that white
// space separates from the one before from a piece that follows a hyphen.
template<typename Visit>
void ForEachPiece(std::string_view line, Visit visit)
{
    std::size_t i = 0;
    bool spaceBefore = false;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) {
            spaceBefore = true;
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) {
            const bool hyphenBreak = line[i] == '-' && i > start && i + 1 < line.size() &&
                    !IsSpace(line[i + 1]) && !std::isdigit(static_cast<unsigned char>(line[i + 1]));
            ++i;
            if (hyphenBreak)
                break;
        }
        if (i > start)
            visit(line.substr(start, i - start), spaceBefore);
        spaceBefore = false;
    }
}

// The line with its white space collapsed: words joined by one space.
std::string Collapse(std::string_view line)
{
    std::string collapsed;
    ForEachPiece(line, [&](std::string_view piece, bool spaceBefore) {
        if (spaceBefore && !collapsed.empty())
            collapsed += ' ';
        collapsed += piece;
    });
    return collapsed;
}

// Widths measured once per distinct text: a long table repeats its times, rooms and classes.
class CachedMeasure
{
public:
    explicit CachedMeasure(const MeasureText &measure) : measure(measure) { }

    double operator()(std::string_view text)
    {
        const auto known = widths.find(text);
        if (known != widths.end())
            return known->second;
        const double width = measure(text);
        widths.emplace(std::string(text), width);
        return width;
    }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };
    const MeasureText &measure;
    std::unordered_map<std::string, double, Hash, std::equal_to<>> widths;
};

// Shares extra out between sizes in proportion to weights (evenly when they are all zero).
void ShareOut(std::vector<double> &sizes, const std::vector<double> &weights, double extra)
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] += total > 0 ? extra * weights[i] / total : extra / sizes.size();
}

// Column widths as a browser's automatic layout gives them to columns whose cells all have a
// fixed width: each column between its minimum (its widest word) and its preferred width (the
// cells' width, or the minimum when that is more).
std::vector<double> ColumnWidths(const std::vector<double> &minimum,
                                 const std::vector<double> &preferred, double available)
{
    const double sumMinimum = std::accumulate(minimum.begin(), minimum.end(), 0.0);
    const double sumPreferred = std::accumulate(preferred.begin(), preferred.end(), 0.0);
    std::vector<double> widths;
    if (sumMinimum >= available)
        return minimum; // the table grows past its width
    if (sumPreferred >= available) {
        // Between the two: each column grows from its minimum by its share of the room it has.
        widths = minimum;
        std::vector<double> room(minimum.size());
        for (std::size_t i = 0; i < room.size(); ++i)
            room[i] = preferred[i] - minimum[i];
        ShareOut(widths, room, available - sumMinimum);
        return widths;
    }
    // Wider than every column wants: each grows in proportion to its preferred width.
    widths = preferred;
    ShareOut(widths, preferred, available - sumPreferred);
    return widths;
}

// Positions from sizes: the first after before, each next one gap further.
std::vector<double> Edges(const std::vector<double> &sizes, double before, double gap)
{
    std::vector<double> edges;
    edges.reserve(sizes.size());
    double edge = before;
    for (const double size : sizes) {
        edges.push_back(edge);
        edge += size + gap;
    }
    return edges;
}

} // namespace

std::vector<std::string> WrapLine(std::string_view line, double width, const MeasureText &measure)
{
    std::vector<std::string> lines;
    std::string current;
    ForEachPiece(line, [&](std::string_view piece, bool spaceBefore) {
        if (current.empty()) {
            current = piece;
            return;
        }
        std::string longer = current;
        if (spaceBefore)
            longer += ' ';
        longer += piece;
        if (measure(longer) <= width) {
            current = std::move(longer);
            return;
        }
        lines.push_back(std::move(current));
        current = piece;
    });
    // A line of white space alone still takes its line, as the browser gives a <BR> one.
    lines.push_back(std::move(current));
    return lines;
}

std::vector<std::string> WrapCell(std::string_view text, double width, const MeasureText &measure)
{
    std::vector<std::string> wrapped;
    std::vector<std::string_view> lines = CellLines(text);
    if (lines.size() > 1 && Collapse(lines.back()).empty())
        lines.pop_back(); // a final <BR> starts no line
    for (const std::string_view line : lines) {
        std::vector<std::string> parts = WrapLine(line, width, measure);
        wrapped.insert(wrapped.end(), std::make_move_iterator(parts.begin()),
                       std::make_move_iterator(parts.end()));
    }
    return wrapped;
}

TableGeometry LayOutTable(const PublishedCells &cells, const MeasureText &measure,
                          const TableBox &box)
{
    CachedMeasure cached(measure);
    const MeasureText measureOnce = [&cached](std::string_view text) { return cached(text); };
    const double inset = 2 * box.CellInset();
    const int columns = cells.ColumnCount();
    const int rows = cells.RowCount();

    // Each column's widest word.
    std::vector<double> minimum(columns, inset);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            for (const std::string_view line : cells.Lines(r, c))
                ForEachPiece(line, [&](std::string_view piece, bool) {
                    minimum[c] = std::max(minimum[c], cached(piece) + inset);
                });
        }
    }
    std::vector<double> preferred(columns);
    for (int c = 0; c < columns; ++c)
        preferred[c] = std::max(minimum[c], box.cellWidth + inset);

    TableGeometry geometry;
    const double outside = 2 * box.border + (columns + 1) * box.spacing;
    geometry.columnWidths = ColumnWidths(minimum, preferred, box.width - outside);
    geometry.columnLefts = Edges(geometry.columnWidths, box.border + box.spacing, box.spacing);
    geometry.width = outside +
            std::accumulate(geometry.columnWidths.begin(), geometry.columnWidths.end(), 0.0);

    // Each row as high as its tallest cell, its lines wrapped at its column's width.
    geometry.rowHeights.assign(rows, box.cellHeight);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const double textWidth = geometry.columnWidths[c] - inset;
            std::size_t lineCount = 0;
            std::vector<std::string_view> lines = cells.Lines(r, c);
            // A <BR> at the end of a cell, or before white space alone, starts no line of its
            // own in a browser.
            if (lines.size() > 1 && Collapse(lines.back()).empty())
                lines.pop_back();
            for (const std::string_view line : lines) {
                // Nearly every line fits whole: it is wrapped only when it does not.
                const std::string collapsed = Collapse(line);
                lineCount += cached(collapsed) <= textWidth
                        ? 1
                        : WrapLine(collapsed, textWidth, measureOnce).size();
            }
            geometry.rowHeights[r] =
                    std::max(geometry.rowHeights[r], lineCount * box.lineHeight + inset);
        }
    }
    const double rowsOutside = 2 * box.border + (rows + 1) * box.spacing;
    const double rowsHeight =
            std::accumulate(geometry.rowHeights.begin(), geometry.rowHeights.end(), 0.0);
    if (rows > 0 && rowsOutside + rowsHeight < box.height)
        ShareOut(geometry.rowHeights, geometry.rowHeights, box.height - rowsOutside - rowsHeight);
    geometry.rowTops = Edges(geometry.rowHeights, box.border + box.spacing, box.spacing);
    geometry.height = std::max(box.height, rowsOutside + rowsHeight);
    return geometry;
}
