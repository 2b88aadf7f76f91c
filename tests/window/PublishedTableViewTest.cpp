// The view of the published table against the document published with it: every cell's lines
// and fill as the document's own cells say (the document read here with a parser of its own),
// the table reached to its last row with the keys and the wheel, Ctrl+C and "Copier" asking for
// the table again, and the hint while no table is shown.

#include "PublishedTableView.h"
#include "GeneratedList.h"
#include "ImportAbsences.h"
#include "PublishedTableAccessible.h"
#include "TestFiles.h"
#include "Windows1252.h"
#include "Windows1252Text.h"
#include "WriteHtmlTable.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <memory>

namespace {

// One cell as the document gives it.
struct DocumentCell
{
    QStringList lines;
    QColor fill;
    QColor text;
};
using DocumentRows = QList<QList<DocumentCell>>;

QString ReadEntities(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&nbsp;"), QString(QChar(0xA0)));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The document's cells, row by row: a cell's lines are its content split at <BR>, entities
// read; a cell of white space alone shows nothing and has none. The fill is its BGCOLOR, or
// the page's white without one.
DocumentRows ReadDocument(const QString &document)
{
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(
            QStringLiteral("<td(?: BGCOLOR=\"(#[0-9A-F]{6})\")?[^>]*><font color=\"(#[0-9A-F]{6})\""
                           "[^>]*>(.*?)</font></td>"),
            QRegularExpression::DotMatchesEverythingOption);
    DocumentRows rows;
    for (const QRegularExpressionMatch &r : row.globalMatch(document)) {
        QList<DocumentCell> cells;
        for (const QRegularExpressionMatch &c : cell.globalMatch(r.captured(1))) {
            DocumentCell read;
            read.fill = c.captured(1).isEmpty() ? QColor(Qt::white) : QColor(c.captured(1));
            read.text = QColor(c.captured(2));
            if (!c.captured(3).trimmed().isEmpty()) {
                for (const QString &line : c.captured(3).split(QStringLiteral("<BR>")))
                    read.lines.append(ReadEntities(line));
            }
            cells.append(read);
        }
        rows.append(cells);
    }
    return rows;
}

QColor DataColour(const QModelIndex &cell, int role)
{
    return cell.data(role).value<QColor>();
}

// The view's cells, as its model's data() gives them to be drawn.
DocumentRows ReadView(const PublishedTableView &view)
{
    const PublishedTableModel &model = view.Model();
    DocumentRows rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QList<DocumentCell> cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex cell = model.index(r, c);
            cells.append({cell.data(PublishedTableModel::LinesRole).toStringList(),
                          DataColour(cell, Qt::BackgroundRole),
                          DataColour(cell, Qt::ForegroundRole)});
        }
        rows.append(cells);
    }
    return rows;
}

void CompareWithDocument(const PublishedTableView &view, const QString &document)
{
    const DocumentRows expected = ReadDocument(document);
    const DocumentRows shown = ReadView(view);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(shown.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        QCOMPARE(shown[r].size(), expected[r].size());
        for (int c = 0; c < expected[r].size(); ++c) {
            const QByteArray where = QByteArrayLiteral("row ") + QByteArray::number(r) +
                    QByteArrayLiteral(", column ") + QByteArray::number(c);
            QVERIFY2(shown[r][c].lines == expected[r][c].lines,
                     where + ": " + shown[r][c].lines.join(u'|').toUtf8() + " <> " +
                             expected[r][c].lines.join(u'|').toUtf8());
            QVERIFY2(shown[r][c].fill == expected[r][c].fill,
                     where + ": " + shown[r][c].fill.name().toUtf8());
            QCOMPARE(shown[r][c].text, expected[r][c].text);
        }
    }
}

std::string SampleList()
{
    return Utf8ToWindows1252(ReadSourceFile("samples/absences-deux-semaines.txt"));
}

// The published cells of a list, with the heading rows that its week layout gave.
std::shared_ptr<const PublishedCells> CellsOf(const ImportResult &import,
                                              const HtmlColours &colours)
{
    return std::make_shared<const PublishedCells>(import.weekTable, import.headingRows, colours);
}

std::shared_ptr<const PublishedCells> CellsOf(const std::string &list, ImportOptions options,
                                              const HtmlColours &colours)
{
    return CellsOf(ImportAbsences(list, options), colours);
}

