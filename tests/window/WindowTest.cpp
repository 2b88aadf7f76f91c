// The window driven as the user drives it, in-process on the offscreen platform: the clipboard's
// text in, clicks on the buttons, the window's state control by control, the clipboard out.

#include "FittedPicture.h"
#include "ImportAbsences.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "ProgramTitle.h"
#include "PublishedTableView.h"
#include "RecordingBoxes.h"
#include "Translations.h"
#include "WindowFixture.h"
#include "Windows1252.h"
#include "Windows1252Text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The caption of the boxes: this test program's own title.
const QString Caption = QStringLiteral("Windowtest");

// One list of a week: Monday, a group on Tuesday, Saturday; accents as the clipboard has them.
const QString List = QString::fromUtf16(
        u"Professeurs\tMati\u00E8re\tClasse\tSalle\tDate\t\r\n"
        u"Total : 3 absences\t\t\t\t\t\r\n"
        u"M. DURAND \u00C9tienne\tMaths\t4A\t101\t07/01/13 de 08h00 \u00E0 09h00\t\r\n"
        u"M. DURAND \u00C9tienne\tMaths\t<3 G 7>\t701 Fr\t08/01/13 de 14h25 \u00E0 15h25\t\r\n"
        u"Mme L\u00C9VY\tEPS\t5C\tGymnase\t12/01/13 de 10h00 \u00E0 12h00\t\r\n");

// The cell text the import makes of List's Monday row: the class padded with three spaces, then
// the hours without the date and its "de", then the room. So "4A", "07/01/13 de 08h00 à 09h00" and
// "101" become three lines in one cell.
const QString MondayEntry = QString::fromUtf16(u"4A   \n08h00 \u00E0 09h00\n101");
// The angle brackets are part of the class name in List. They matter to the HTML checks, where
// this cell must come out escaped as &lt;3 G 7&gt;, while the tab-separated text carries them
// unchanged.
const QString GroupEntry = QString::fromUtf16(u"<3 G 7>   \n14h25 \u00E0 15h25\n701 Fr");

// Runs action, which must open a modal dialog of type Dialog; answer handles it. A modal widget
// of another kind is closed so that the test never blocks. Returns whether the dialog came.
template<class Dialog>
bool WithModal(const std::function<void()> &action, const std::function<void(Dialog *)> &answer)
{
    // Shared rather than a plain local: the queued lambda holds its own reference, so the flag
    // exists whenever the timer fires.
    auto seen = std::make_shared<bool>(false);
    // Queued before action() runs, because a modal dialog blocks action() in its own event loop.
    // That inner loop is what fires this timer, so answer meets the dialog while it is open.
    QTimer::singleShot(0, [seen, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<Dialog *>(modal)) {
            *seen = true;
            answer(dialog);
        } else if (modal) {
            modal->close();
        }
    });
    // Returns only once the dialog is closed, so answer must close it by accepting, cancelling or
    // clicking a button.
    action();
    // If action opened nothing, no inner loop has run and the timer is still waiting. Processing
    // events here fires it now, with no modal widget and the result left false, so it cannot go
    // off later inside another dialog.
    QCoreApplication::processEvents();
    return *seen;
}

// Replaces the whole clipboard with plain text only, so an earlier HTML format is gone afterwards.
// An empty string still leaves a text format on the clipboard, which the import treats differently
// from no text at all.
void SetClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

// Expected clipboard HTML, written out independently of the writer: rows of cells, '\n' in a
// cell being a line break.
QString ExpectedHtml(const QList<QStringList> &rows, const QString &cell, const QString &font)
{
    // Lines end in CR LF throughout. The tests compare the result as a whole string, so spaces,
    // attribute order and letter case all count.
    QString html = QStringLiteral("<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n"
                                  "<!--StartFragment-->\r\n"
                                  "  <table border=\"3\" width=\"800\" height=\"395\">\r\n");
    const QString fontTag = QStringLiteral("<font color=\"%1\" face=\"Arial\">").arg(font);
    for (const QStringList &row : rows) {
        html += QStringLiteral("  <tr>\r\n");
        // Taken by value because the replacements below change it. The brackets are escaped before
        // the line breaks are turned into <BR>; the other way round, the tags' own brackets would
        // be escaped too.
        for (QString text : row) {
            text.replace(u'<', QStringLiteral("&lt;"))
                    .replace(u'>', QStringLiteral("&gt;"))
                    .replace(u'\n', QStringLiteral("<BR>"));
            // An empty cell gets no background colour and holds a single space. A filled one names
            // the colour twice, in BGCOLOR and in the style, and one arg() call fills both places.
            // The cell's text is appended after arg(), so a percent sign in it could not be taken
            // for a placeholder.
            if (text.isEmpty())
                html += QStringLiteral("    <td width=\"130\" height=\"60\">") + fontTag +
                        QStringLiteral(" </font></td>\r\n");
            else
                html += QStringLiteral("    <td BGCOLOR=\"%1\" style=\"background-color:%1\" "
                                       "width=\"130\" height=\"60\">")
                                .arg(cell) +
                        fontTag + text + QStringLiteral("</font></td>\r\n");
        }
        html += QStringLiteral("  </tr>\r\n");
    }
    html += QStringLiteral("  </table>\r\n<!--EndFragment-->\r\n</body>\r\n</html>\r\n");
    return html;
}

// What List publishes with the options as at start: a heading row, one row of entries and a blank
// last row, over five days. A day with an entry carries its date in the heading, a day without one
// has its bare name. List's Saturday absence is dropped. The entries must be defined above this
// constant, since constants in one source file are initialised in order.
const QList<QStringList> WeekRows = {
        {QStringLiteral("Lundi_07_Janvier"), QStringLiteral("Mardi_08_Janvier"),
         QStringLiteral("Mercredi"), QStringLiteral("Jeudi"), QStringLiteral("Vendredi")},
        {MondayEntry, GroupEntry, {}, {}, {}},
        {{}, {}, {}, {}, {}},
};

