#pragma once

#include "PublishedCells.h"

#include <QAbstractTableModel>
#include <QColor>

// The published table's cells for Qt's views: one item a cell, its lines as the display text
// (Unicode, converted from the core's Windows-1252 here), its fill as the background (the cell
// colour, or white for an empty cell) and the font colour as the foreground.
class PublishedTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The cell's lines as a QStringList.
    static constexpr int LinesRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void SetCells(PublishedCells cells);
    const PublishedCells &Cells() const { return cells; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // What a cell is drawn with.
    QStringList Lines(int row, int column) const;
    QColor Fill(int row, int column) const;
    QColor TextColour() const;

private:
    PublishedCells cells;
};