// A week of n absences a day, each hour of the day taken by one, so that the last row is the
// week's empty row under a full column.
std::string WeekList(int perDay)
{
    std::string list = "Professeurs\tClasse\tSalle\tDate\t\r\n";
    for (int day = 0; day < 5; ++day) {
        for (int k = 0; k < perDay; ++k) {
            const int hour = 8 + k % 10;
            list += "M. PROF" + std::to_string(k) + "\t" + std::to_string(3 + k % 4) + "A\t" +
                    std::to_string(100 + k) + "\t" + (day + 7 < 10 ? "0" : "") +
                    std::to_string(day + 7) + "/12/26 de " + (hour < 10 ? "0" : "") +
                    std::to_string(hour) + "h00 \xE0 " + (hour + 1 < 10 ? "0" : "") +
                    std::to_string(hour + 1) + "h00\t\r\n";
        }
    }
    return list;
}

// weeks weeks from Monday 9 November 2026, perDay absences a day, each in a room whose name wraps
// in its column: every row taller than the cells' 60 pixels.
std::string LongRoomWeeks(int weeks, int perDay)
{
    std::string list = "Professeurs\tClasse\tSalle\tDate\t\r\n";
    const QDate firstMonday(2026, 11, 9);
    for (int week = 0; week < weeks; ++week) {
        for (int day = 0; day < 5; ++day) {
            const std::string date =
                    firstMonday.addDays(7 * week + day).toString(u"dd/MM/yy").toStdString();
            for (int k = 0; k < perDay; ++k) {
                const int hour = 8 + k % 10;
                list += "M. PROF" + std::to_string(k) + "\t4A\tSalle polyvalente du b\xE2timent " +
                        std::to_string(k) + "\t" + date + " de " + (hour < 10 ? "0" : "") +
                        std::to_string(hour) + "h00 \xE0 " + (hour + 1 < 10 ? "0" : "") +
                        std::to_string(hour + 1) + "h00\t\r\n";
            }
        }
    }
    return list;
}

// Whether the viewport shows the focus frame (the palette's highlight) just inside a cell's
// border box, on each of its four sides.
bool FramedOnScreen(const PublishedTableView &view, int row, int column)
{
    const QImage shot = view.viewport()->grab().toImage();
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const QRect cell = view.CellRect(row, column)
                               .translated(-view.horizontalScrollBar()->value(),
                                           -view.verticalScrollBar()->value())
                               .toAlignedRect();
    const QPoint sides[] = {{cell.left() + 1, cell.center().y()},
                            {cell.right() - 1, cell.center().y()},
                            {cell.center().x(), cell.top() + 1},
                            {cell.center().x(), cell.bottom() - 1}};
    for (const QPoint &side : sides) {
        if (!shot.rect().contains(side) || shot.pixelColor(side) != highlight)
            return false;
    }
    return true;
}

} // namespace

class PublishedTableViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellsAreTheDocumentsCells_data();
    void cellsAreTheDocumentsCells();
    void newColourReplacesTheOldInEveryFilledCell();
    void lastRowIsReached_data();
    void lastRowIsReached();
    void copyAsksForTheTableAgain();
    void hintShowsUntilTheTableDoes();
    void modelKeepsQtsRules();
    void cellsArePaintedFromTheirData();
    void focusIsDrawn();
    void emptyTextReadsOnThePageWhateverTheTheme();
    void currentCellMovesWithTheKeys_data();
    void currentCellMovesWithTheKeys();
    void pageKeysMoveAViewAtATime();
    void assistiveTechnologyReadsATable_data();
    void assistiveTechnologyReadsATable();
    void rowCutByTheBottomEdgeIsPainted();
    void oneEndReachesTheEndOfALongTallTable();
    void oneWeekIsNamedInTheSingular();
    void interfaceFollowsTheViewsTables();
};

// As the window does, before any view's interface is asked for.
void PublishedTableViewTest::initTestCase()
{
    InstallPublishedTableAccessible();
}