// The same table as plain text: four tabs between the five cells of a row and a line feed after
// each row. The two entries are in double quotes because they contain line breaks themselves;
// headings and empty cells are not quoted.
const QString WeekTabSeparated =
        QStringLiteral("Lundi_07_Janvier\tMardi_08_Janvier\tMercredi\tJeudi\tVendredi\n\"") +
        MondayEntry + QStringLiteral("\"\t\"") + GroupEntry +
        QStringLiteral("\"\t\t\t\n\t\t\t\t\n");

} // namespace

// Qt Test runs the private slots in the order they are declared, and feeds a slot with the rows of
// its _data namesake. QObject has to stay the first base class for moc. The fixture is a private
// base that gives each test its window, its recorded boxes and helpers such as Click and Control.
class WindowTest : public QObject, WindowFixture
{
    Q_OBJECT

private slots:
    // Run before each test and before each data row, so no row sees the window that another row
    // used.
    void init();
    void cleanup();

    void startsWaitingWithFocusOnCouleur();
    void wholeWorkflow();
    void publishingIsOneClipboardChange_data();
    void publishingIsOneClipboardChange();
    void publishedWhateverTheTheme_data();
    void publishedWhateverTheTheme();
    void optionsAreReadByTheImport_data();
    void optionsAreReadByTheImport();
    void optionsAreFrozenAfterImport();
    void noTextOnClipboardDoesNothing_data();
    void noTextOnClipboardDoesNothing();
    void missingColumnShowsMessage_data();
    void missingColumnShowsMessage();
    void badDateShowsErrorBox_data();
    void badDateShowsErrorBox();
    void failedImportThenGoodOne();
    void clipboardTextBecomesWindows1252();
    void publishingTwice();
    void publishingReturnsBeforeTheTable();
    void colourAtTheClickWhileWriting();
    void colourDialogConfirmedAndCancelled();
    void anotherColourBetweenTwoPresses();
    void copyInTheViewPublishesAgain();
    void realMessageBoxes_data();
    void realMessageBoxes();
    void realBoxFromTheWindow();
    void frenchStandardDialogs();
    void programTitle_data();
    void programTitle();
    void instructionPicture();
    void pressWhileWritingStartsNoSecondWriting();

private:
    // These helpers stay outside the private slots; in there, Qt Test would run those without
    // parameters as tests. State() gives the actual state and the next three the expected ones, so
    // their lines must agree in wording and in order.
    QStringList State();
    QStringList Waiting() const;
    QStringList Imported() const;
    QStringList Published(int rows, int columns) const;
    void ChooseColour(const QColor &colour);
};

void WindowTest::init()
{
    Start();
}

void WindowTest::cleanup()
{
    Stop();
}

// The window's state, control by control, as the user sees it.
QStringList WindowTest::State()
{
    // Lay the window out as its event loop would.
    QCoreApplication::sendPostedEvents();
    // isVisible() also depends on the parents: a control inside a hidden area reads as hidden even
    // if it was never hidden itself.
    const auto shown = [this](const char *name) {
        return Control(name)->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
    };
    const auto enabled = [this](const char *name) {
        return Control(name)->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    };
    // Stays "empty" until the view shows a table. After that the size is the model's, heading row
    // included, so the week of List reads "table 3 x 5".
    QString view = QStringLiteral("empty");
    auto *tableView = Window().findChild<PublishedTableView *>();
    if (tableView->ShowsTable())
        view = QStringLiteral("table %1 x %2")
                       .arg(tableView->Model().rowCount())
                       .arg(tableView->Model().columnCount());
    // Between the top bar and the status line at the window's foot.
    const int statusHeight = Control("statusLine")->height();
    // The area expected to be filled, starting 41 pixels down. In a window 600 high with a status
    // line of 20 it would be 539 high. Since geometry() is relative to the parent, the comparison
    // below relies on both areas being placed in the window's own coordinates.
    const QRect below(0, 41, Window().width(), Window().height() - 41 - statusHeight);
    // The two areas take turns in the same place. If both were visible, the result area would be
    // measured and the first two lines of the state would show the mistake.
    const QWidget *area =
            Control("resultArea")->isVisible() ? Control("resultArea") : Control("instructionArea");
    return {
            QStringLiteral("instruction area ") + shown("instructionArea"),
            QStringLiteral("result area ") + shown("resultArea"),
            QStringLiteral("hint strip ") + shown("hintStrip"),
            QStringLiteral("Copier depuis EDT ") + shown("copyFromEdtButton"),
            QStringLiteral("Coller dans le presse papiers ") + enabled("publishButton"),
            QStringLiteral("Samedi ") + enabled("saturdayCheckBox"),
            QStringLiteral("Garder Groupes ") + enabled("keepGroupsCheckBox"),
            QStringLiteral("view ") + view,
            QStringLiteral("shown area fills below the top bar: ") +
                    (area->geometry() == below ? QStringLiteral("yes") : QStringLiteral("no")),
    };
}

// The state before a successful import. A refused or failed import must leave the window exactly
// here, with the options still open to change.
QStringList WindowTest::Waiting() const
{
    return {"instruction area shown",
            "result area hidden",
            "hint strip hidden",
            "Copier depuis EDT shown",
            "Coller dans le presse papiers disabled",
            "Samedi enabled",
            "Garder Groupes enabled",
            "view empty",
            "shown area fills below the top bar: yes"};
}

// The state between import and first publishing: the areas have changed places, the copy button is
// gone, the options are locked and the publish button works, but the view has no table yet.
QStringList WindowTest::Imported() const
{
    return {"instruction area hidden",
            "result area shown",
            "hint strip hidden",
            "Copier depuis EDT hidden",
            "Coller dans le presse papiers enabled",
            "Samedi disabled",
            "Garder Groupes disabled",
            "view empty",
            "shown area fills below the top bar: yes"};
}

// Differs from Imported() only in the hint strip and the view. Publishing again, or choosing a
// colour afterwards, keeps the window in this state; rows and columns count the heading row and
// the blank last row.
QStringList WindowTest::Published(int rows, int columns) const
{
    return {"instruction area hidden",
            "result area shown",
            "hint strip shown",
            "Copier depuis EDT hidden",
            "Coller dans le presse papiers enabled",
            "Samedi disabled",
            "Garder Groupes disabled",
            QStringLiteral("view table %1 x %2").arg(rows).arg(columns),
            "shown area fills below the top bar: yes"};
}

