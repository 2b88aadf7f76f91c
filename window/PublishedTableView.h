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
// The whole table is reached with the wheel, the scroll bars and the keys once the view has the
// focus. The keys move a current cell (arrows; Home/End: the row's first and last cell;
// Ctrl+Home/Ctrl+End: the table's; Page Up/Down: a view's height), drawn with a focus frame while
// the view has the focus and kept in sight; nothing is ever drawn selected. Assistive technology
// reads it as a table whose focused cell is the current one (PublishedTableAccessible).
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
    // The current cell: row 0, column 0 for a new table.
    int CurrentRow() const { return currentRow; }
    int CurrentColumn() const { return currentColumn; }
    // Makes a cell current (clamped to the table), brings it into sight and tells assistive
    // technology, when the view has the focus, that it is the focused cell.
    void SetCurrentCell(int row, int column);

    // Lays out the rows that are not laid out yet at once.
    void LayOutAllRows();
    // Whether every row is laid out.
    bool LaidOut() const { return layout.Complete(); }

    // The font of the cells: PublishedStyle's font at its size, in its bold, italic and underline,
    // its advances unhinted as a browser places them.
    static QFont CellFont();

signals:
    // Ctrl+C in the view, or "Copier" in its context menu: publish the table again.
    void CopyRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A click makes the cell under it current.
    void mousePressEvent(QMouseEvent *event) override;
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
    // The row a view's height above (-1) or below (+1) the current cell's.
    int RowAPageAway(int direction);
    void ScrollToCell(int row, int column);
    void NotifyCurrentCell();

    PublishedTableModel model;
    TableLayout layout;
    QTimer slices;
    QFont cellFont;
    double lineHeight = 0;
    // From a line's top to its baseline, in whole pixels as a browser places it.
    double lineAscent = 0;
    bool shown = false;
    QString emptyText;
    int currentRow = 0;
    int currentColumn = 0;
};
