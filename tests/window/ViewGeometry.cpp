// The view's side of the comparison with a browser: for a copied list, writes the document that
// publishing writes (NAME.html, Windows-1252), the view's cell boxes on the page (NAME.view.txt:
// "row column left top width height" a cell), the table's outer box (NAME.view-table.txt: "left
// top width height") and a picture of the view showing the whole table (NAME.view.png).
// Usage: ViewGeometry LIST_FILE SATURDAY(0|1) GROUPS(0|1) OUTPUT_PREFIX

#include "ImportAbsences.h"
#include "PublishedTableView.h"
#include "TestFiles.h"
#include "Windows1252.h"
#include "WriteHtmlTable.h"

#include <QApplication>
#include <QScrollBar>

#include <cmath>
#include <cstdio>
#include <fstream>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: ViewGeometry LIST SATURDAY GROUPS OUTPUT_PREFIX\n");
        return 2;
    }
    const std::string list = Utf8ToWindows1252(ReadFile(argv[1]));
    const ImportResult import = ImportAbsences(
            list, {std::string_view(argv[2]) == "1", std::string_view(argv[3]) == "1"});
    if (import.status != ImportStatus::Imported) {
        std::fprintf(stderr, "the list was not imported\n");
        return 1;
    }
    const HtmlColours colours{Yellow, Black};
    const std::string prefix = argv[4];
    WriteFile(prefix + ".html", WriteHtmlTable(import.weekTable, colours));

    PublishedTableView view;
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.ShowTable(PublishedCells(import.weekTable, import.headingRows, colours));
    view.LayOutAllRows();
    std::ofstream rects(prefix + ".view.txt");
    const PublishedTableModel &model = view.Model();
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QRectF cell = view.CellRect(r, c);
            rects << r << ' ' << c << ' ' << cell.left() << ' ' << cell.top() << ' ' << cell.width()
                  << ' ' << cell.height() << '\n';
        }
    }
    // The table's outer box, for the pixels of its border.
    const QRectF table = view.TableRect();
    std::ofstream(prefix + ".view-table.txt") << table.left() << ' ' << table.top() << ' '
                                              << table.width() << ' ' << table.height() << '\n';
    // The whole page in view, as the browser's screenshot shows it.
    const int frame = 2 * view.frameWidth();
    view.resize(static_cast<int>(std::ceil(table.right() + PublishedStyle.pageMargin)) + frame,
                static_cast<int>(std::ceil(table.bottom() + PublishedStyle.pageMargin)) + frame);
    view.viewport()->grab().save(QString::fromStdString(prefix + ".view.png"));
    return 0;
}