// Goes through the real dialog, from the press on the colour button to its acceptance, rather than
// setting the colour directly. It can be used while a table is being written, as the tests with
// WritingHeld do.
void WindowTest::ChooseColour(const QColor &colour)
{
    const bool opened = WithModal<QColorDialog>([this] { Click("colourButton"); },
                                                [colour](QColorDialog *dialog) {
                                                    // Set before accepting, since accept() closes the
                                                    // dialog with whatever colour is current at that
                                                    // moment.
                                                    dialog->setCurrentColor(colour);
                                                    dialog->accept();
                                                });
    QCOMPARE(opened, true);
}

void WindowTest::startsWaitingWithFocusOnCouleur()
{
    QCOMPARE(Window().objectName(), QStringLiteral("mainWindow"));
    QCOMPARE(Window().windowTitle(),
             QStringLiteral("Mise en Tableau des absences des Profs depuis EDT"));
    QCOMPARE(State(), Waiting());
    // focusWidget() gives the child that would have the focus in this window, so the check does
    // not depend on the platform making the window active.
    QCOMPARE(Window().focusWidget(), Control("colourButton"));
    QCOMPARE(Control<QCheckBox>("saturdayCheckBox")->isChecked(), false);
    QCOMPARE(Control<QCheckBox>("keepGroupsCheckBox")->isChecked(), true);
    QCOMPARE(Control("colourSwatch")->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(Window().CellColour(), Yellow);
    for (const char *panel :
         {"topBar", "colourSwatch", "hintStrip", "resultArea", "instructionArea"}) {
        auto *frame = Control<QFrame>(panel);
        QCOMPARE(frame->frameShape(), QFrame::Panel);
        QCOMPARE(frame->frameShadow(), QFrame::Raised);
    }
    // The instruction picture is compiled in, the committed picture's pixels exactly.
    QCOMPARE(Control<FittedPicture>("instructionPicture")->Picture().size(), QSize(893, 233));
    // Both images are converted to the same format first, because QImage's comparison takes the
    // format into account and the compiled-in picture may be held in another one than the file's.
    QCOMPARE(Control<FittedPicture>("instructionPicture")
                     ->Picture()
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32),
             QImage(QStringLiteral(TABLEAU_SOURCE_DIR "/window/resources/instructions.png"))
                     .convertToFormat(QImage::Format_RGB32));
    // The colour dialog is made when "couleur" is first pressed.
    QCOMPARE(Window().findChild<QColorDialog *>(), nullptr);
    // At start "Coller dans le presse papiers" cannot be pressed.
    SetClipboardText(QStringLiteral("untouched"));
    // The click lands on a disabled button, so the marker text must still be on the clipboard
    // afterwards.
    Click("publishButton");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
    SavePicture(QStringLiteral("offscreen-waiting.png"));
}

// Follows one list through the three states, Waiting aside: import, then publishing, with the
// clipboard checked byte by byte and the view checked by its pixels.
void WindowTest::wholeWorkflow()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    QCOMPARE(Boxes(), QList<BoxShown>());
    QCOMPARE(State(), Imported());
    // The expected table comes from calling the import directly on the same text. The default
    // options there have to agree with the check boxes as they stand at start, otherwise the two
    // tables would differ.
    QCOMPARE(Window().WeekTable(), ImportAbsences(ToWindows1252(List), {}).weekTable);
    // The empty view names the button that comes next, as the button itself reads.
    const auto *emptyView = Window().findChild<PublishedTableView *>();
    // The ampersand marks the button's keyboard shortcut and is not seen by the user, so it is
    // removed before the name is looked for between the French quotation marks.
    const QString next = Control<QPushButton>("publishButton")->text().remove(u'&');
    QVERIFY2(emptyView->EmptyText().contains(QString::fromUtf16(u"\u00AB ") + next +
                                             QString::fromUtf16(u" \u00BB")),
             qPrintable(emptyView->EmptyText()));
    SavePicture(QStringLiteral("offscreen-imported.png"));

    ClickPublish();
    QCOMPARE(State(), Published(3, 5));
    // The view's layout: the hint strip on top, the view below it.
    QCOMPARE(Control("tableView")->y(), Control("hintStrip")->geometry().bottom() + 1);

    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    // The list is compared in order, and no further format is allowed: HTML first, plain text
    // second.
    QCOMPARE(clipboard->formats(), QStringList({"text/html", "text/plain"}));
    const QString font = QStringLiteral("#000000");
    QCOMPARE(clipboard->html(), ExpectedHtml(WeekRows, QStringLiteral("#FFFF00"), font));
    // The bytes of text/html are UTF-8, as the document's charset declaration says.
    QCOMPARE(clipboard->data(QStringLiteral("text/html")),
             ExpectedHtml(WeekRows, QStringLiteral("#FFFF00"), font).toUtf8());
    QCOMPARE(clipboard->text(), WeekTabSeparated);
    // Nothing drawn selected: the first heading shows the cell colour below its text.
    auto *view = Window().findChild<PublishedTableView *>();
    const QImage shown = view->viewport()->grab().toImage();
    const QRectF heading = view->CellRect(0, 0);
    QCOMPARE(shown.pixelColor(QPointF(heading.center().x(), heading.bottom() - 5).toPoint()),
             QColor(Qt::yellow));
    SavePicture(QStringLiteral("offscreen-published.png"));
}

void WindowTest::publishingIsOneClipboardChange_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fromTheView");

    QTest::newRow("a week, the button") << List << 3 << false;
    // 3,000 absences on Monday 7 January: a long table, published at once all the same.
    QString longList = List.section(u'\n', 0, 1) + u'\n';
    // All the absences fall on the same Monday, so each takes a row of its own in one column. With
    // the heading row and the blank last row that makes 3002, just as the single entry of the week
    // gives 3.
    for (int k = 0; k < 3000; ++k)
        longList += QString::fromUtf16(u"M. DURAND\tMaths\t4A\t101\t07/01/13 de 08h00 \u00E0 "
                                       u"09h00\t\r\n");
    QTest::newRow("3,000 absences, the button") << longList << 3002 << false;
    // In this row the button publishes first and the shortcut second; only the second publishing
    // is watched.
    QTest::newRow("a week, Ctrl+C in the view") << List << 3 << true;
}

