#include "PublishedTableModel.h"

#include "Windows1252Text.h"

namespace {

QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

void PublishedTableModel::SetCells(PublishedCells published)
{
    beginResetModel();
    cells = std::move(published);
    endResetModel();
}

int PublishedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cells.RowCount();
}

int PublishedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cells.ColumnCount();
}

QVariant PublishedTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return FromWindows1252(cells.Text(index.row(), index.column()));
    case LinesRole:
        return Lines(index.row(), index.column());
    case Qt::BackgroundRole:
        return Fill(index.row(), index.column());
    case Qt::ForegroundRole:
        return TextColour();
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

QColor PublishedTableModel::Fill(int row, int column) const
{
    return cells.Filled(row, column) ? ToQColor(cells.Colours().cell) : QColor(Qt::white);
}

QColor PublishedTableModel::TextColour() const
{
    return ToQColor(cells.Colours().font);
}
