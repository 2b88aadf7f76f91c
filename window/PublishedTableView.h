#pragma once

#include "PublishedTableModel.h"
#include "TableGeometry.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QRectF>
#include <QString>

// The published table drawn as a browser draws its document: the page's margin, the table's
// outer border and size, each cell's border, colour and lines, Arial at a browser's default size,
// the columns and rows laid out as a browser lays them out (LayOutTable). Only the cells in view
// are painted. The whole table is reached with the wheel, the scroll bars and the keys (Page
// Up/Down, Home/End, arrows) once the view has the focus; nothing is ever drawn selected.
class PublishedTableView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // The margin of a browser's page around the document.
    static constexpr double PageMargin = 8;

    explicit PublishedTableView(QWidget *parent = nullptr);

    // Shows cells in place of what the view showed.
    void ShowTable(PublishedCells cells);
    bool ShowsTable() const { return shown; }
    const PublishedTableModel &Model() const { return model; }

    // The text drawn in the middle of the view while it shows no table.
    void SetEmptyText(const QString &text);
    QString EmptyText() const { return emptyText; }

    // A cell's border box on the page, the page scrolled to its top-left corner.
    QRectF CellRect(int row, int column) const;
    // The table's outer box on the page.
    QRectF TableRect() const;
    const TableGeometry &Geometry() const { return geometry; }

    // The font of the cells: Arial at 16 pixels, a browser's default size, its advances
    // unhinted as a browser places them.
    static QFont CellFont();

signals:
    // Ctrl+C in the view, or "Copier" in its context menu: publish the table again.
    void CopyRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();
    // Rows that cross the page's band [top, bottom).
    std::pair<int, int> RowsBetween(double top, double bottom) const;
    void PaintCell(QPainter &painter, int row, int column, const QRectF &rect) const;
    void PaintEmptyText(QPainter &painter) const;

    PublishedTableModel model;
    TableGeometry geometry;
    QFont cellFont;
    double lineHeight = 18;
    bool shown = false;
    QString emptyText;
};
