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

struct TextHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const
    {
        return std::hash<std::string_view>()(text);
    }
};
using TextMap = std::unordered_map<std::string, double, TextHash, std::equal_to<>>;

// Looks text up in known, computing and keeping it the first time.
template<typename Compute>
double Remembered(TextMap &known, std::string_view text, Compute compute)
{
    const auto found = known.find(text);
    if (found != known.end())
        return found->second;
    const double value = compute(text);
    known.emplace(std::string(text), value);
    return value;
}

// Shares extra out between sizes in proportion to weights (evenly when they are all zero).
void ShareOut(std::vector<double> &sizes, const std::vector<double> &weights, double extra)
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] += total > 0 ? extra * weights[i] / total : extra / sizes.size();
}

// What the table adds around count cells across or down: its border on both sides and the
// spacing before, between and after the cells.
double AroundCells(const TableStyle &style, int count)
{
    return 2 * style.border + (count + 1) * style.spacing;
}

double Sum(const std::vector<double> &sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), 0.0);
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

// Widths measured once per distinct text, and each distinct line's widest piece once: a long
// table repeats its times, rooms and classes.
struct TableLayout::Measure
{
    MeasureText width;
    TextMap widths;
    TextMap widestPieces;

    double Width(std::string_view text)
    {
        return Remembered(widths, text, [this](std::string_view t) { return width(t); });
    }
    double WidestPiece(std::string_view line)
    {
        return Remembered(widestPieces, line, [this](std::string_view l) {
            double widest = 0;
            ForEachPiece(l, [&](std::string_view piece, bool) {
                widest = std::max(widest, Width(piece));
            });
            return widest;
        });
    }
};

namespace {

// Each column's minimum: the widest piece of any of its cells, every cell read, with the cells'
// insets.
std::vector<double> ColumnMinimums(const PublishedCells &cells, TableLayout::Measure &measure,
                                   double inset)
{
    std::vector<double> minimum(cells.ColumnCount(), inset);
    for (int r = 0; r < cells.RowCount(); ++r) {
        for (int c = 0; c < cells.ColumnCount(); ++c) {
            for (const std::string_view line : cells.Lines(r, c))
                minimum[c] = std::max(minimum[c], measure.WidestPiece(line) + inset);
        }
    }
    return minimum;
}

} // namespace

std::vector<double> PreferredWidths(const std::vector<double> &minimum, double cellWidth)
{
    std::vector<double> preferred(minimum.size());
    for (std::size_t c = 0; c < minimum.size(); ++c)
        preferred[c] = std::max(minimum[c], cellWidth);
    return preferred;
}

