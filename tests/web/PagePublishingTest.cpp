// The web page's side of the core gives what the window gives: the same table on the clipboard in
// the same two formats, and the same texts in its boxes, for the same copied text.

#include "PagePublishing.h"
#include "ColourDialogAnswer.h"
#include "MainWindow.h"
#include "RecordingBoxes.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <string>

namespace {

// The length is passed on, so a NUL byte would not cut the text short, and nothing is decoded: the
// tests compare the UTF-8 bytes themselves.
QByteArray Bytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString Sample()
{
    return QString::fromStdString(ReadSourceFile("samples/absences-deux-semaines.txt"));
}

// What the window does with a copied text: the box it shows, or what its publishing leaves on
// the clipboard (text/html, text/plain).
struct WindowResult
{
    // A box ends the run before anything is published, so when this list is not empty both texts
    // below stay empty.
    QList<BoxShown> boxes;
    QString html;
    QString text;
};

// Drives a new window through the user's steps: options, copied text, colour, then publishing. It
// returns early, with empty html and text, when taking the list shows a box or when the table is
// not published in time.
WindowResult RunWindow(const QString &copied, bool keepSaturday, bool keepGroups, QColor colour)
{
    WindowResult result;
    // The list is shared because the RecordingBoxes is handed over to the window; this pointer
    // still reads what it recorded.
    const auto boxes = std::make_shared<QList<BoxShown>>();
    MainWindow form(std::make_unique<RecordingBoxes>(boxes));
    form.findChild<QCheckBox *>(QStringLiteral("saturdayCheckBox"))->setChecked(keepSaturday);
    form.findChild<QCheckBox *>(QStringLiteral("keepGroupsCheckBox"))->setChecked(keepGroups);
    QGuiApplication::clipboard()->setText(copied);
    form.CopyFromEdtClick();
    // Copied before the later clicks, so the result holds only the boxes shown up to the taking of
    // the list.
    result.boxes = *boxes;
    if (!result.boxes.isEmpty())
        return result;
    // The answer has to be prepared before the click that asks for the colour.
    AnswerNextColourDialog(colour);
    form.ColourClick();
    // The table reaches the clipboard through the event loop, once its texts are written.
    QSignalSpy published(&form, &MainWindow::TablePublished);
    // The spy is already listening here, so a signal sent during the click itself is counted. The
    // check for an empty spy then matters: wait() returns true only for a new signal, and would
    // run to its timeout if the only one had already come.
    form.PublishClick();
    if (published.isEmpty() && !published.wait())
        return result;
    result.html = QGuiApplication::clipboard()->mimeData()->html();
    result.text = QGuiApplication::clipboard()->mimeData()->text();
    return result;
}

// The start of a copied list: the column titles, then a Total line with the same five tab-ended
// cells. Rows append their own absence lines to it.
const QString Heading = QStringLiteral("Professeurs\tMati\u00E8re\tClasse\tSalle\tDate\t\r\n"
                                       "Total\t\t\t\t\t\r\n");

} // namespace

// Qt Test pairs each slot with the one named after it plus "_data", and runs it once for each row
// added there. A column's name and type must match the QFETCH that reads it.
class PagePublishingTest : public QObject
{
    Q_OBJECT

private slots:
    void sameClipboardAsTheWindow_data();
    void sameClipboardAsTheWindow();
    void boxTexts_data();
    void boxTexts();
    void outcomeTexts_data();
    void outcomeTexts();
};

