#include "PublishedTableView.h"

#include "AboutAction.h"
#include "PublishedTableAccessible.h"
#include "RgbColour.h"
#include "Windows1252Text.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Rows laid out in one slice between two turns of the event loop: a few milliseconds.
constexpr int SliceRows = 300;

// A frame of width inside rect, light on the top and left sides and dark on the others, or the
// other way round.
void PaintBevel(QPainter &painter, const QRectF &rect, double width, const QColor &topLeft,
                const QColor &bottomRight)
{
    const QRectF inner = rect.adjusted(width, width, -width, -width);
    const QPointF a = rect.topLeft(), b = rect.topRight(), c = rect.bottomRight(),
                  d = rect.bottomLeft();
    const QPointF ia = inner.topLeft(), ib = inner.topRight(), ic = inner.bottomRight(),
                  id = inner.bottomLeft();
    painter.setPen(Qt::NoPen);
    painter.setBrush(topLeft);
    painter.drawPolygon(QPolygonF({a, b, ib, ia}));
    painter.drawPolygon(QPolygonF({a, ia, id, d}));
    painter.setBrush(bottomRight);
    painter.drawPolygon(QPolygonF({b, c, ic, ib}));
    painter.drawPolygon(QPolygonF({d, id, ic, c}));
}

// A browser's normal line height: ascent, descent and line gap each rounded to whole pixels.
double LineHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return std::round(metrics.ascent()) + std::round(metrics.descent()) +
            std::round(metrics.leading());
}

} // namespace

PublishedTableView::PublishedTableView(QWidget *parent)
    : QAbstractScrollArea(parent), cellFont(CellFont())
{
    InstallPublishedTableAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    QPalette page = viewport()->palette();
    page.setColor(QPalette::Base, ToQColor(layout.Style().page));
    viewport()->setPalette(page);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // "À propos" beside "Copier" in the view's own menu.
    AddAboutAction(*this);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    slices.setInterval(0);
    connect(&slices, &QTimer::timeout, this, &PublishedTableView::LayOutSlice);
}

