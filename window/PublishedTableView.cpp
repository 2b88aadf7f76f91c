#include "PublishedTableView.h"

#include "AboutAction.h"
#include "PublishedTableAccessible.h"
#include "Windows1252Text.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Rows laid out in one slice between two turns of the event loop: a few milliseconds.
constexpr int SliceRows = 300;

QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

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
    page.setColor(QPalette::Base, ToQColor(PublishedStyle.page));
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
    slices.stop();
    LayOutRowsInSight();
    UpdateScrollBars();
    viewport()->update();
    NotifyTableShown(this);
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
    const double margin = PublishedStyle.pageMargin;
    return {margin + layout.ColumnLeft(column), margin + layout.RowTop(row),
            layout.ColumnWidth(column), layout.RowHeight(row)};
}

QRectF PublishedTableView::TableRect() const
{
    const double margin = PublishedStyle.pageMargin;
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
           layout.RowTop(layout.RowsLaidOut()) + PublishedStyle.pageMargin < bottom)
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
    const double margin = PublishedStyle.pageMargin;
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

    const QRectF table = TableRect();
    if (visible.intersects(table))
        PaintBevel(painter, table, PublishedStyle.border, ToQColor(PublishedStyle.lightEdge),
                   ToQColor(PublishedStyle.darkEdge));
    const double margin = PublishedStyle.pageMargin;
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
    PaintBevel(painter, rect, PublishedStyle.cellBorder, ToQColor(PublishedStyle.darkEdge),
               ToQColor(PublishedStyle.lightEdge));

    const double inset = PublishedStyle.CellInset();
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

// A frame of the palette's highlight just inside the viewport's edge while the view has the focus,
// whatever moved the focus there (the styles draw theirs only after a key did, and some fill it).
void PublishedTableView::PaintFocus(QPainter &painter) const
{
    if (!hasFocus())
        return;
    constexpr int FocusWidth = 2;
    QPen pen(palette().color(QPalette::Highlight), FocusWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(viewport()->rect())
                             .adjusted(FocusWidth / 2.0, FocusWidth / 2.0, -FocusWidth / 2.0,
                                       -FocusWidth / 2.0));
}

void PublishedTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        if (shown)
            emit CopyRequested();
        return;
    }
    QScrollBar *vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        vertical->setValue(vertical->minimum());
        return;
    case Qt::Key_End:
        // The table's true end: every row laid out first.
        LayOutAllRows();
        vertical->setValue(vertical->maximum());
        return;
    case Qt::Key_PageUp:
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PublishedTableView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copy =
            menu.addAction(QStringLiteral("Copier"), this, &PublishedTableView::CopyRequested);
    copy->setEnabled(shown);
    menu.addActions(actions());
    menu.exec(event->globalPos());
}
