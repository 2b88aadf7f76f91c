#pragma once

#include "PublishedCells.h"

#include <QAbstractTableModel>
#include <QColor>

#include <memory>
#include <vector>

// The published table's cells for Qt's views and for assistive technology: one item a cell, its
// text (Unicode, converted from the core's Windows-1252 here) as the display text, its fill as the
// background (the cell colour, or white for an empty cell), the font colour as the foreground.
// The painting and the accessible interface read the table through data(); the cells themselves,
// made away from the window's thread and never changed, are shared with the layout that measures
// their Windows-1252 texts.
class PublishedTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        // The cell's lines as a QStringList, as the document's <BR> separate them; an empty cell
        // has none.
        LinesRole = Qt::UserRole,
        // The row of the heading of the cell's week (the row itself in a heading row), or -1.
        HeadingRowRole,
    };

    using QAbstractTableModel::QAbstractTableModel;

    // No cells (a null pointer) is an empty table.
    void SetCells(std::shared_ptr<const PublishedCells> cells);
    // The cells themselves, for the layout that measures their Windows-1252 texts.
    const std::shared_ptr<const PublishedCells> &Cells() const { return cells; }
    // The number of week blocks.
    int WeekCount() const { return static_cast<int>(headingRows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList Lines(int row, int column) const;
    int HeadingRowOf(int row) const;

    std::shared_ptr<const PublishedCells> cells = std::make_shared<const PublishedCells>();
    // The heading rows, in order.
    std::vector<int> headingRows;
};