void PublishedTableViewTest::cellsAreTheDocumentsCells_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("keepSaturday");
    QTest::addColumn<bool>("keepGroups");
    QTest::addColumn<QString>("golden"); // the committed document, or none: written here
    QTest::addColumn<QColor>("cellColour");

    QTest::newRow("sample, its committed document")
            << QByteArray::fromStdString(SampleList()) << false << true
            << QStringLiteral("tests/data/absences-deux-semaines.cp1252.html")
            << QColor(Qt::yellow);
    QTest::newRow("sample with Saturday, without groups, its committed document")
            << QByteArray::fromStdString(SampleList()) << true << false
            << QStringLiteral("tests/data/absences-deux-semaines-samedi-sans-groupes.cp1252.html")
            << QColor(0x99, 0xCC, 0xFF);
    QTest::newRow("400 absences") << QByteArray::fromStdString(GeneratedList(400)) << false << true
                                  << QString() << QColor(Qt::yellow);
}

void PublishedTableViewTest::cellsAreTheDocumentsCells()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, keepSaturday);
    QFETCH(bool, keepGroups);
    QFETCH(QString, golden);
    QFETCH(QColor, cellColour);
    const ImportResult import = ImportAbsences(list.toStdString(), {keepSaturday, keepGroups});
    const StringTable &weekTable = import.weekTable;
    const HtmlColours colours{{static_cast<unsigned char>(cellColour.red()),
                               static_cast<unsigned char>(cellColour.green()),
                               static_cast<unsigned char>(cellColour.blue())},
                              Black};
    const std::string document = golden.isEmpty() ? WriteHtmlTable(weekTable, colours)
                                                  : ReadSourceFile(golden.toStdString());
    QVERIFY(!document.empty());

    PublishedTableView view;
    view.resize(900, 600);
    view.ShowTable(CellsOf(import, colours));
    CompareWithDocument(view, FromWindows1252(document));
}

void PublishedTableViewTest::newColourReplacesTheOldInEveryFilledCell()
{
    const ImportResult import = ImportAbsences(SampleList(), {false, true});
    const StringTable &weekTable = import.weekTable;
    PublishedTableView view;
    view.ShowTable(CellsOf(import, {Yellow, Black}));
    const HtmlColours blue{{0, 128, 255}, {16, 32, 48}};
    view.ShowTable(CellsOf(import, blue));
    CompareWithDocument(view, FromWindows1252(WriteHtmlTable(weekTable, blue)));
}

void PublishedTableViewTest::lastRowIsReached_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+End") << QStringLiteral("End");
    QTest::newRow("Page Down, again and again") << QStringLiteral("PageDown");
    QTest::newRow("the wheel") << QStringLiteral("wheel");
    QTest::newRow("the scroll bar dragged to its end") << QStringLiteral("bar");
}

void PublishedTableViewTest::lastRowIsReached()
{
    QFETCH(QString, how);
    const ImportResult import = ImportAbsences(WeekList(12), {false, true});
    PublishedTableView view;
    view.resize(900, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.ShowTable(CellsOf(import, {Yellow, Black}));
    QScrollBar *bar = view.verticalScrollBar();
    const int lastRow = view.Model().rowCount() - 1;
    QVERIFY(lastRow >= 12);
    // The click that gives the view the focus.
    QTest::mouseClick(view.viewport(), Qt::LeftButton);
    for (int step = 0; step < 200; ++step) {
        if (how == QLatin1String("End"))
            QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        else if (how == QLatin1String("PageDown"))
            QTest::keyClick(&view, Qt::Key_PageDown);
        else if (how == QLatin1String("bar"))
            bar->setSliderPosition(bar->maximum());
        else {
            const QPoint middle = view.viewport()->rect().center();
            QWheelEvent wheel(middle, view.viewport()->mapToGlobal(middle), {}, {0, -120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view.viewport(), &wheel);
        }
    }
    // The last row lies wholly inside the viewport, and so does the table's bottom border.
    const QRectF last = view.CellRect(lastRow, 0).translated(0, -bar->value());
    const QRectF table = view.TableRect().translated(0, -bar->value());
    QVERIFY2(last.top() >= 0 && last.bottom() <= view.viewport()->height(),
             qPrintable(QStringLiteral("last row at %1..%2 in a view %3 high")
                                .arg(last.top())
                                .arg(last.bottom())
                                .arg(view.viewport()->height())));
    QVERIFY(table.bottom() <= view.viewport()->height());
    // And it is painted there: its fill shows below the last-but-one row.
    const QImage shot = view.viewport()->grab().toImage();
    const QPoint inside = last.center().toPoint() + QPoint(0, static_cast<int>(last.height() / 3));
    QCOMPARE(shot.pixelColor(inside),
             DataColour(view.Model().index(lastRow, 0), Qt::BackgroundRole));
}

void PublishedTableViewTest::copyAsksForTheTableAgain()
{
    PublishedTableView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy copy(&view, &PublishedTableView::CopyRequested);
    // Nothing to copy before a table is shown.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copy.count(), 0);

    view.ShowTable(CellsOf(SampleList(), {false, true}, {Yellow, Black}));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copy.count(), 1);

    // "Copier" in the context menu, "À propos" after it.
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().back()->text(),
                 QStringLiteral("À propos de Tableau des absences"));
        QCOMPARE(menu->actions().front()->text(), QStringLiteral("Copier"));
        menu->actions().front()->trigger();
        menu->close();
    });
    const QPoint middle = view.viewport()->rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, middle,
                                view.viewport()->mapToGlobal(middle));
    QApplication::sendEvent(view.viewport(), &menuEvent);
    QCOMPARE(copy.count(), 2);
}

