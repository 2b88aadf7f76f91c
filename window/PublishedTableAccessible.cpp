/*
 * Presents the published table to assistive technology as a grid of cells that exist only as
 * interfaces, not as widgets. The table interface takes its size and its current cell from the
 * view, and makes a cell interface at the first request for it; later requests get the same one.
 * Cells are numbered row by row: this number is the child index, the key of the cache and what a
 * focus event carries. A newly shown table empties the cache, because the numbers depend on the
 * column count. Spoken names are read from the model at each request.
 */
#include "PublishedTableAccessible.h"

#include "AccessibleFactory.h"
#include "PublishedTableView.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

namespace {

// The base name that the window gives the view, and the weeks it shows.
QString TableName(const PublishedTableView &view)
{
    const int weeks = view.Model().WeekCount();
    // The bare name serves while there is nothing to count; otherwise a view named "Tableau" gives
    // "Tableau, 1 semaine" or "Tableau, 3 semaines".
    if (!view.ShowsTable() || weeks == 0)
        return view.accessibleName();
    return QStringLiteral("%1, %2 %3")
            .arg(view.accessibleName())
            .arg(weeks)
            .arg(weeks == 1 ? QStringLiteral("semaine") : QStringLiteral("semaines"));
}

class TableAccessible;

// A heading as it is read: "Lundi_14_décembre" says "Lundi 14 décembre".
QString SpokenHeading(const QString &heading)
{
    // replace() works in place, hence the copy. Trimming comes last, so that underscores at either
    // end, by then spaces, go too.
    return QString(heading).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

// A cell's lines as they are read: one after the other, each without the spaces around it.
QString SpokenLines(const QStringList &lines)
{
    // Blank lines are dropped before joining, so that no empty item is read between two commas: "
    // Maths ", "" and "Salle 2" give "Maths, Salle 2".
    QStringList spoken;
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            spoken.append(line.trimmed());
    }
    return spoken.join(QStringLiteral(", "));
}

// One cell of the table, made when assistive technology first asks for it.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CellAccessible(PublishedTableView *view, int row, int column)
        : view(view), row(row), column(column)
    {
    }

    bool isValid() const override
    {
        // The view may be gone, and a table shown since may be smaller than the one this cell was
        // made for: both are checked at each call.
        return view && row < view->Model().rowCount() && column < view->Model().columnCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view->window()->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        // Qt keeps one interface per object, so this is the table interface that made the cell.
        return QAccessible::queryAccessibleInterface(view);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return AccessibleCellName(*view, row, column);
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QPoint scroll(view->horizontalScrollBar()->value(),
                            view->verticalScrollBar()->value());
        // CellRect is in page coordinates: a cell whose top is at 300 lies at 180 in the viewport
        // when the view is scrolled down by 120. childAt makes the opposite conversion.
        const QRect onPage = view->CellRect(row, column).toAlignedRect().translated(-scroll);
        return {view->viewport()->mapToGlobal(onPage.topLeft()), onPage.size()};
    }
    // A week's day headings head the columns below them.
    QAccessible::Role role() const override
    {
        // The model gives, for a cell, the row of its week's headings; a cell that finds its own
        // row there is itself a heading.
        return isValid() && Data(PublishedTableModel::HeadingRowRole).toInt() == row
                ? QAccessible::ColumnHeader
                : QAccessible::Cell;
    }
    // Focusable, as a cell of a view with a current cell is; focused while it is current and the
    // view has the focus.
    QAccessible::State state() const override
    {
        QAccessible::State cellState;
        cellState.focusable = true;
        cellState.focused = isValid() && view->hasFocus() && view->CurrentRow() == row &&
                view->CurrentColumn() == column;
        return cellState;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as void *, which no longer knows its type: the cast to the exact base
        // must come first, since this second base does not lie at the start of the object.
        return type == QAccessible::TableCellInterface
                ? static_cast<QAccessibleTableCellInterface *>(this)
                : nullptr;
    }

