/*
 * Answers Qt's item queries from the published cells, converting their text to Unicode on each
 * request. SetCells also gathers the heading rows in ascending order, and data() relies on that
 * order to find a row's week by binary search.
 */
#include "PublishedTableModel.h"

#include "RgbColour.h"
#include "Windows1252Text.h"

#include <algorithm>

void PublishedTableModel::SetCells(PublishedCells published)
{
    beginResetModel();
    cells = std::move(published);
    headingRows.clear();
    for (int r = 0; r < cells.RowCount(); ++r) {
        if (cells.HeadingRow(r))
            headingRows.push_back(r);
    }
    // Ends the reset only once headingRows matches the new cells, since views may query the model
    // as soon as it is signalled.
    endResetModel();
}

int PublishedTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : cells.RowCount();
}

int PublishedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cells.ColumnCount();
}

QVariant PublishedTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Lines(row, column).join(QLatin1Char('\n'));
    case LinesRole:
        return Lines(row, column);
    case HeadingRowRole:
        return HeadingRowOf(row);
    case Qt::BackgroundRole:
        return cells.Filled(row, column) ? ToQColor(cells.Colours().cell) : QColor(Qt::white);
    case Qt::ForegroundRole:
        return ToQColor(cells.Colours().font);
    default:
        return {};
    }
}

QStringList PublishedTableModel::Lines(int row, int column) const
{
    QStringList lines;
    for (const std::string_view line : cells.Lines(row, column))
        lines.append(FromWindows1252(line));
    return lines;
}

int PublishedTableModel::HeadingRowOf(int row) const
{
    // The first heading past the row, so the one before it is the row's own: with headings at 0
    // and 6, row 5 gives 0 and row 6 gives 6.
    const auto after = std::upper_bound(headingRows.begin(), headingRows.end(), row);
    return after == headingRows.begin() ? -1 : *std::prev(after);
}