void PublishedTableViewTest::hintShowsUntilTheTableDoes()
{
    PublishedTableView view;
    view.resize(600, 300);
    const QString hint = QString::fromUtf16(
            u"cliquer sur le bouton \u00AB Coller dans le presse papiers \u00BB");
    view.SetEmptyText(hint);
    const QImage blank = [] {
        PublishedTableView empty;
        empty.resize(600, 300);
        return empty.viewport()->grab().toImage();
    }();
    QVERIFY(view.viewport()->grab().toImage() != blank);

    view.ShowTable(CellsOf(SampleList(), {false, true}, {Yellow, Black}));
    // The table at its place, no hint over it: the page's white beside the table. Colours only:
    // a platform's grab may carry an alpha channel that is not opaque (Windows under Wine).
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() / 2), QColor(Qt::white));
    // Below the heading's one line of text.
    const QRectF heading = view.CellRect(0, 0);
    QCOMPARE(shot.pixelColor(QPointF(heading.center().x(), heading.bottom() - 5).toPoint()).name(),
             QColor(Qt::yellow).name());
}

void PublishedTableViewTest::modelKeepsQtsRules()
{
    PublishedTableModel model;
    // Every rule checked at each change, a broken one failing the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetCells(CellsOf(SampleList(), {false, true}, {Yellow, Black}));
    model.SetCells(CellsOf(GeneratedList(400), {true, false}, {Yellow, Black}));
    model.SetCells({});
}

// Each cell's fill, as data() gives it, is what the view paints in the cell, below its lines.
void PublishedTableViewTest::cellsArePaintedFromTheirData()
{
    const HtmlColours colours{{0, 128, 255}, {16, 32, 48}};
    PublishedTableView view;
    view.resize(900, 600);
    view.ShowTable(CellsOf(SampleList(), {false, true}, colours));
    const QImage shot = view.viewport()->grab().toImage();
    int painted = 0;
    for (int r = 0; r < view.Model().rowCount(); ++r) {
        for (int c = 0; c < view.Model().columnCount(); ++c) {
            const QRect cell = view.CellRect(r, c).toAlignedRect();
            const QPoint belowText(cell.center().x(), cell.bottom() - 4);
            if (!shot.rect().contains(belowText))
                continue;
            ++painted;
            QCOMPARE(shot.pixelColor(belowText),
                     DataColour(view.Model().index(r, c), Qt::BackgroundRole));
        }
    }
    QVERIFY(painted > 10);
}