    bool isSelected() const override { return false; }
    // The day heading of the cell's week in its column; a heading is its own, for the table's
    // column headers are asked of its first row's cells.
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column; }
    int rowIndex() const override { return row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Uses the view unchecked: callers test isValid() first.
    QVariant Data(int role) const { return view->Model().index(row, column).data(role); }

    // Becomes null when the view is destroyed, which isValid() relies on.
    QPointer<PublishedTableView> view;
    int row;
    int column;
};

// The view as a table of cells.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TableAccessible(PublishedTableView *view)
        : QAccessibleWidget(view, QAccessible::Table),
          shown(QObject::connect(view, &PublishedTableView::TableShown, view,
                                 [this] { TableShown(); })),
          focused(QObject::connect(view, &PublishedTableView::CellFocused, view,
                                   [this](int row, int column) { CellFocused(row, column); }))
    {
    }
    // The lambdas hold this, and the view that sends the signals may live on: they are
    // disconnected before the members go. The cells are registered with Qt under their ids and
    // would stay there if they were not deleted here.
    ~TableAccessible() override
    {
        QObject::disconnect(shown);
        QObject::disconnect(focused);
        ForgetCells();
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The base class does not know of the table interface, so it is answered here; other
        // requests keep the widget's own answer.
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? TableName(*View()) : QAccessibleWidget::text(t);
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface *child(int index) const override
    {
        // Zero columns are ruled out before the division. With 5 columns, index 7 is row 1, column
        // 2; an index past the end gives a row that cellAt refuses.
        const int columns = columnCount();
        return index < 0 || columns == 0 ? nullptr : cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only this table's cells are its children.
        auto *mutableChild = const_cast<QAccessibleInterface *>(child);
        // The cast above is needed because tableCellInterface() is not const; nothing is changed
        // through it.
        const auto *cell = mutableChild ? mutableChild->tableCellInterface() : nullptr;
        if (!cell || !mutableChild->parent() || mutableChild->parent()->object() != object())
            return -1;
        // The inverse of child(): with 5 columns, row 1, column 2 gives 7.
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override
    {
        const PublishedTableView *view = View();
        // cellAt answers nullptr for a current position outside the table, so no check is needed
        // here.
        return view->hasFocus() ? cellAt(view->CurrentRow(), view->CurrentColumn()) : nullptr;
    }

    QAccessibleInterface *cellAt(int row, int column) const override;
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override
    {
        // While no table is shown both counts are 0, whatever the model holds: there are then no
        // children, and cellAt refuses every position.
        return View()->ShowsTable() ? View()->Model().columnCount() : 0;
    }
    int rowCount() const override { return View()->ShowsTable() ? View()->Model().rowCount() : 0; }
    // Nothing is ever selected.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The kind of change is not looked at: any of them may shift the numbering, so all cells go
    // and are made again on request.
    void modelChange(QAccessibleTableModelChangeEvent *) override { ForgetCells(); }

private:
    PublishedTableView *View() const { return static_cast<PublishedTableView *>(widget()); }
    void ForgetCells()
    {
        // Deleting by id frees the interface and its registration together. The hash is emptied
        // afterwards, or cellAt would look up ids that no longer exist.
        for (const QAccessible::Id id : std::as_const(cells))
            QAccessible::deleteAccessibleInterface(id);
        cells.clear();
    }

    // What the view's signals tell: a new table, whose cells and name have changed; a cell that
    // has the focus.
    void TableShown();
    void CellFocused(int row, int column);

    // The cells made so far, by their index as children.
    mutable QHash<int, QAccessible::Id> cells;
    // The view's signals, followed as long as this interface lives: Qt may delete it before the
    // view.
    QMetaObject::Connection shown;
    QMetaObject::Connection focused;
};

void TableAccessible::TableShown()
{
    QAccessibleTableModelChangeEvent reset(View(), QAccessibleTableModelChangeEvent::ModelReset);
    if (!QAccessible::isActive()) {
        // No bridge to tell, but cells asked for in the program itself are forgotten all the same.
        modelChange(&reset);
        return;
    }
    // Qt calls modelChange on this interface while handling this event, so the old cells are
    // forgotten here as well, and before the new name is announced.
    QAccessible::updateAccessibility(&reset);
    QAccessibleEvent renamed(View(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void TableAccessible::CellFocused(int row, int column)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent cellFocused(View(), QAccessible::Focus);
    // The event names the view and a child number, which must follow the numbering of child(): the
    // receiver gets the cell through it.
    cellFocused.setChild(row * columnCount() + column);
    QAccessible::updateAccessibility(&cellFocused);
}

QAccessibleInterface *TableAccessible::cellAt(int row, int column) const
{
    // This check guards the cache too: with 5 columns, row 0, column 6 would otherwise get the
    // number of row 1, column 1.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int index = row * columnCount() + column;
    const auto known = cells.constFind(index);
    if (known != cells.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *cell = new CellAccessible(View(), row, column);
    // Registration gives the cell its id and leaves it in Qt's keeping; only the id is stored, and
    // ForgetCells deletes the cell by it.
    cells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface *TableAccessible::childAt(int x, int y) const
{
    const PublishedTableView &view = *View();
    const QPoint scroll(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    const QPointF onPage = QPointF(view.viewport()->mapFromGlobal(QPoint(x, y)) + scroll);
    for (int column = 0; column < columnCount(); ++column) {
        // The first row's cell stands for the whole column's width. The right edge is excluded, so
        // that a point on a shared border belongs to the column on its right.
        const QRectF top = view.CellRect(0, column);
        if (onPage.x() < top.left() || onPage.x() >= top.right())
            continue;
        // Rows are in order: the last whose top is not below the point.
        int low = 0, high = rowCount();
        // Finds the first row whose top is below the point; the row wanted is the one before it.
        // With tops at 0, 20 and 40 and the point at 25, low goes from 0 to 2, high comes down to
        // 2, and the decrement below gives row 1.
        while (low < high) {
            const int middle = (low + high) / 2;
            if (view.CellRect(middle, column).top() <= onPage.y())
                low = middle + 1;
            else
                high = middle;
        }
        --low;
        // low is -1 when the point is above the first row. The rectangle is still tested, since
        // the point may be under the last row or in a gap.
        if (low >= 0 && view.CellRect(low, column).contains(onPage))
            return cellAt(low, column);
    }
    return nullptr;
}

QList<QAccessibleInterface *> CellAccessible::columnHeaderCells() const
{
    // An invalid cell gets -1, the same as a cell without a heading, so one test below covers
    // both.
    const int heading = isValid() ? Data(PublishedTableModel::HeadingRowRole).toInt() : -1;
    QAccessibleInterface *tableInterface = table();
    if (heading < 0 || heading == row || !tableInterface || !tableInterface->tableInterface())
        return {};
    // Goes through the table's cellAt, so that the heading is the cached cell and not a second
    // interface for the same place.
    return {tableInterface->tableInterface()->cellAt(heading, column)};
}

QAccessibleInterface *MakeTableAccessible(PublishedTableView *view)
{
    return new TableAccessible(view);
}

} // namespace

QString AccessibleCellName(const PublishedTableView &view, int row, int column)
{
    const PublishedTableModel &model = view.Model();
    const QModelIndex cell = model.index(row, column);
    // A position outside the model gives an invalid index, and so an empty name.
    if (!cell.isValid())
        return {};
    const QString lines = SpokenLines(cell.data(PublishedTableModel::LinesRole).toStringList());
    const int heading = cell.data(PublishedTableModel::HeadingRowRole).toInt();
    // A heading is read alone: with the day put before it, it would be said twice.
    if (heading == row)
        return SpokenHeading(lines);
    // A negative heading row means that the cell has no day above it to be named.
    if (heading < 0)
        return lines;
    // The day comes first, so that a cell makes sense by itself: "Lundi 14 décembre : Maths, Salle
    // 2". An empty cell ends in "vide", which tells it from a heading.
    const QString day = SpokenHeading(model.index(heading, column).data().toString());
    return day + QStringLiteral(" : ") + (lines.isEmpty() ? QStringLiteral("vide") : lines);
}

void InstallPublishedTableAccessible()
{
    InstallAccessibleFactory<PublishedTableView, MakeTableAccessible>();
}