// The colour is one number, 0xRRGGBB, and textColour is the font colour expected on cells of that
// colour: black on yellow (0xFFFF00), white on navy (0x000080).
void PagePublishingTest::sameClipboardAsTheWindow_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("keepSaturday");
    QTest::addColumn<bool>("keepGroups");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("textColour");
    const QString sample = Sample();
    // An empty sample stops here, before a row is built on it.
    QVERIFY(!sample.isEmpty());
    QTest::newRow("sample, options at start") << sample << false << true << 0xFFFF00 << "#000000";
    QTest::newRow("sample, Saturday kept, groups dropped, blue")
            << sample << true << false << 0x99CCFF << "#000000";
    QTest::newRow("sample on navy cells: white text")
            << sample << false << true << 0x000080 << "#FFFFFF";
    // A character outside the code page becomes '?' on both roads: an emoji (a surrogate pair
    // for the window, four UTF-8 bytes for the page) and a Greek letter.
    QTest::newRow("characters outside Windows-1252") << Heading +
                    QString::fromUtf16(u"M. \u03A9\t\u00C9co\t4A \U0001F600\t\u20AC 101\t"
                                       u"07/12/15 de 08h00 \u00E0 09h00\t\r\n")
                                                     << false << true << 0x00FF00 << "#000000";
    // A lone CR ends a line on both roads; "&" is escaped in the HTML, kept in the text.
    QTest::newRow("lone CR ending a line, ampersand")
            << Heading + QStringLiteral("M. X\tMaths\t4A & 4B\tB\rC\t08/12/15 de 10h00\t\r\n")
            << true << true << 0x000000 << "#FFFFFF";
}

void PagePublishingTest::sameClipboardAsTheWindow()
{
    QFETCH(QString, copied);
    QFETCH(bool, keepSaturday);
    QFETCH(bool, keepGroups);
    QFETCH(int, colour);
    QFETCH(QString, textColour);
    const ImportOptions options{keepSaturday, keepGroups};
    // Each cast keeps the low eight bits: 0x99CCFF gives 0x99, then 0x99CC cut to 0xCC, then 0xFF.
    const Rgb cell{static_cast<unsigned char>(colour >> 16),
                   static_cast<unsigned char>(colour >> 8), static_cast<unsigned char>(colour)};

    const WindowResult window =
            RunWindow(copied, keepSaturday, keepGroups, QColor::fromRgb(colour));
    // A box would mean that nothing was published, and the comparisons below would then be made
    // with empty texts.
    QCOMPARE(window.boxes.size(), 0);

    // Kept in a variable because the string_view below only points into these bytes.
    const QByteArray utf8 = copied.toUtf8();
    const ImportResult import =
            ImportCopiedText(std::string_view(utf8.constData(), utf8.size()), options);
    QCOMPARE(import.status, ImportStatus::Imported);
    const PageTexts page = PublishForPage(import.weekTable, cell);
    QCOMPARE(Bytes(page.clipboardHtml), window.html.toUtf8());
    QCOMPARE(Bytes(page.plainText), window.text.toUtf8());
    // Both in the text colour that reads on the cells, and only in it.
    const QString fontTag = QStringLiteral("<font color=\"%1\"").arg(textColour);
    // Equal counts mean that no font tag starts with another colour. They would also be equal at
    // zero, so the next check asks for at least one.
    QCOMPARE(window.html.count(QStringLiteral("<font ")), window.html.count(fontTag));
    QVERIFY(window.html.contains(fontTag));
}

void PagePublishingTest::boxTexts_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // The expected text keeps its leading space. The Matière column is absent too, yet the message
    // names Salle alone.
    QTest::newRow("no Salle column: the message as it is")
            << QStringLiteral("Professeurs\tClasse\tDate\t\r\n") << QStringLiteral("message")
            << QStringLiteral(" Format incorrect , Manque la colonne Salle");
    QTest::newRow("day that is no integer: the error box's text, with its full stop")
            << Heading + QStringLiteral("M. X\tMaths\t4A\t101\t3x/12/15 de 08h00\t\r\n")
            << QStringLiteral("error")
            << QString::fromUtf16(u"'3x' n'est pas une valeur enti\u00E8re correcte.");
    // Each part is a valid number here, unlike "3x" above; it is the date as a whole that fails,
    // since February has no 31st.
    QTest::newRow("day that does not exist")
            << Heading + QStringLiteral("M. X\tMaths\t4A\t101\t31/02/15 de 08h00\t\r\n")
            << QStringLiteral("error")
            << QStringLiteral("Argument incorrect pour l'encodage de date.");
    // An empty kind and an empty text stand for no box at all.
    QTest::newRow("good list: no box") << Sample() << QString() << QString();
}