// The style's focus frame is drawn at the view's edge while it has the focus, and only then.
void PublishedTableViewTest::focusIsDrawn()
{
    QWidget window;
    auto *view = new PublishedTableView(&window);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    view->setGeometry(0, 0, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    const QImage without = view->viewport()->grab().toImage();
    view->setFocus();
    QVERIFY(view->hasFocus());
    const QImage with = view->viewport()->grab().toImage();
    QVERIFY(with != without);
    // The frame runs along the edge: the middle of the view is the same.
    QCOMPARE(with.copy(20, 20, 360, 100), without.copy(20, 20, 360, 100));
}

void PublishedTableViewTest::currentCellMovesWithTheKeys_data()
{
    QTest::addColumn<QList<int>>("keys"); // Qt::Key values; a negative one with Ctrl
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("at first, the first cell") << QList<int>{} << 0 << 0;
    QTest::newRow("Right") << QList<int>{Qt::Key_Right} << 0 << 1;
    QTest::newRow("Left at the left edge stays") << QList<int>{Qt::Key_Left} << 0 << 0;
    QTest::newRow("Up at the top stays") << QList<int>{Qt::Key_Up} << 0 << 0;
    QTest::newRow("Down, Down, Right")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right} << 2 << 1;
    QTest::newRow("End: the row's last cell") << QList<int>{Qt::Key_Down, Qt::Key_End} << 1 << 4;
    QTest::newRow("Home: the row's first cell")
            << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Home} << 1 << 0;
    QTest::newRow("Right at the right edge stays")
            << QList<int>{Qt::Key_End, Qt::Key_Right} << 0 << 4;
    QTest::newRow("Ctrl+End: the table's last cell") << QList<int>{-Qt::Key_End} << 8 << 4;
    QTest::newRow("Down at the bottom stays") << QList<int>{-Qt::Key_End, Qt::Key_Down} << 8 << 4;
    QTest::newRow("Ctrl+Home: the table's first cell")
            << QList<int>{-Qt::Key_End, Qt::Key_Up, -Qt::Key_Home} << 0 << 0;
    QTest::newRow("into the second week")
            << QList<int>{-Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left} << 6 << 3;
}

// The keys move the current cell; the focus frame is drawn on it, and on no other cell; it is the
// table's focused child for assistive technology. (That each move is told, as a focus event, is
// read on the accessibility bus: Qt's accessibility is not active on the offscreen platform.)
void PublishedTableViewTest::currentCellMovesWithTheKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    QFETCH(int, column);
    PublishedTableView view;
    view.resize(400, 250);
    view.show();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.ShowTable(CellsOf(SampleList(), {false, true}, {Yellow, Black}));
    QCOMPARE(view.Model().rowCount(), 9);
    QCOMPARE(view.Model().columnCount(), 5);
    view.setFocus();
    QVERIFY(view.hasFocus());
    for (const int key : std::as_const(keys))
        QTest::keyClick(&view, static_cast<Qt::Key>(std::abs(key)),
                        key < 0 ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(view.CurrentRow(), row);
    QCOMPARE(view.CurrentColumn(), column);
    QVERIFY(FramedOnScreen(view, row, column));
    QVERIFY(!FramedOnScreen(view, row == 0 ? 1 : row - 1, column));
    // The current cell is the table's focused child, and says it is focused.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    QAccessibleInterface *focused = table->focusChild();
    QVERIFY(focused);
    QCOMPARE(table->indexOfChild(focused), row * 5 + column);
    QVERIFY(focused->state().focused);
    QVERIFY(!table->tableInterface()->cellAt(row == 0 ? 1 : 0, column)->state().focused);
}