// GNOME's compositor keeps nothing of two clipboard changes made in one go: each publishing is
// one change, the table in both of its formats.
void WindowTest::publishingIsOneClipboardChange()
{
    QFETCH(QString, list);
    QFETCH(int, rows);
    QFETCH(bool, fromTheView);
    SetClipboardText(list);
    Click("copyFromEdtButton");
    // Ctrl+C copies nothing from an empty view, so a table is published beforehand. This comes
    // before the connection below and is therefore not recorded.
    if (fromTheView)
        ClickPublish();
    // The states that the clipboard goes through, each once. A platform may tell one change more
    // than once, or tell the list's own change late (Wine's clipboard does both): neither is a
    // change of the publishing's, which goes through the table's states alone.
    const QString listState = QStringLiteral("text/plain:") + list.left(8);
    QStringList seen;
    // The test object is the receiver, which lets the later disconnect() find this connection. The
    // lambda writes to a local list, so the connection must not outlast the function.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [&seen, listState] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        // Formats and first eight characters are enough to tell the states apart: the list reads
        // "text/plain:Professe", the table "text/html,text/plain:Lundi_07". Had the two formats
        // been set one after the other, a state with only one of them would be recorded and the
        // comparison would fail.
        const QString state = data->formats().join(u',') + u':' + data->text().left(8);
        if (state != listState && (seen.isEmpty() || seen.last() != state))
            seen << state;
    });
    if (fromTheView)
        AndWaitForTable(
                [this] { QTest::keyClick(Control("tableView"), Qt::Key_C, Qt::ControlModifier); });
    else
        ClickPublish();
    // Lets notifications that are still queued arrive while the recorder is connected, so a late
    // second change would be caught.
    QCoreApplication::processEvents();
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    QCOMPARE(seen, QStringList({"text/html,text/plain:Lundi_07"}));
    QCOMPARE(State(), Published(rows, 5));
}

// The navy rows expect the same bytes under both themes, and the two light cell colours expect
// black text even under the dark one: the text colour follows from the cell colour alone.
void WindowTest::publishedWhateverTheTheme_data()
{
    QTest::addColumn<bool>("darkTheme");
    QTest::addColumn<QColor>("cellColour");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QColor>("textColour");
    QTest::newRow("dark theme, yellow: black text, the golden bytes")
            << true << QColor(Qt::yellow) << "#FFFF00"
            << "#000000" << QColor(Qt::black);
    QTest::newRow("light theme, navy cells: white text")
            << false << QColor(0x00, 0x00, 0x80) << "#000080"
            << "#FFFFFF" << QColor(Qt::white);
    QTest::newRow("dark theme, navy cells: white text")
            << true << QColor(0x00, 0x00, 0x80) << "#000080"
            << "#FFFFFF" << QColor(Qt::white);
    QTest::newRow("dark theme, light blue cells: black text")
            << true << QColor(0x99, 0xCC, 0xFF) << "#99CCFF"
            << "#000000" << QColor(Qt::black);
}