// The browser's automatic layout for columns whose cells all have a fixed width: each column
// between its minimum and its preferred width.
std::vector<double> ShareWidth(const std::vector<double> &minimum,
                               const std::vector<double> &preferred, double available)
{
    const double sumMinimum = Sum(minimum);
    const double sumPreferred = Sum(preferred);
    if (sumMinimum >= available)
        return minimum; // the table grows past its width
    std::vector<double> widths;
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

TableLayout::TableLayout(std::shared_ptr<const PublishedCells> published, TextMetrics metrics,
                         const TableStyle &tableStyle)
    : cells(std::move(published)), style(tableStyle), lineHeight(metrics.lineHeight),
      measure(std::make_unique<Measure>(Measure{std::move(metrics.width), {}, {}})),
      rowCount(cells->RowCount())
{
    const int columns = cells->ColumnCount();
    const double inset = 2 * style.CellInset();
    const std::vector<double> minimum = ColumnMinimums(*cells, *measure, inset);
    const std::vector<double> preferred = PreferredWidths(minimum, style.cellWidth + inset);
    const double outside = AroundCells(style, columns);
    columnWidths = ShareWidth(minimum, preferred, style.width - outside);
    columnLefts = Edges(columnWidths, style.border + style.spacing, style.spacing);
    width = outside + Sum(columnWidths);
    const std::size_t cellCount = static_cast<std::size_t>(rowCount) * columns;
    rowTops.reserve(rowCount);
    rowHeights.reserve(rowCount);
    lines.reserve(cellCount);
}

TableLayout::TableLayout() = default;
TableLayout::TableLayout(TableLayout &&) noexcept = default;
TableLayout &TableLayout::operator=(TableLayout &&) noexcept = default;
TableLayout::~TableLayout() = default;

void TableLayout::LayOutRows(int end)
{
    end = std::min(end, rowCount);
    for (int r = RowsLaidOut(); r < end; ++r) {
        double height = style.cellHeight;
        for (int c = 0; c < ColumnCount(); ++c) {
            std::vector<std::string> wrapped = WrapCell(r, c);
            height = std::max(height, wrapped.size() * lineHeight + 2 * style.CellInset());
            lines.push_back(std::move(wrapped));
        }
        rowTops.push_back(RowTop(r));
        rowHeights.push_back(height);
    }
    if (Complete())
        StretchRows();
}

std::vector<std::string> TableLayout::WrapCell(int row, int column)
{
    const double textWidth = columnWidths[column] - 2 * style.CellInset();
    std::vector<std::string_view> cellLines = cells->Lines(row, column);
    // A <BR> at the end of a cell, or before white space alone, starts no line of its own in a
    // browser.
    if (cellLines.size() > 1 && Collapse(cellLines.back()).empty())
        cellLines.pop_back();
    std::vector<std::string> wrapped;
    for (const std::string_view line : cellLines) {
        // Nearly every line fits whole: it is wrapped only when it does not.
        std::string collapsed = Collapse(line);
        if (measure->Width(collapsed) <= textWidth) {
            wrapped.push_back(std::move(collapsed));
            continue;
        }
        const MeasureText cached = [this](std::string_view text) { return measure->Width(text); };
        for (std::string &part : WrapLine(collapsed, textWidth, cached))
            wrapped.push_back(std::move(part));
    }
    return wrapped;
}

void TableLayout::StretchRows()
{
    const double outside = AroundCells(style, rowCount);
    const double rows = Sum(rowHeights);
    if (rowCount == 0 || outside + rows >= style.height)
        return;
    ShareOut(rowHeights, rowHeights, style.height - outside - rows);
    rowTops = Edges(rowHeights, style.border + style.spacing, style.spacing);
}

double TableLayout::RowTop(int row) const
{
    const int laidOut = RowsLaidOut();
    if (row < laidOut)
        return rowTops[row];
    const double end = laidOut == 0 ? style.border + style.spacing
                                    : rowTops.back() + rowHeights.back() + style.spacing;
    return end + (row - laidOut) * (style.cellHeight + style.spacing);
}

double TableLayout::RowHeight(int row) const
{
    return row < RowsLaidOut() ? rowHeights[row] : style.cellHeight;
}

int TableLayout::RowAt(double y) const
{
    const int laidOut = RowsLaidOut();
    if (laidOut > 0 && y < rowTops.back() + rowHeights.back() + style.spacing) {
        const auto after = std::upper_bound(rowTops.begin(), rowTops.end(), y);
        return std::max(0, static_cast<int>(after - rowTops.begin()) - 1);
    }
    const double beyond = (y - RowTop(laidOut)) / (style.cellHeight + style.spacing);
    return std::clamp(laidOut + static_cast<int>(std::max(0.0, beyond)), 0, rowCount);
}

double TableLayout::Height() const
{
    const double outside = AroundCells(style, rowCount);
    const double rows = Sum(rowHeights) + (rowCount - RowsLaidOut()) * double(style.cellHeight);
    return std::max<double>(style.height, outside + rows);
}

const std::vector<std::string> &TableLayout::Lines(int row, int column) const
{
    static const std::vector<std::string> none;
    if (row < 0 || row >= RowsLaidOut() || column < 0 || column >= ColumnCount())
        return none;
    return lines[static_cast<std::size_t>(row) * ColumnCount() + column];
}

TableLayout LayOutTable(std::shared_ptr<const PublishedCells> cells, TextMetrics metrics,
                        const TableStyle &style)
{
    TableLayout layout(std::move(cells), std::move(metrics), style);
    layout.LayOutRows(layout.RowCount());
    return layout;
}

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