// Page Down moves the current cell a view's height down, into sight, and Page Up back; the rows
// below are laid out as it goes, and the last Page Down reaches the last row.
void PublishedTableViewTest::pageKeysMoveAViewAtATime()
{
    const ImportResult import = ImportAbsences(WeekList(12), {false, true});
    PublishedTableView view;
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.ShowTable(CellsOf(import, {Yellow, Black}));
    view.setFocus();
    const int lastRow = view.Model().rowCount() - 1;
    QTest::keyClick(&view, Qt::Key_PageDown);
    const int firstStep = view.CurrentRow();
    // A 300-pixel view shows about four rows of two lines: the step is more than one row and
    // no more than a view's height.
    QVERIFY2(firstStep > 1 &&
                     view.CellRect(firstStep, 0).top() - view.CellRect(0, 0).top() <=
                             view.viewport()->height(),
             qPrintable(QString::number(firstStep)));
    const QRectF inView =
            view.CellRect(firstStep, 0).translated(0, -view.verticalScrollBar()->value());
    QVERIFY(inView.top() >= 0 && inView.bottom() <= view.viewport()->height());
    for (int step = 0; step < 50 && view.CurrentRow() < lastRow; ++step)
        QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(view.CurrentRow(), lastRow);
    QVERIFY(FramedOnScreen(view, lastRow, 0));
    for (int step = 0; step < 50 && view.CurrentRow() > 0; ++step)
        QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.CurrentRow(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void PublishedTableViewTest::assistiveTechnologyReadsATable_data()
{
    QTest::addColumn<bool>("keepSaturday");
    QTest::addColumn<bool>("keepGroups");
    QTest::addColumn<QString>("golden");
    QTest::newRow("sample") << false << true
                            << QStringLiteral("tests/data/absences-deux-semaines.cp1252.html");
    QTest::newRow("sample with Saturday, without groups")
            << true << false
            << QStringLiteral("tests/data/absences-deux-semaines-samedi-sans-groupes.cp1252.html");
}

// Through Qt's accessibility, the view is a table of the document's rows and columns: each cell
// reads its own week's heading of its column, spaces for underscores, then the document's lines
// (an empty cell "vide"); a heading cell reads its heading and is a column header that heads no
// column (Qt 6.4's AT-SPI bridge asks the first row for every column's header); the cells below
// it give it as their column header; the table's name gives its weeks.
void PublishedTableViewTest::assistiveTechnologyReadsATable()
{
    QFETCH(bool, keepSaturday);
    QFETCH(bool, keepGroups);
    QFETCH(QString, golden);
    const DocumentRows document =
            ReadDocument(FromWindows1252(ReadSourceFile(golden.toStdString())));
    QVERIFY(document.size() > 2);
    PublishedTableView view;
    view.setAccessibleName(QStringLiteral("Tableau des absences"));
    view.resize(900, 600);
    view.ShowTable(CellsOf(SampleList(), {keepSaturday, keepGroups}, {Yellow, Black}));

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Tableau des absences, 2 semaines"));
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), document.size());
    QCOMPARE(cells->columnCount(), document.front().size());
    const auto spoken = [](const QStringList &lines) {
        QStringList trimmed;
        for (const QString &line : lines)
            trimmed.append(line.trimmed());
        return trimmed.join(QStringLiteral(", ")).replace(u'_', u' ');
    };
    // The rows of the day names, read in the document: those whose first cell begins "Lundi".
    int heading = -1;
    int headings = 0;
    for (int r = 0; r < document.size(); ++r) {
        if (!document[r][0].lines.isEmpty() &&
            document[r][0].lines.front().startsWith(QStringLiteral("Lundi"))) {
            heading = r;
            ++headings;
        }
        for (int c = 0; c < document[r].size(); ++c) {
            QAccessibleInterface *cell = cells->cellAt(r, c);
            QVERIFY(cell);
            const QByteArray where =
                    "row " + QByteArray::number(r) + ", column " + QByteArray::number(c);
            const QString day = spoken(document[heading][c].lines);
            const QString lines = document[r][c].lines.isEmpty() ? QStringLiteral("vide")
                                                                 : spoken(document[r][c].lines);
            const QString name = heading == r ? day : day + QStringLiteral(" : ") + lines;
            QVERIFY2(cell->text(QAccessible::Name) == name,
                     where + ": " + cell->text(QAccessible::Name).toUtf8() + " <> " +
                             name.toUtf8());
            QCOMPARE(cell->role(), heading == r ? QAccessible::ColumnHeader : QAccessible::Cell);
            const QList<QAccessibleInterface *> headers =
                    cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(headers.size(), heading == r ? 0 : 1);
            if (heading != r)
                QCOMPARE(headers.front(), cells->cellAt(heading, c));
            QCOMPARE(table->indexOfChild(cell), r * cells->columnCount() + c);
        }
    }
    QCOMPARE(headings, 2);
}

// The row that the viewport's bottom edge cuts is painted as far as the edge, once the rows out
// of sight are laid out too: here the second week's heading, yellow down to the edge.
void PublishedTableViewTest::rowCutByTheBottomEdgeIsPainted()
{
    PublishedTableView view;
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.ShowTable(CellsOf(SampleList(), {false, true}, {Yellow, Black}));
    QTRY_VERIFY(view.LaidOut());
    int heading = -1;
    for (int r = 1; r < view.Model().rowCount() && heading < 0; ++r) {
        if (view.Model()
                    .index(r, 0)
                    .data(PublishedTableModel::LinesRole)
                    .toStringList()
                    .join(u' ')
                    .startsWith(QStringLiteral("Lundi")))
            heading = r;
    }
    QVERIFY(heading > 0);
    // The viewport's bottom edge through the middle of the heading; the pixels looked at are
    // above the focus frame along the edge, right of the heading's text.
    const int cut = static_cast<int>(view.CellRect(heading, 0).center().y());
    view.resize(view.width(), view.height() + cut - view.viewport()->height());
    QCOMPARE(view.viewport()->height(), cut);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    const QImage shot = view.viewport()->grab().toImage();
    for (int c = 0; c < view.Model().columnCount(); ++c) {
        const QPoint atTheEdge(static_cast<int>(view.CellRect(heading, c).right()) - 4, cut - 4);
        QCOMPARE(shot.pixelColor(atTheEdge),
                 DataColour(view.Model().index(heading, c), Qt::BackgroundRole));
        QCOMPARE(shot.pixelColor(atTheEdge), QColor(Qt::yellow));
    }
}