// The document goes to other people's screens: the desktop's theme changes nothing in it, nor in
// the view that shows it; the text is black or white, whichever reads better on the cells.
void WindowTest::publishedWhateverTheTheme()
{
    QFETCH(bool, darkTheme);
    QFETCH(QColor, cellColour);
    QFETCH(QString, cell);
    QFETCH(QString, font);
    QFETCH(QColor, textColour);
    // A copy taken before anything is changed. The palette belongs to the whole application, so
    // without putting it back the later tests would run under the dark theme.
    const QPalette usual = QApplication::palette();
    if (darkTheme) {
        // A dark theme as GTK's or KDE's dark colours give it to Qt.
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
        dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
        dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
        QApplication::setPalette(dark);
        // The window made afresh under the theme, as at the program's start.
        Stop();
        Start();
    }
    // A guard rather than a last statement, because a failing QCOMPARE returns from the function
    // at once. It refers to usual, which is declared earlier and so is still there when the guard
    // runs.
    const auto restore = qScopeGuard([&usual] { QApplication::setPalette(usual); });
    // Makes sure the theme really reached the window; otherwise the dark rows could pass without
    // testing anything. In the light row the colours must differ, so both sides are false.
    QCOMPARE(Window().palette().color(QPalette::WindowText) == QColor(0xF0, 0xF0, 0xF0), darkTheme);
    SetClipboardText(SampleList());
    Click("copyFromEdtButton");
    // The window starts on yellow, so that row goes without the dialog.
    if (cellColour != QColor(Qt::yellow))
        ChooseColour(cellColour);
    ClickPublish();

    // The golden document of the sample, in the cell colour and its text colour.
    QFile golden(QStringLiteral(TABLEAU_SOURCE_DIR
                                "/tests/data/absences-deux-semaines.clipboard.cp1252.html"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = golden.readAll();
    // The golden file is stored in Windows-1252 while the clipboard's HTML is UTF-8. It is decoded
    // to a QString here and encoded again for the comparison.
    QString expected = FromWindows1252(std::string(bytes.constData(), bytes.size()));
    // The file has yellow cells and black text. The cell colour is replaced wherever it appears,
    // the text colour only within color="..."; the match is case-sensitive, so BGCOLOR is left
    // alone. For the yellow row both replacements change nothing.
    expected.replace(QStringLiteral("#FFFF00"), cell)
            .replace(QStringLiteral("color=\"#000000\""), QStringLiteral("color=\"%1\"").arg(font));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/html")),
             expected.toUtf8());

    // The view draws the cells as the document shows them: a filled heading, an empty cell on
    // the page's white, the text in the published colour.
    auto *view = Window().findChild<PublishedTableView *>();
    QCOMPARE(view->Model().index(0, 0).data(Qt::ForegroundRole).value<QColor>(), textColour);
    QCOMPARE(view->Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(), cellColour);
    const QImage shown = view->viewport()->grab().toImage();
    const QRectF heading = view->CellRect(0, 0);
    QCOMPARE(shown.pixelColor(QPointF(heading.center().x(), heading.bottom() - 5).toPoint()),
             cellColour);
    // Some of the heading's text is drawn in the text colour.
    bool textDrawn = false;
    // Looks for one pixel of exactly the text colour, since the edges of letters may be blended
    // with the cell colour. It keeps two pixels away from the cell's edges, so a border cannot
    // pass for text, and both loops stop at the first hit.
    for (int x = int(heading.left()) + 2; x < int(heading.right()) - 2 && !textDrawn; ++x)
        for (int y = int(heading.top()) + 2; y < int(heading.bottom()) - 2 && !textDrawn; ++y)
            textDrawn = shown.pixelColor(x, y) == textColour;
    QVERIFY(textDrawn);
    // Around the table, the page is white as a browser's, whatever the theme's base colour.
    QCOMPARE(shown.pixelColor(QPointF(heading.left() - 7, heading.center().y()).toPoint()),
             QColor(Qt::white));
}

// The column counts are those of the imported week, one more than the published table has: 6 here
// for the five days that are published, 7 with Saturday.
void WindowTest::optionsAreReadByTheImport_data()
{
    QTest::addColumn<bool>("clickSamedi");
    QTest::addColumn<bool>("clickGroupes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("tuesdayHeading");
    QTest::addColumn<QString>("tuesdayEntry");
    QTest::addColumn<QString>("saturdayEntry");
    QTest::newRow("as at start: groups kept, Saturday dropped")
            << false << false << 6 << "Mardi_08_Janvier" << GroupEntry << "";
    QTest::newRow("Samedi checked keeps Saturday")
            << true << false << 7 << "Mardi_08_Janvier" << GroupEntry
            << QString::fromUtf16(u"5C   \n10h00 \u00E0 12h00\nGymnase");
    // The group was Tuesday's only absence. Once it is dropped nothing gives the day its date, so
    // the heading is "Mardi" and not "Mardi_08_Janvier".
    QTest::newRow("Garder Groupes unchecked drops the group, the heading stays bare")
            << false << true << 6 << "Mardi"
            << ""
            << "";
}

void WindowTest::optionsAreReadByTheImport()
{
    QFETCH(bool, clickSamedi);
    QFETCH(bool, clickGroupes);
    QFETCH(int, columns);
    QFETCH(QString, tuesdayHeading);
    QFETCH(QString, tuesdayEntry);
    QFETCH(QString, saturdayEntry);
    // The clicks come before the import, since the boxes are disabled after it. Each click
    // reverses the box's starting state: Saturday off, groups on.
    if (clickSamedi)
        Click("saturdayCheckBox");
    if (clickGroupes)
        Click("keepGroupsCheckBox");
    SetClipboardText(List);
    Click("copyFromEdtButton");
    QCOMPARE(State(), Imported());
    const StringTable &week = Window().WeekTable();
    // Cell() takes the column first, then the row: column 2 is Tuesday and column 6 Saturday, row
    // 0 the headings and row 1 the first entries. Where Saturday is dropped, column 6 lies beyond
    // the count of 6 and is expected to read as empty.
    QCOMPARE(week.ColCount(), columns);
    QCOMPARE(QString::fromStdString(Windows1252ToUtf8(week.Cell(2, 0))), tuesdayHeading);
    QCOMPARE(QString::fromStdString(Windows1252ToUtf8(week.Cell(2, 1))), tuesdayEntry);
    QCOMPARE(QString::fromStdString(Windows1252ToUtf8(week.Cell(6, 1))), saturdayEntry);
}

// Clicking the disabled boxes must change neither their ticks nor the window, so they go on
// showing the options that the imported table was made with.
void WindowTest::optionsAreFrozenAfterImport()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    Click("saturdayCheckBox");
    Click("keepGroupsCheckBox");
    QCOMPARE(Control<QCheckBox>("saturdayCheckBox")->isChecked(), false);
    QCOMPARE(Control<QCheckBox>("keepGroupsCheckBox")->isChecked(), true);
    QCOMPARE(State(), Imported());
}

void WindowTest::noTextOnClipboardDoesNothing_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("empty clipboard") << QString();
    QTest::newRow("HTML without text") << QStringLiteral("<b>Professeurs</b>");
}

void WindowTest::noTextOnClipboardDoesNothing()
{
    QFETCH(QString, html);
    // A null string, as opposed to an empty one, stands for the row that puts nothing on the
    // clipboard.
    if (!html.isNull()) {
        auto *data = new QMimeData;
        data->setHtml(html);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    }
    Click("copyFromEdtButton");
    QCOMPARE(Boxes(), QList<BoxShown>());
    QCOMPARE(State(), Waiting());
    // Both tables must equal freshly constructed ones: the press stored nothing, not even an empty
    // import.
    QCOMPARE(Window().ImportTable(), StringTable());
    QCOMPARE(Window().WeekTable(), StringTable());
}

// The headings are matched exactly, letter case included, and each needs its TAB after it, even
// the last. The messages are compared character for character, with their leading space and the
// spelling "date" in lower case.
void WindowTest::missingColumnShowsMessage_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    QTest::newRow("Professeurs missing") << "Prof\tClasse\tSalle\tDate\t\r\n"
                                         << " Format incorrect , Manque la colonne Profs";
    QTest::newRow("classe in lower case") << "Professeurs\tclasse\tSalle\tDate\t\r\n"
                                          << " Format incorrect , Manque la colonne Classe";
    QTest::newRow("Salle missing") << "Professeurs\tClasse\tDate\t\r\n"
                                   << " Format incorrect , Manque la colonne Salle";
    QTest::newRow("Date without its TAB") << "Professeurs\tClasse\tSalle\tDate\r\n"
                                          << " Format incorrect , Manque la colonne date";
    // Here the clipboard does have a text format, only without characters. That is an import with
    // every column missing, and Profs is the one reported; a clipboard without any text format is
    // passed over in silence instead.
    QTest::newRow("text format present, no characters")
            << ""
            << " Format incorrect , Manque la colonne Profs";
}

void WindowTest::missingColumnShowsMessage()
{
    QFETCH(QString, list);
    QFETCH(QString, message);
    SetClipboardText(list);
    Click("copyFromEdtButton");
    QCOMPARE(Boxes(), QList<BoxShown>({{"message", Caption, message}}));
    QCOMPARE(State(), Waiting());
}

