// What a copy of the whole published table offers, and the conversions at the clipboard's edge.

#include "ClipboardPublishing.h"
#include "Windows1252Text.h"
#include "WriteHtmlTable.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Checks the Windows-1252 conversions in both directions from rows of data, then the clipboard
// data made from a small table. Each function ending in _data fills the rows that the slot of the
// same name fetches, one run per row; the last test builds its own input. Non-ASCII characters are
// written as escapes, so the expected values don't depend on the source file's encoding.
QByteArray Bytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class ClipboardPublishingTest : public QObject
{
    Q_OBJECT

private slots:
    void fromWindows1252_data();
    void fromWindows1252();
    void toWindows1252_data();
    void toWindows1252();
    void mimeDataOffersHtmlInUtf8AndTabSeparatedText();
};

void ClipboardPublishingTest::fromWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii stays") << QByteArray("Lundi 4A") << QStringLiteral("Lundi 4A");
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the c and
    // e of "cembre" would join \xE9.
    QTest::newRow("e acute is byte 233") << QByteArray("d\xE9"
                                                       "cembre")
                                         << QString::fromUtf16(u"d\u00E9cembre");
    QTest::newRow("euro, quote and oe from the 0x80 row")
            << QByteArray("\x80\x92\x9C") << QString::fromUtf16(u"\u20AC\u2019\u0153");
    QTest::newRow("undefined byte 0x81 is the C1 control")
            << QByteArray("\x81") << QString::fromUtf16(u"\u0081");
    // Both lengths are given: without them each side would stop at the NUL and the row would only
    // compare "a" with "a".
    QTest::newRow("NUL is kept") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\u0000b", 3);
}

void ClipboardPublishingTest::fromWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(FromWindows1252(std::string_view(bytes.constData(), bytes.size())), expected);
}

void ClipboardPublishingTest::toWindows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ascii stays") << QStringLiteral("Classe\tSalle") << QByteArray("Classe\tSalle");
    QTest::newRow("accents of the Latin-1 range")
            << QString::fromUtf16(u"\u00E0 \u00E9\u00E8 \u00E7")
            << QByteArray("\xE0 \xE9\xE8 \xE7");
    QTest::newRow("euro and typographic quote from the 0x80 row")
            << QString::fromUtf16(u"\u20AC\u2019") << QByteArray("\x80\x92");
    QTest::newRow("a character outside the code page becomes ?")
            << QString::fromUtf16(u"salle \u6559") << QByteArray("salle ?");
    QTest::newRow("a surrogate pair is one character, one ?")
            << QString::fromUtf16(u"a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("a lone surrogate becomes ?")
            << QString(QChar(0xD800)) + QStringLiteral("x") << QByteArray("?x");
    QTest::newRow("C1 control U+0081 goes back to byte 0x81")
            << QString::fromUtf16(u"\u0081") << QByteArray("\x81");
}

void ClipboardPublishingTest::toWindows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(ToWindows1252(text)), expected);
}

void ClipboardPublishingTest::mimeDataOffersHtmlInUtf8AndTabSeparatedText()
{
    // SetCell takes the column first: both cells go in column 1, rows 0 and 1. Column 0 stays
    // unfilled, and the expected text has no tab for it.
    StringTable week(2, 2);
    week.SetCell(1, 0,
                 "Mardi_08_D\xE9"
                 "cembre");
    week.SetCell(1, 1, "3B   \n10h00\nCDI");
    const PublishedTable published = WritePublishedTable(week, 3, {Yellow, Black});
    const auto data = MakeTableMimeData(published);
    QCOMPARE(data->formats(), QStringList({"text/html", "text/plain"}));

    const QByteArray html = data->data(QStringLiteral("text/html"));
    // Replacing this one byte is enough, as é is the only accented character put in the table.
    QCOMPARE(html, Bytes(published.clipboardHtml).replace("\xE9", "\xC3\xA9"));
    // The cell with line breaks is quoted, so they don't read as new rows; its trailing spaces are
    // kept.
    QCOMPARE(data->text(), QString::fromUtf16(u"Mardi_08_D\u00E9cembre\n\"3B   \n10h00\nCDI\"\n"));
}

// Nothing here needs a window or the system clipboard, so a core application is enough.
QTEST_GUILESS_MAIN(ClipboardPublishingTest)
#include "ClipboardPublishingTest.moc"
