// The view of the published table: a long document, read on the worker thread, ends shown as Qt
// shows it when it is read at once; a later table replaces one still being read; a view that
// ends while it reads lets go of everything.

#include "HtmlView.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {

// A table of rows x 5 cells, each "r.c" with a line break, in the look of the published table:
// fixed width, border, coloured cells. With fixedHeight, the height attribute of the published
// table, which Qt keeps as the table's height whatever its rows.
QString Table(int rows, bool fixedHeight)
{
    QString html = QStringLiteral("<html>\r\n<body>\r\n  <table border=\"3\" width=\"800\"%1>\r\n")
                           .arg(fixedHeight ? QStringLiteral(" height=\"395\"") : QString());
    for (int row = 0; row < rows; ++row) {
        html += QStringLiteral("  <tr>\r\n");
        for (int col = 0; col < 5; ++col)
            html += QStringLiteral("    <td BGCOLOR=\"#FFFF00\" width=\"130\" height=\"60\"><font "
                                   "color=\"#000000\" face=\"Arial\">%1.%2<BR>08h00 "
                                   "\u00E0 09h00</font></td>\r\n")
                            .arg(row)
                            .arg(col);
        html += QStringLiteral("  </tr>\r\n");
    }
    return html + QStringLiteral("  </table>\r\n</body>\r\n</html>\r\n");
}

// Enough rows to be read aside.
constexpr int LongRows = 1500;

// Shows document and waits until the view says it is shown.
void ShowAndWait(THtmlView &view, const QString &document)
{
    QSignalSpy shown(&view, &THtmlView::TableShown);
    view.ShowTable(document, QStringLiteral("<b>html</b>"), QStringLiteral("texte"));
    if (shown.isEmpty())
        QVERIFY(shown.wait(120000));
    QCOMPARE(shown.count(), 1);
    QCoreApplication::processEvents();
}

} // namespace

class HtmlViewTest : public QObject
{
    Q_OBJECT

private slots:
    void longDocumentLooksAsIfReadAtOnce_data();
    void longDocumentLooksAsIfReadAtOnce();
    void laterTableReplacesOneBeingRead_data();
    void laterTableReplacesOneBeingRead();
    void viewEndingWhileReadingLetsGo();
};

void HtmlViewTest::longDocumentLooksAsIfReadAtOnce_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrollBar");

    QTest::newRow("table as published, short view: scroll bar")
            << Table(LongRows, true) << QSize(900, 300) << true;
    QTest::newRow("table as published, tall view: no scroll bar")
            << Table(LongRows, true) << QSize(900, 700) << false;
    QTest::newRow("table growing with its rows: scroll bar")
            << Table(LongRows, false) << QSize(900, 700) << true;
    QTest::newRow("narrower than the table") << Table(LongRows, false) << QSize(600, 400) << true;
}

void HtmlViewTest::longDocumentLooksAsIfReadAtOnce()
{
    QFETCH(QString, document);
    QFETCH(QSize, size);
    QFETCH(bool, scrollBar);
    QCOMPARE(document.size() >= THtmlView::ReadAsideFrom, true);

    QTextBrowser reference;
    reference.resize(size);
    reference.show();
    reference.setHtml(document);
    THtmlView view;
    view.resize(size);
    view.show();
    QSignalSpy aboutToShow(&view, &THtmlView::AboutToShowTable);
    ShowAndWait(view, document);
    // Qt finishes a layout in steps on a timer, and sizes the scroll bars from an estimate
    // until then.
    QTRY_COMPARE(view.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());

    QCOMPARE(aboutToShow.count(), 1);
    QCOMPARE(view.verticalScrollBar()->isVisible(), scrollBar);
    QCOMPARE(view.verticalScrollBar()->isVisible(), reference.verticalScrollBar()->isVisible());
    QCOMPARE(view.toPlainText(), reference.toPlainText());
    QCOMPARE(view.document()->size(), reference.document()->size());
    QCOMPARE(view.grab().toImage(), reference.grab().toImage());

    // Scrolled to the end, the same again.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    reference.verticalScrollBar()->setValue(reference.verticalScrollBar()->maximum());
    QCOMPARE(view.grab().toImage(), reference.grab().toImage());

    // The whole document copies as the texts given with it.
    view.selectAll();
    view.copy();
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(), QStringLiteral("<b>html</b>"));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), QStringLiteral("texte"));
}

void HtmlViewTest::laterTableReplacesOneBeingRead_data()
{
    QTest::addColumn<int>("laterRows");

    QTest::newRow("a short one, shown at once") << 2;
    QTest::newRow("a long one, read in turn") << LongRows + 1;
}

void HtmlViewTest::laterTableReplacesOneBeingRead()
{
    QFETCH(int, laterRows);
    THtmlView view;
    view.resize(900, 500);
    view.show();
    QSignalSpy shown(&view, &THtmlView::TableShown);
    view.ShowTable(Table(LongRows, true), QString(), QString());
    view.ShowTable(Table(laterRows, true), QString(), QString());
    if (shown.isEmpty())
        QVERIFY(shown.wait(120000));
    // The first one comes back too, and is dropped.
    QTRY_COMPARE_WITH_TIMEOUT(view.Reading(), false, 120000);
    QCoreApplication::processEvents();

    QCOMPARE(shown.count(), 1);
    QTextBrowser reference;
    reference.setHtml(Table(laterRows, true));
    QCOMPARE(view.toPlainText(), reference.toPlainText());
}

void HtmlViewTest::viewEndingWhileReadingLetsGo()
{
    // The sanitizer build's leak check sees a document left behind; without one, this at least
    // ends without a crash, whichever of the view and the reading ends first.
    for (const bool started : {false, true}) {
        auto view = std::make_unique<THtmlView>();
        view->show();
        view->ShowTable(Table(LongRows, true), QString(), QString());
        QCOMPARE(view->Reading(), true);
        if (started)
            QTest::qWait(50);
        view.reset();
        QCoreApplication::processEvents();
    }
}

QTEST_MAIN(HtmlViewTest)
#include "HtmlViewTest.moc"