void WindowTest::badDateShowsErrorBox_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("error");
    // 2013 is not a leap year, so the text is well formed but the day does not exist. The message
    // differs from the next row's, where the day is not a number at all.
    QTest::newRow("a day that does not exist") << "29/02/13 de 08h00"
                                               << "Argument incorrect pour l'encodage de date.";
    // The day is read from the first two characters whatever they are. With one digit they are
    // "8/", which the message quotes as it was read.
    QTest::newRow("a one-digit day")
            << "8/01/13 de 08h00"
            << QString::fromUtf16(u"'8/' n'est pas une valeur enti\u00E8re correcte.");
    QTest::newRow("a year cut short is no date, not the year 201")
            << "08/01/1"
            << "Argument incorrect pour l'encodage de date.";
}

void WindowTest::badDateShowsErrorBox()
{
    QFETCH(QString, date);
    QFETCH(QString, error);
    // The absences begin on the third line: the first holds the headings and the second a total,
    // as in a copied list. The date under test stands in the only absence.
    SetClipboardText(
            QStringLiteral("Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\nM. A\t4A\t101\t") +
            date + QStringLiteral("\t\r\n"));
    Click("copyFromEdtButton");
    QCOMPARE(Boxes(), QList<BoxShown>({{"error", Caption, error}}));
    QCOMPARE(State(), Waiting());
}

// The first absence of the bad list is valid and the second has 31 February, so the import fails
// after it has already read something. That is what makes leftovers possible, and 9Z and 999 easy
// to recognise among them.
void WindowTest::failedImportThenGoodOne()
{
    SetClipboardText(QStringLiteral("Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\n"
                                    "M. A\t9Z\t999\t01/01/13\t\r\nM. A\t4A\t101\t31/02/13\t\r\n"));
    Click("copyFromEdtButton");
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(State(), Waiting());

    SetClipboardText(List);
    Click("copyFromEdtButton");
    // The recorded boxes add up over the test: still one means that the good import showed none.
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(State(), Imported());
    // Nothing of the failed list survives.
    const ImportResult fresh = ImportAbsences(ToWindows1252(List), {});
    QCOMPARE(Window().ImportTable(), fresh.importTable);
    QCOMPARE(Window().WeekTable(), fresh.weekTable);
    QCOMPARE(Window().Columns(), fresh.columns);
}

void WindowTest::clipboardTextBecomesWindows1252()
{
    SetClipboardText(QString::fromUtf16(
            u"Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\n"
            u"M. A\t\u00C9co \u20AC\t\u6559 \U0001F600\t07/01/13 de 08h00 \u00E0 09h00\t\r\n"));
    Click("copyFromEdtButton");
    QCOMPARE(State(), Imported());
    // É becomes C9, the euro sign 80 and à E0. A character without a Windows-1252 code becomes one
    // question mark, even the emoji, which takes two UTF-16 units. The literal is split after \xC9
    // because the "c" that follows would otherwise be read as another hexadecimal digit.
    QCOMPARE(Window().WeekTable().Cell(1, 1),
             std::string("\xC9"
                         "co \x80   \n08h00 \xE0 09h00\n? ?"));
}

// The clipboard is overwritten between the two presses, so the second check can only pass if the
// table was really put out again, with the same HTML and text as before.
void WindowTest::publishingTwice()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    ClickPublish();
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    SetClipboardText(QStringLiteral("pasted elsewhere"));
    ClickPublish();
    QCOMPARE(State(), Published(3, 5));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(), html);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), WeekTabSeparated);
}

// Holds the one thread of the pool that writes the published texts, so that they are written only
// once it is released: what the window does meanwhile is then certain, however fast the writing.
class WritingHeld
{
public:
    // The usual thread count is remembered before it is cut to one, so that Release() can restore
    // it for the tests that follow.
    WritingHeld() : count(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        // The task occupies the only thread, and whatever is started afterwards waits in the
        // pool's queue. It uses this object's semaphore, so the object must not go away before the
        // task has ended.
        QThreadPool::globalInstance()->start([this] { released.acquire(); });
    }
    // Covers a test that fails and returns early. Without it the pool's thread would wait for ever
    // on a semaphore that no longer exists.
    ~WritingHeld() { Release(); }
    void Release()
    {
        // Makes a second call do nothing, since the destructor calls this again after a test has
        // already released the thread.
        if (!held)
            return;
        held = false;
        // The order matters: first the waiting task is let go, then the pool finishes it and the
        // writings queued behind it, and only then does the usual thread count come back. Waiting
        // before releasing would never end.
        released.release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(count);
    }

private:
    int count;
    bool held = true;
    // Starts with nothing available, so acquire() blocks until Release() adds one.
    QSemaphore released;
};

void WindowTest::publishingReturnsBeforeTheTable()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    QSignalSpy published(&Window(), &MainWindow::TablePublished);
    WritingHeld writing;
    // Called directly and not through ClickPublish(), as the table cannot come out while the
    // thread is held.
    Window().PublishClick();
    // The window goes back to its events while the texts are written: nothing is out yet.
    QCOMPARE(published.count(), 0);
    // The clipboard still has the imported list: it is not emptied or half filled while the
    // writing is under way.
    QCOMPARE(QGuiApplication::clipboard()->text(), List);
    QCOMPARE(Control("hintStrip")->isVisible(), false);
    // A second press before the table is out adds nothing: one table is published.
    Window().PublishClick();
    writing.Release();
    QTRY_COMPARE(published.count(), 1);
    // Gives a second writing, if the extra press had started one, the time to finish; the posted
    // events then deliver its result. Only after both does a count of one prove that there was a
    // single publishing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(published.count(), 1);
    QCOMPARE(State(), Published(3, 5));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), WeekTabSeparated);
    // Once it is out, pressing again publishes again.
    ClickPublish();
    QCOMPARE(published.count(), 2);
}

