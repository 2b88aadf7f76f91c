#pragma once

#include "PublishedTableModel.h"
#include "TableGeometry.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QTimer>

// The published table drawn as a browser draws its document, from the table's style: the page's
// margin, the table's outer border and size, each cell's border, colour and lines, the style's font
// at a browser's default size, the columns and rows laid out as a browser lays them out
// (TableLayout). The cells are read from the model's data(). The column widths need every cell and
// are laid out at once; the rows are laid out when they come into sight, and the others in slices
// between events, so that a long table never holds the window. Only the cells in view are painted.
// The whole table is reached with the wheel, the scroll bars and the keys (Page Up/Down, Home/End,
// arrows) once the view has the focus, which is drawn; nothing is ever drawn selected. Assistive
// technology reads it as a table (PublishedTableAccessible).
class PublishedTableView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PublishedTableView(QWidget *parent = nullptr);

    // Shows cells in place of what the view showed.
    void ShowTable(PublishedCells cells);
    bool ShowsTable() const { return shown; }
    const PublishedTableModel &Model() const { return model; }

    // The text drawn in the middle of the view while it shows no table.
    void SetEmptyText(const QString &text);
    QString EmptyText() const { return emptyText; }

    // A cell's border box on the page, the page scrolled to its top-left corner; a row not laid
    // out yet is placed where it would be at the cells' height.
    QRectF CellRect(int row, int column) const;
    // The table's outer box on the page.
    QRectF TableRect() const;
    // Lays out the rows that are not laid out yet at once.
    void LayOutAllRows();
    // Whether every row is laid out.
    bool LaidOut() const { return layout.Complete(); }

    // The font of the cells: the style's font at its size, its advances unhinted as a browser
    // places them.
    static QFont CellFont();

signals:
    // Ctrl+C in the view, or "Copier" in its context menu: publish the table again.
    void CopyRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();
    // Lays out the rows in sight that are not laid out yet.
    void LayOutRowsInSight();
    // One slice of the rows still to lay out, between two turns of the event loop.
    void LayOutSlice();
    void PaintCell(QPainter &painter, int row, int column, const QRectF &rect) const;
    void PaintEmptyText(QPainter &painter) const;
    void PaintFocus(QPainter &painter) const;

    PublishedTableModel model;
    TableLayout layout;
    QTimer slices;
    QFont cellFont;
    double lineHeight = 0;
    // From a line's top to its baseline, in whole pixels as a browser places it.
    double lineAscent = 0;
    bool shown = false;
    QString emptyText;
};
