#include "PublishedTableView.h"

#include "Windows1252Text.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The borders a browser draws for a bordered table: the table's raised, each cell's sunken.
const QColor LightEdge(168, 168, 168);
const QColor DarkEdge(84, 84, 84);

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
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    QPalette page = viewport()->palette();
    page.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(page);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

QFont PublishedTableView::CellFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PublishedTableView::ShowTable(PublishedCells cells)
{
    // The font is opened with the first table, not at start: most of a run shows none.
    lineHeight = LineHeight(cellFont);
    const QFontMetricsF metrics(cellFont);
    TableBox box;
    box.lineHeight = lineHeight;
    geometry = LayOutTable(
            cells,
            [&metrics](std::string_view text) {
                return metrics.horizontalAdvance(FromWindows1252(text));
            },
            box);
    model.SetCells(std::move(cells));
    shown = true;
    UpdateScrollBars();
    viewport()->update();
}

void PublishedTableView::SetEmptyText(const QString &text)
{
    emptyText = text;
    if (!shown)
        viewport()->update();
}

QRectF PublishedTableView::CellRect(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(geometry.rowTops.size()) || column < 0 ||
        column >= static_cast<int>(geometry.columnLefts.size()))
        return {};
    return {PageMargin + geometry.columnLefts[column], PageMargin + geometry.rowTops[row],
            geometry.columnWidths[column], geometry.rowHeights[row]};
}

QRectF PublishedTableView::TableRect() const
{
    return {PageMargin, PageMargin, geometry.width, geometry.height};
}

void PublishedTableView::UpdateScrollBars()
{
    const QSize page = viewport()->size();
    const int pageWidth = shown ? static_cast<int>(std::ceil(geometry.width + 2 * PageMargin)) : 0;
    const int pageHeight =
            shown ? static_cast<int>(std::ceil(geometry.height + 2 * PageMargin)) : 0;
    horizontalScrollBar()->setRange(0, std::max(0, pageWidth - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, pageHeight - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

void PublishedTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void PublishedTableView::scrollContentsBy(int, int)
{
    viewport()->update();
}

std::pair<int, int> PublishedTableView::RowsBetween(double top, double bottom) const
{
    const auto &tops = geometry.rowTops;
    // The first row whose bottom is below top, then the first row whose top is at or past bottom.
    int first = static_cast<int>(std::upper_bound(tops.begin(), tops.end(), top) - tops.begin());
    first = std::max(0, first - 1);
    const int last =
            static_cast<int>(std::lower_bound(tops.begin(), tops.end(), bottom) - tops.begin());
    return {first, last};
}

void PublishedTableView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    if (!shown) {
        PaintEmptyText(painter);
        return;
    }
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scroll);
    const QRectF visible = QRectF(event->rect()).translated(scroll);

    const QRectF table = TableRect();
    if (visible.intersects(table))
        PaintBevel(painter, table, TableBox().border, LightEdge, DarkEdge);
    const auto [first, last] =
            RowsBetween(visible.top() - PageMargin, visible.bottom() - PageMargin);
    painter.setFont(cellFont);
    for (int row = first; row < last; ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QRectF rect = CellRect(row, column);
            if (rect.intersects(visible))
                PaintCell(painter, row, column, rect);
        }
    }
}

void PublishedTableView::PaintCell(QPainter &painter, int row, int column, const QRectF &rect) const
{
    const TableBox box;
    painter.fillRect(rect, model.Fill(row, column));
    PaintBevel(painter, rect, box.cellBorder, DarkEdge, LightEdge);

    const QRectF content =
            rect.adjusted(box.CellInset(), box.CellInset(), -box.CellInset(), -box.CellInset());
    const QFontMetricsF metrics(cellFont);
    const auto lines = WrapCell(model.Cells().Text(row, column), content.width(),
                                [&metrics](std::string_view text) {
                                    return metrics.horizontalAdvance(FromWindows1252(text));
                                });
    // A cell's lines are centred on its height, as a browser aligns a cell's content.
    double top = content.top() + (content.height() - lines.size() * lineHeight) / 2;
    const double ascent = std::round(metrics.ascent());
    painter.setPen(model.TextColour());
    painter.setClipRect(rect);
    for (const std::string &line : lines) {
        painter.drawText(QPointF(content.left(), top + ascent), FromWindows1252(line));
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
    if (!shown)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copier"), this, &PublishedTableView::CopyRequested);
    menu.exec(event->globalPos());
}