void WindowTest::colourAtTheClickWhileWriting()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    QSignalSpy published(&Window(), &MainWindow::TablePublished);
    WritingHeld writing;
    Window().PublishClick();
    // The dialog opens, is answered and closes while the writing is held, which also shows that
    // the window still handles its events then.
    ChooseColour(QColor(0x99, 0xCC, 0xFF));
    writing.Release();
    QTRY_COMPARE(published.count(), 1);
    // The view and the clipboard hold the table in the colour of the press.
    const auto *view = Window().findChild<PublishedTableView *>();
    QCOMPARE(view->Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(Qt::yellow));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(),
             ExpectedHtml(WeekRows, QStringLiteral("#FFFF00"), QStringLiteral("#000000")));
}

void WindowTest::colourDialogConfirmedAndCancelled()
{
    // Filled in by the answer while the dialog is open, and checked afterwards, when the dialog is
    // closed.
    QColor opensOn;
    // Answers the dialog with choice (none: left as it opened), confirmed or cancelled.
    const auto answer = [this, &opensOn](std::optional<QColor> choice, bool confirm) {
        // Returns the function that WithModal will call later. choice and confirm are copied into
        // it because they are gone by then; opensOn belongs to the test function and outlives it,
        // so a reference will do.
        return [this, &opensOn, choice, confirm](QColorDialog *dialog) {
            QCOMPARE(dialog, Control<QColorDialog>("colourDialog"));
            // The buttons pressed below are Qt widgets inside the dialog; a native dialog would
            // offer no such children to click.
            QCOMPARE(dialog->testOption(QColorDialog::DontUseNativeDialog), true);
            opensOn = dialog->currentColor();
            if (choice)
                dialog->setCurrentColor(*choice);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QTest::mouseClick(
                    buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                    Qt::LeftButton);
        };
    };
    const auto open = [this] { Click("colourButton"); };
    const auto colourIs = [this](const QColor &colour) {
        // The extra parentheses keep the commas between the braces from being read as separate
        // arguments of the macro. The cell colour and the swatch are checked together, so neither
        // can change without the other.
        QCOMPARE(Window().CellColour(),
                 (Rgb{static_cast<unsigned char>(colour.red()),
                      static_cast<unsigned char>(colour.green()),
                      static_cast<unsigned char>(colour.blue())}));
        QCOMPARE(Control("colourSwatch")->palette().color(QPalette::Window), colour);
    };
    const QColor yellow(0xFF, 0xFF, 0x00);
    const QColor blue(0x99, 0xCC, 0xFF);

    // It opens on the cells' yellow, and OK at once keeps it (not black cells under black text).
    QCOMPARE(WithModal<QColorDialog>(open, answer(std::nullopt, true)), true);
    QCOMPARE(opensOn, yellow);
    colourIs(yellow);

    QCOMPARE(WithModal<QColorDialog>(open, answer(blue, true)), true);
    QCOMPARE(opensOn, yellow);
    colourIs(blue);

    // Cancelled: nothing changes.
    QCOMPARE(WithModal<QColorDialog>(open, answer(QColor(Qt::red), false)), true);
    QCOMPARE(opensOn, blue);
    colourIs(blue);

    // Next time: the cell colour, not the one left in the dialog when cancelling.
    QCOMPARE(WithModal<QColorDialog>(open, answer(QColor(Qt::green), false)), true);
    QCOMPARE(opensOn, blue);
    // Choosing colours before an import leaves everything else in the window as it was at start.
    QCOMPARE(State(), Waiting());
}

void WindowTest::anotherColourBetweenTwoPresses()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    ClickPublish();
    ChooseColour(QColor(0x99, 0xCC, 0xFF));
    // A new colour after publishing changes nothing that is already out; it waits for the next
    // press.
    QCOMPARE(State(), Published(3, 5));
    // The view and the clipboard still hold the table of the first press.
    const auto *view = Window().findChild<PublishedTableView *>();
    QCOMPARE(view->Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(Qt::yellow));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(),
             ExpectedHtml(WeekRows, QStringLiteral("#FFFF00"), QStringLiteral("#000000")));
    ClickPublish();
    // Only the background differs from the first document: light blue still takes black text.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(),
             ExpectedHtml(WeekRows, QStringLiteral("#99CCFF"), QStringLiteral("#000000")));
    QCOMPARE(view->Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(0x99, 0xCC, 0xFF));
    QCOMPARE(view->Model().index(1, 2).data(Qt::BackgroundRole).value<QColor>(),
             QColor(Qt::white)); // Wednesday: no absence
}

void WindowTest::copyInTheViewPublishesAgain()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    // The view is the same object before and after publishing; it is only given another table, so
    // the pointer stays good throughout the test.
    auto *view = Window().findChild<PublishedTableView *>();
    // Nothing to copy while the view is empty.
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), List);

    ClickPublish();
    ChooseColour(QColor(0x99, 0xCC, 0xFF));
    // Made after the first publishing, so it counts only what the shortcut brings about.
    QSignalSpy published(&Window(), &MainWindow::TablePublished);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The shortcut returns before the table is out, as the button does, so the clipboard may be
    // read only once the signal has come.
    QTRY_COMPARE(published.count(), 1);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(clipboard->formats(), QStringList({"text/html", "text/plain"}));
    QCOMPARE(clipboard->html(),
             ExpectedHtml(WeekRows, QStringLiteral("#99CCFF"), QStringLiteral("#000000")));
    QCOMPARE(clipboard->text(), WeekTabSeparated);
    // The view shows the table just published, in its colour.
    QCOMPARE(view->Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(0x99, 0xCC, 0xFF));
}

void WindowTest::realMessageBoxes_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    QTest::newRow("message box: no icon") << false << int(QMessageBox::NoIcon);
    QTest::newRow("error box: error icon") << true << int(QMessageBox::Critical);
}