// Checks each row twice: the page's text and kind worked out from the import, then the box
// recorded from the window for the same copied text.
void PagePublishingTest::boxTexts()
{
    QFETCH(QString, copied);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    const QByteArray utf8 = copied.toUtf8();
    const ImportResult import =
            ImportCopiedText(std::string_view(utf8.constData(), utf8.size()), {});
    QCOMPARE(QString::fromUtf8(Bytes(BoxText(import))), expected);
    // The page shows the error icon for a conversion error, as the window's error box does.
    const QString pageKind = import.status == ImportStatus::Imported ? QString()
            : import.status == ImportStatus::ConversionError         ? QStringLiteral("error")
                                                                     : QStringLiteral("message");
    QCOMPARE(pageKind, kind);

    const QList<BoxShown> windowBoxes = RunWindow(copied, false, true, Qt::yellow).boxes;
    // An empty expected text asks for no box, any other for exactly one.
    QCOMPARE(windowBoxes.size(), expected.isEmpty() ? 0 : 1);
    if (!windowBoxes.isEmpty()) {
        QCOMPARE(windowBoxes.front().kind, kind);
        QCOMPARE(windowBoxes.front().text, expected);
    }
}

// What the page says of a list, as UTF-8 bytes: its absences and weeks, and Saturday's left out.
void PagePublishingTest::outcomeTexts_data()
{
    QTest::addColumn<bool>("keepSaturday");
    QTest::addColumn<bool>("keepGroups");
    QTest::addColumn<QString>("listTaken");
    QTest::addColumn<QString>("saturdayLeftOut");
    QTest::newRow("sample, options at start: one Saturday absence left out")
            << false << true
            << QString::fromUtf16(u"Liste prise : 12 absences sur 2 semaines. Cliquez sur "
                                  u"\u00AB Coller dans le presse papiers \u00BB.")
            << QString::fromUtf16(u"1 absence du samedi laiss\u00E9e de c\u00F4t\u00E9 : "
                                  u"\u00AB Samedi \u00BB n'\u00E9tait pas coch\u00E9.");
    // The count goes from 12 to 11 although Saturday's absence is now kept, so dropping the groups
    // lowers it by more than that one. The empty last column means that nothing is said of
    // Saturday.
    QTest::newRow("sample, Saturday kept, groups dropped: nothing left out")
            << true << false
            << QString::fromUtf16(u"Liste prise : 11 absences sur 2 semaines. Cliquez sur "
                                  u"\u00AB Coller dans le presse papiers \u00BB.")
            << QString();
}

void PagePublishingTest::outcomeTexts()
{
    QFETCH(bool, keepSaturday);
    QFETCH(bool, keepGroups);
    QFETCH(QString, listTaken);
    QFETCH(QString, saturdayLeftOut);
    const QByteArray utf8 = Sample().toUtf8();
    const PageOutcomeTexts said = OutcomeTextsForPage(ImportCopiedText(
            std::string_view(utf8.constData(), utf8.size()), {keepSaturday, keepGroups}));
    QCOMPARE(Bytes(said.listTaken), listTaken.toUtf8());
    QCOMPARE(Bytes(said.saturdayLeftOut), saturdayLeftOut.toUtf8());
    // This text and the next are the same for both rows: they do not depend on the options or the
    // counts.
    QCOMPARE(Bytes(said.published),
             QString::fromUtf16(u"Tableau copi\u00E9 dans le presse-papiers. Collez-le (Ctrl+V) "
                                u"dans l'ENT, un tableur ou un traitement de texte.")
                     .toUtf8());
    QCOMPARE(Bytes(said.listAlreadyTaken),
             QString::fromUtf16(u"Une liste est d\u00E9j\u00E0 prise. Pour en prendre une autre, "
                                u"rechargez la page (touche F5).")
                     .toUtf8());
    // Only the beginning is compared, so the rest of this message can change without failing the
    // test.
    QVERIFY(said.emptyClipboard.starts_with("Le presse-papiers ne contient pas de texte"));
}

// Creates the application object before the slots run; the window, the clipboard and the spy's
// event loop need it.
QTEST_MAIN(PagePublishingTest)
#include "PagePublishingTest.moc"