// One Ctrl+End on a table of more rows than a slice lays out, every row taller than the cells'
// height: the last row in sight, once every row is laid out, not where the estimate put it.
void PublishedTableViewTest::oneEndReachesTheEndOfALongTallTable()
{
    const ImportResult import = ImportAbsences(LongRoomWeeks(4, 80), {false, true});
    PublishedTableView view;
    view.resize(900, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.ShowTable(CellsOf(import, {Yellow, Black}));
    const int lastRow = view.Model().rowCount() - 1;
    QVERIFY(lastRow > 300);
    QVERIFY(view.CellRect(1, 0).height() > PublishedStyle.cellHeight);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY(view.LaidOut());
    QCoreApplication::processEvents();
    QScrollBar *bar = view.verticalScrollBar();
    const QRectF last = view.CellRect(lastRow, 0).translated(0, -bar->value());
    QVERIFY2(last.top() >= 0 && last.bottom() <= view.viewport()->height(),
             qPrintable(QStringLiteral("last row at %1..%2 in a view %3 high")
                                .arg(last.top())
                                .arg(last.bottom())
                                .arg(view.viewport()->height())));
    QCOMPARE(bar->value(), bar->maximum());
}

// A table of one week says so in the singular.
void PublishedTableViewTest::oneWeekIsNamedInTheSingular()
{
    PublishedTableView view;
    view.setAccessibleName(QStringLiteral("Tableau des absences"));
    view.ShowTable(CellsOf(WeekList(2), {false, true}, {Yellow, Black}));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Tableau des absences, 1 semaine"));
}

// A new table forgets the cells that the interface made of the old one and renames it; an
// interface that Qt deleted before its view hears nothing more of it, and the next one reads the
// table that the view shows.
void PublishedTableViewTest::interfaceFollowsTheViewsTables()
{
    PublishedTableView view;
    view.setAccessibleName(QStringLiteral("Tableau des absences"));
    view.ShowTable(CellsOf(SampleList(), {false, true}, {Yellow, Black}));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(table && table->tableInterface());
    const QAccessible::Id oldCell = QAccessible::uniqueId(table->tableInterface()->cellAt(1, 0));
    QVERIFY(QAccessible::accessibleInterface(oldCell));

    view.ShowTable(CellsOf(WeekList(2), {false, true}, {Yellow, Black}));
    QVERIFY(!QAccessible::accessibleInterface(oldCell));
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Tableau des absences, 1 semaine"));

    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
    view.ShowTable(CellsOf(SampleList(), {false, true}, {Yellow, Black}));
    view.SetCurrentCell(2, 1);
    QAccessibleInterface *anew = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(anew && anew->tableInterface());
    QCOMPARE(anew->text(QAccessible::Name), QStringLiteral("Tableau des absences, 2 semaines"));
    QCOMPARE(anew->tableInterface()->rowCount(), view.Model().rowCount());
}

// Before a table is shown, the view's hint is written on the page's white: in the page's black,
// not in a dark theme's light text colour.
void PublishedTableViewTest::emptyTextReadsOnThePageWhateverTheTheme()
{
    PublishedTableView view;
    QPalette dark = view.palette();
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    view.setPalette(dark);
    view.resize(400, 200);
    view.SetEmptyText(QStringLiteral("Il faut maintenant cliquer sur le bouton"));
    const QImage shot = view.viewport()->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    }
    QVERIFY2(darkest < 64, qPrintable(QStringLiteral("darkest grey %1").arg(darkest)));
}

QTEST_MAIN(PublishedTableViewTest)
#include "PublishedTableViewTest.moc"