// Shows the boxes for real, without the fixture's recorder. The answer only notes what it sees and
// presses OK; the comparisons follow once the box is closed.
void WindowTest::realMessageBoxes()
{
    QFETCH(bool, error);
    QFETCH(int, icon);
    StandardMessageBoxes standard;
    // Holds something that looks like a tag. With automatic format detection a message quoting
    // such text could be shown as markup, so the box must use plain text and show the brackets.
    const QString text = QStringLiteral("'<b>' n'est pas une valeur");
    QString title, shownText;
    // No icon has the value -1, and the format below also starts on a value other than the
    // expected one, so details that were never read from the box cannot pass the comparisons.
    int shownIcon = -1;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QPoint centre;
    const bool shown = WithModal<QMessageBox>(
            [&] {
                if (error)
                    standard.ShowError(QStringLiteral("Tableau-absences"), text);
                else
                    standard.ShowMessage(QStringLiteral("Tableau-absences"), text);
            },
            [&](QMessageBox *box) {
                title = box->windowTitle();
                shownText = box->text();
                format = box->textFormat();
                shownIcon = box->icon();
                buttons = box->standardButtons();
                // Read before the click, while the box is still on the screen. The frame is
                // included, as the whole box has to be centred in the screen's available area.
                centre = box->frameGeometry().center();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
    QCOMPARE(shown, true);
    QCOMPARE(title, QStringLiteral("Tableau-absences"));
    QCOMPARE(shownText, text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(centre, QGuiApplication::primaryScreen()->availableGeometry().center());
}

// A second window, made without the fixture and its recorder, brings up a real QMessageBox. This
// covers the way from the button to the box, with the test program's own title as the caption.
void WindowTest::realBoxFromTheWindow()
{
    MainWindow standalone;
    standalone.show();
    SetClipboardText(QStringLiteral("Professeurs\tClasse\tSalle\r\n"));
    QString title, text;
    const bool shown = WithModal<QMessageBox>(
            [&] {
                // The button is looked up in this window, since the fixture's window has one of
                // the same name.
                QTest::mouseClick(
                        standalone.findChild<QWidget *>(QStringLiteral("copyFromEdtButton")),
                        Qt::LeftButton);
            },
            [&](QMessageBox *box) {
                title = box->windowTitle();
                text = box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
    QCOMPARE(shown, true);
    QCOMPARE(title, Caption);
    QCOMPARE(text, QStringLiteral(" Format incorrect , Manque la colonne Salle"));
    // After the message the copy button is still there, so the user can copy a better list and try
    // again.
    QCOMPARE(standalone.findChild<QWidget *>(QStringLiteral("copyFromEdtButton"))->isVisible(),
             true);
}

void WindowTest::frenchStandardDialogs()
{
    QTranslator translator;
    // Installed before the dialog is constructed, so that the buttons are made with their French
    // texts.
    QCOMPARE(InstallFrenchTranslations(translator), true);
    QColorDialog dialog;
    dialog.setOptions(QColorDialog::DontUseNativeDialog);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    // Taken out before the local translator goes away, and so that later tests are not run in
    // French.
    QCoreApplication::removeTranslator(&translator);
}

// The title is the file name without its folders, cut at its first full stop, with a capital first
// letter and the rest in lower case: "C:/Program Files/Tableau/TABLEAU.EXE" gives "TABLEAU" and
// then "Tableau".
void WindowTest::programTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("Linux program") << "/usr/bin/tableau-absences"
                                   << "Tableau-absences";
    QTest::newRow("Windows program, upper case") << "C:/Program Files/Tableau/TABLEAU.EXE"
                                                 << "Tableau";
    QTest::newRow("cut at the first full stop") << "/opt/tableau.absences.exe"
                                                << "Tableau";
    QTest::newRow("a full stop in the folder does not count") << "/opt/v1.2/Absences"
                                                              << "Absences";
    // A backslash separates folders on every platform the test runs on, not only on Windows.
    QTest::newRow("backslash folders") << "C:\\Outils\\Absences.exe"
                                       << "Absences";
    // The change of case covers accented letters: É stays a capital in first place, È becomes è.
    QTest::newRow("accented letters") << QString::fromUtf16(u"/x/\u00C9L\u00C8VES.EXE")
                                      << QString::fromUtf16(u"\u00C9l\u00E8ves");
    // Nothing stands before the first full stop, so the title is empty and not "hidden".
    QTest::newRow("name that starts with a full stop") << "/x/.hidden"
                                                       << "";
}

void WindowTest::programTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ProgramTitle(path), title);
}

void WindowTest::instructionPicture()
{
    // The committed picture: 893 x 233, 8 bits per channel, RGB (colour type 2): 24 bits.
    QFile png(QStringLiteral(TABLEAU_SOURCE_DIR "/window/resources/instructions.png"));
    QCOMPARE(png.open(QIODevice::ReadOnly), true);
    // 26 bytes are just enough: 8 of signature, 4 of chunk length, 4 of chunk name, 4 each for
    // width and height, then the bit depth at offset 24 and the colour type at 25.
    const QByteArray header = png.read(26);
    QCOMPARE(header.left(8), QByteArray("\x89PNG\r\n\x1A\n"));
    QCOMPARE(header.mid(12, 4), QByteArray("IHDR"));
    // PNG stores its numbers with the high byte first, so they are converted and not read as the
    // machine's own integers.
    QCOMPARE(qFromBigEndian<quint32>(header.constData() + 16), 893u);
    QCOMPARE(qFromBigEndian<quint32>(header.constData() + 20), 233u);
    QCOMPARE(int(header.at(24)), 8);
    QCOMPARE(int(header.at(25)), 2);
}

// A press while the table is being written starts no second writing, and a colour chosen in
// between does not win: the one table published is the first press's, yellow.
void WindowTest::pressWhileWritingStartsNoSecondWriting()
{
    SetClipboardText(List);
    Click("copyFromEdtButton");
    QSignalSpy published(&Window(), &MainWindow::TablePublished);
    WritingHeld writing;
    Window().PublishClick();
    ChooseColour(QColor(0x99, 0xCC, 0xFF));
    // By now the chosen colour is light blue. If this press were taken up, a second table would
    // come out, or the first in the wrong colour.
    Window().PublishClick();
    writing.Release();
    QTRY_COMPARE(published.count(), 1);
    // As a second writing would end later than the first, the pool and the posted events are both
    // run dry before counting again.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(published.count(), 1);
    const auto *view = Window().findChild<PublishedTableView *>();
    QCOMPARE(view->Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(Qt::yellow));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->html(),
             ExpectedHtml(WeekRows, QStringLiteral("#FFFF00"), QStringLiteral("#000000")));
}

// Supplies main() with the application object that widgets need, then runs the slots. The moc
// output is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