QFont PublishedTableView::CellFont()
{
    QFont font(QString::fromLatin1(PublishedStyle.fontFamily.data(),
                                   static_cast<qsizetype>(PublishedStyle.fontFamily.size())));
    font.setPixelSize(PublishedStyle.fontPixelSize);
    font.setBold(PublishedStyle.bold);
    font.setItalic(PublishedStyle.italic);
    font.setUnderline(PublishedStyle.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PublishedTableView::ShowTable(PublishedCells cells)
{
    // The font is opened with the first table, not at start: most of a run shows none.
    lineHeight = LineHeight(cellFont);
    const QFontMetricsF metrics(cellFont);
    lineAscent = std::round(metrics.ascent());
    layout = {};
    model.SetCells(std::move(cells));
    layout = TableLayout(model.Cells(),
                         {[metrics](std::string_view text) {
                              return metrics.horizontalAdvance(FromWindows1252(text));
                          },
                          lineHeight});
    shown = true;
    currentRow = 0;
    currentColumn = 0;
    slices.stop();
    LayOutRowsInSight();
    UpdateScrollBars();
    viewport()->update();
    NotifyTableShown(this);
    NotifyCurrentCell();
}

void PublishedTableView::SetCurrentCell(int row, int column)
{
    if (!shown || layout.RowCount() == 0 || layout.ColumnCount() == 0)
        return;
    currentRow = std::clamp(row, 0, layout.RowCount() - 1);
    currentColumn = std::clamp(column, 0, layout.ColumnCount() - 1);
    ScrollToCell(currentRow, currentColumn);
    viewport()->update();
    NotifyCurrentCell();
}

// The rows down to the cell are laid out first, so that its place is its final one.
void PublishedTableView::ScrollToCell(int row, int column)
{
    if (layout.RowsLaidOut() <= row)
        layout.LayOutRows(row + 1);
    UpdateScrollBars();
    const QRectF cell = CellRect(row, column);
    const QSize page = viewport()->size();
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    // The whole cell if it fits, else its top-left corner.
    if (cell.bottom() > vertical->value() + page.height())
        vertical->setValue(static_cast<int>(std::ceil(cell.bottom())) - page.height());
    if (cell.top() < vertical->value())
        vertical->setValue(static_cast<int>(std::floor(cell.top())));
    if (cell.right() > horizontal->value() + page.width())
        horizontal->setValue(static_cast<int>(std::ceil(cell.right())) - page.width());
    if (cell.left() < horizontal->value())
        horizontal->setValue(static_cast<int>(std::floor(cell.left())));
    // The first and last rows bring the page's edge with them: the table's border, the margin.
    if (row == 0)
        vertical->setValue(vertical->minimum());
    else if (row == layout.RowCount() - 1 && layout.Complete() && cell.height() <= page.height())
        vertical->setValue(vertical->maximum());
}

int PublishedTableView::RowAPageAway(int direction)
{
    const double margin = layout.Style().pageMargin;
    const QRectF cell = CellRect(currentRow, currentColumn);
    const double y = (direction > 0 ? cell.top() : cell.bottom()) +
            direction * std::max(1, viewport()->height());
    if (direction > 0) {
        // Laid out down to the row that y reaches, each row pushing the next down.
        while (!layout.Complete() && layout.RowTop(layout.RowsLaidOut()) + margin <= y)
            layout.LayOutRows(layout.RowsLaidOut() + SliceRows);
    }
    const int row = layout.RowAt(y - margin);
    // At least one row at a time, even where a row is higher than the view.
    return direction > 0 ? std::max(row, currentRow + 1) : std::min(row, currentRow - 1);
}

void PublishedTableView::NotifyCurrentCell()
{
    if (shown && hasFocus())
        NotifyFocusedCell(this, currentRow, currentColumn);
}

void PublishedTableView::SetEmptyText(const QString &text)
{
    emptyText = text;
    if (!shown)
        viewport()->update();
}

QRectF PublishedTableView::CellRect(int row, int column) const
{
    if (row < 0 || row >= layout.RowCount() || column < 0 || column >= layout.ColumnCount())
        return {};
    const double margin = layout.Style().pageMargin;
    return {margin + layout.ColumnLeft(column), margin + layout.RowTop(row),
            layout.ColumnWidth(column), layout.RowHeight(row)};
}

QRectF PublishedTableView::TableRect() const
{
    const double margin = layout.Style().pageMargin;
    return {margin, margin, layout.Width(), layout.Height()};
}

void PublishedTableView::LayOutAllRows()
{
    layout.LayOutRows(layout.RowCount());
    slices.stop();
    UpdateScrollBars();
    viewport()->update();
}

void PublishedTableView::LayOutRowsInSight()
{
    if (!shown)
        return;
    const double bottom = verticalScrollBar()->value() + viewport()->height();
    // Each row laid out may push the others down: until the rows in sight are all laid out.
    while (!layout.Complete() &&
           layout.RowTop(layout.RowsLaidOut()) + layout.Style().pageMargin < bottom)
        layout.LayOutRows(layout.RowAt(bottom) + 1);
}

void PublishedTableView::LayOutSlice()
{
    layout.LayOutRows(layout.RowsLaidOut() + SliceRows);
    if (layout.Complete())
        slices.stop();
    UpdateScrollBars();
    viewport()->update();
}

void PublishedTableView::UpdateScrollBars()
{
    const QSize page = viewport()->size();
    const double margin = layout.Style().pageMargin;
    const int pageWidth = shown ? static_cast<int>(std::ceil(layout.Width() + 2 * margin)) : 0;
    const int pageHeight = shown ? static_cast<int>(std::ceil(layout.Height() + 2 * margin)) : 0;
    horizontalScrollBar()->setRange(0, std::max(0, pageWidth - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, pageHeight - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

void PublishedTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    LayOutRowsInSight();
    UpdateScrollBars();
}

void PublishedTableView::scrollContentsBy(int, int)
{
    LayOutRowsInSight();
    viewport()->update();
}

void PublishedTableView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Qt tells assistive technology that the view has the focus once this returns: the current
    // cell comes after it, so that a screen reader says the table, then the cell.
    QTimer::singleShot(0, this, &PublishedTableView::NotifyCurrentCell);
}

void PublishedTableView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void PublishedTableView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    if (!shown) {
        PaintEmptyText(painter);
        PaintFocus(painter);
        return;
    }
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.save();
    painter.translate(-scroll);
    const QRectF visible = QRectF(event->rect()).translated(scroll);

    const TableStyle &style = layout.Style();
    const QRectF table = TableRect();
    if (visible.intersects(table))
        PaintBevel(painter, table, style.border, ToQColor(style.lightEdge),
                   ToQColor(style.darkEdge));
    const double margin = style.pageMargin;
    const int first = layout.RowAt(visible.top() - margin);
    const int last = std::min(layout.RowsLaidOut(), layout.RowAt(visible.bottom() - margin) + 1);
    painter.setFont(cellFont);
    for (int row = first; row < last; ++row) {
        for (int column = 0; column < layout.ColumnCount(); ++column) {
            const QRectF rect = CellRect(row, column);
            if (rect.intersects(visible))
                PaintCell(painter, row, column, rect);
        }
    }
    painter.restore();
    PaintFocus(painter);
    // The rows out of sight are laid out once the table is on the screen, not before.
    if (!layout.Complete() && !slices.isActive())
        slices.start();
}

void PublishedTableView::PaintCell(QPainter &painter, int row, int column, const QRectF &rect) const
{
    const QModelIndex cell = model.index(row, column);
    painter.fillRect(rect, cell.data(Qt::BackgroundRole).value<QColor>());
    const TableStyle &style = layout.Style();
    PaintBevel(painter, rect, style.cellBorder, ToQColor(style.darkEdge),
               ToQColor(style.lightEdge));

    const double inset = style.CellInset();
    const QRectF content = rect.adjusted(inset, inset, -inset, -inset);
    const std::vector<std::string> &lines = layout.Lines(row, column);
    // A cell's lines are centred on its height, as a browser aligns a cell's content.
    double top = content.top() + (content.height() - lines.size() * lineHeight) / 2;
    painter.setPen(cell.data(Qt::ForegroundRole).value<QColor>());
    painter.setClipRect(rect);
    for (const std::string &line : lines) {
        painter.drawText(QPointF(content.left(), top + lineAscent), FromWindows1252(line));
        top += lineHeight;
    }
    painter.setClipping(false);
}

void PublishedTableView::PaintEmptyText(QPainter &painter) const
{
    if (emptyText.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(16, 16, -16, -16),
                     Qt::AlignCenter | Qt::TextWordWrap, emptyText);
}

// A frame of the palette's highlight while the view has the focus, whatever moved the focus there
// (the styles draw theirs only after a key did, and some fill it): just inside the current cell's
// border box when a table is shown, else just inside the viewport's edge.
void PublishedTableView::PaintFocus(QPainter &painter) const
{
    if (!hasFocus())
        return;
    constexpr int FocusWidth = 2;
    QPen pen(palette().color(QPalette::Highlight), FocusWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QRectF frame = QRectF(viewport()->rect());
    if (shown) {
        const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        frame = CellRect(currentRow, currentColumn).translated(-scroll);
    }
    painter.drawRect(frame.adjusted(FocusWidth / 2.0, FocusWidth / 2.0, -FocusWidth / 2.0,
                                    -FocusWidth / 2.0));
}

void PublishedTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        if (shown)
            emit CopyRequested();
        return;
    }
    if (!shown) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int lastColumn = layout.ColumnCount() - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        SetCurrentCell(currentRow, currentColumn - 1);
        return;
    case Qt::Key_Right:
        SetCurrentCell(currentRow, currentColumn + 1);
        return;
    case Qt::Key_Up:
        SetCurrentCell(currentRow - 1, currentColumn);
        return;
    case Qt::Key_Down:
        SetCurrentCell(currentRow + 1, currentColumn);
        return;
    case Qt::Key_Home:
        SetCurrentCell(control ? 0 : currentRow, 0);
        return;
    case Qt::Key_End:
        if (!control) {
            SetCurrentCell(currentRow, lastColumn);
            return;
        }
        // The table's true end: every row laid out first.
        LayOutAllRows();
        SetCurrentCell(layout.RowCount() - 1, lastColumn);
        return;
    case Qt::Key_PageUp:
        SetCurrentCell(RowAPageAway(-1), currentColumn);
        return;
    case Qt::Key_PageDown:
        SetCurrentCell(RowAPageAway(+1), currentColumn);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PublishedTableView::mousePressEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mousePressEvent(event);
    if (!shown)
        return;
    const QPointF onPage = event->position() +
            QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const double margin = layout.Style().pageMargin;
    const int row = layout.RowAt(onPage.y() - margin);
    for (int column = 0; column < layout.ColumnCount() && row < layout.RowsLaidOut(); ++column) {
        if (CellRect(row, column).contains(onPage)) {
            SetCurrentCell(row, column);
            return;
        }
    }
}

void PublishedTableView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copy =
            menu.addAction(QStringLiteral("Copier"), this, &PublishedTableView::CopyRequested);
    copy->setEnabled(shown);
    menu.addActions(actions());
    // From the keyboard, at the current cell.
    QPoint where = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (shown) {
            const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
            where = viewport()->mapToGlobal(CellRect(currentRow, currentColumn).center().toPoint() -
                                            scroll);
        }
        // Its first entry at once, as a menu bar's menu opens: a screen reader says it.
        QTimer::singleShot(0, &menu, [&menu] { menu.setActiveAction(menu.actions().value(0)); });
    }
    menu.exec(where);
}
