// What a copy of the whole published table offers, and the conversions at the clipboard's edge.

#include "ClipboardPublishing.h"
#include "Windows1252Text.h"
#include "WriteHtmlTable.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

QByteArray Bytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

StringTable Table(const std::vector<std::vector<std::string>> &rows)
{
    StringTable table(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c)
            table.SetCell(c, r, rows[r][c]);
    }
    return table;
}

} // namespace

Q_DECLARE_METATYPE(StringTable)

class ClipboardPublishingTest : public QObject
{
    Q_OBJECT

private slots:
    void fromWindows1252_data();
    void fromWindows1252();
    void toWindows1252_data();
    void toWindows1252();
    void tabSeparatedText_data();
    void tabSeparatedText();
    void clipboardHtml_data();
    void clipboardHtml();
    void mimeDataOffersHtmlInUtf8AndTabSeparatedText();
};

void ClipboardPublishingTest::fromWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii stays") << QByteArray("Lundi 4A") << QStringLiteral("Lundi 4A");
    QTest::newRow("e acute is byte 233") << QByteArray("d\xE9"
                                                       "cembre")
                                         << QString::fromUtf16(u"d\u00E9cembre");
    QTest::newRow("euro, quote and oe from the 0x80 row")
            << QByteArray("\x80\x92\x9C") << QString::fromUtf16(u"\u20AC\u2019\u0153");
    QTest::newRow("undefined byte 0x81 is the C1 control")
            << QByteArray("\x81") << QString::fromUtf16(u"\u0081");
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

void ClipboardPublishingTest::tabSeparatedText_data()
{
    QTest::addColumn<StringTable>("table");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("column 0 is left out, each row a line")
            << Table({{"x", "Lundi", "Mardi"}, {"y", "4A", "3B"}})
            << QByteArray("Lundi\tMardi\n4A\t3B\n");
    QTest::newRow("empty cells keep the grid")
            << Table({{"", "Lundi", "", ""}, {"", "", "", ""}}) << QByteArray("Lundi\t\t\n\t\t\n");
    QTest::newRow("an entry with line breaks goes between double quotes")
            << Table({{"", "4A   \n08h00 \xE0 09h00\n101", ""}})
            << QByteArray("\"4A   \n08h00 \xE0 09h00\n101\"\t\n");
    QTest::newRow("double quotes of a quoted cell are doubled")
            << Table({{"", "le \"CDI\"\n204"}}) << QByteArray("\"le \"\"CDI\"\"\n204\"\n");
    QTest::newRow("a double quote alone quotes the cell")
            << Table({{"", "5\""}}) << QByteArray("\"5\"\"\"\n");
    QTest::newRow("a TAB or a CR inside a cell quotes it")
            << Table({{"", "a\tb", "c\rd"}}) << QByteArray("\"a\tb\"\t\"c\rd\"\n");
    QTest::newRow("group names keep their angle brackets")
            << Table({{"", "<3 G 7>   \n14h25\n701 Fr"}})
            << QByteArray("\"<3 G 7>   \n14h25\n701 Fr\"\n");
}

void ClipboardPublishingTest::tabSeparatedText()
{
    QFETCH(StringTable, table);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(TabSeparatedText(table)), expected);
}

void ClipboardPublishingTest::clipboardHtml_data()
{
    QTest::addColumn<StringTable>("table");
    QTest::addColumn<QString>("cellColour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QByteArray>("expected");

    const StringTable week =
            Table({{"", "Lundi_07_Janvier", "Mardi"}, {"", "4A   \n08h00 \xE0 09h00\n101", ""}});
    QTest::newRow("yellow cells: style beside bgcolor, charset, fragment around the table")
            << week << QStringLiteral("FFFF00") << false
            << QByteArray("<html>\r\n"
                          "<head><meta charset=\"utf-8\"></head>\r\n"
                          "<body>\r\n"
                          "<!--StartFragment-->\r\n"
                          "  <table border=\"3\" width=\"800\" height=\"395\">\r\n"
                          "  <tr>\r\n"
                          "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                          "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                          "Lundi_07_Janvier</font></td>\r\n"
                          "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                          "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                          "Mardi</font></td>\r\n"
                          "  </tr>\r\n"
                          "  <tr>\r\n"
                          "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                          "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                          "4A   <BR>08h00 \xE0 09h00<BR>101</font></td>\r\n"
                          "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
                          "face=\"Arial\"> </font></td>\r\n"
                          "  </tr>\r\n"
                          "  </table>\r\n"
                          "<!--EndFragment-->\r\n"
                          "</body>\r\n"
                          "</html>\r\n");
    QTest::newRow("another colour and bold: the style follows the colour, tags stay")
            << Table({{"", "a<b"}}) << QStringLiteral("99CCFF") << true
            << QByteArray("<html>\r\n"
                          "<head><meta charset=\"utf-8\"></head>\r\n"
                          "<body>\r\n"
                          "<!--StartFragment-->\r\n"
                          "  <table border=\"3\" width=\"800\" height=\"395\">\r\n"
                          "  <tr>\r\n"
                          "    <td BGCOLOR=\"#99CCFF\" style=\"background-color:#99CCFF\" "
                          "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                          "<b>a&lt;b</b></font></td>\r\n"
                          "  </tr>\r\n"
                          "  </table>\r\n"
                          "<!--EndFragment-->\r\n"
                          "</body>\r\n"
                          "</html>\r\n");
    QTest::newRow("a cell that reads like a coloured cell gets no style")
            << Table({{"", ""}, {"", "    <td BGCOLOR=\"#000000\""}}) << QStringLiteral("FFFF00")
            << false
            << QByteArray("<html>\r\n"
                          "<head><meta charset=\"utf-8\"></head>\r\n"
                          "<body>\r\n"
                          "<!--StartFragment-->\r\n"
                          "  <table border=\"3\" width=\"800\" height=\"395\">\r\n"
                          "  <tr>\r\n"
                          "    <td width=\"130\" height=\"60\"><font color=\"#000000\" "
                          "face=\"Arial\"> </font></td>\r\n"
                          "  </tr>\r\n"
                          "  <tr>\r\n"
                          "    <td BGCOLOR=\"#FFFF00\" style=\"background-color:#FFFF00\" "
                          "width=\"130\" height=\"60\"><font color=\"#000000\" face=\"Arial\">"
                          "    &lt;td BGCOLOR=\"#000000\"</font></td>\r\n"
                          "  </tr>\r\n"
                          "  </table>\r\n"
                          "<!--EndFragment-->\r\n"
                          "</body>\r\n"
                          "</html>\r\n");
}

void ClipboardPublishingTest::clipboardHtml()
{
    QFETCH(StringTable, table);
    QFETCH(QString, cellColour);
    QFETCH(bool, bold);
    QFETCH(QByteArray, expected);
    const uint rgb = cellColour.toUInt(nullptr, 16);
    const Rgb cell{static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                   static_cast<unsigned char>(rgb)};
    WeekTableStyle style;
    style.bold = bold;
    QCOMPARE(Bytes(ClipboardHtml(WriteHtmlTable(table, 3, {cell, Black}, style))), expected);
}

void ClipboardPublishingTest::mimeDataOffersHtmlInUtf8AndTabSeparatedText()
{
    const StringTable week = Table({{"",
                                     "Mardi_08_D\xE9"
                                     "cembre"},
                                    {"", "3B   \n10h00\nCDI"}});
    const auto data = MakeTableMimeData(week, WriteHtmlTable(week, 3, {Yellow, Black}));
    QCOMPARE(data->formats(), QStringList({"text/html", "text/plain"}));

    const QByteArray html = data->data(QStringLiteral("text/html"));
    QCOMPARE(html,
             QByteArray(ClipboardHtml(WriteHtmlTable(week, 3, {Yellow, Black})).c_str())
                     .replace("\xE9", "\xC3\xA9"));
    QCOMPARE(data->text(), QString::fromUtf16(u"Mardi_08_D\u00E9cembre\n\"3B   \n10h00\nCDI\"\n"));
}

QTEST_GUILESS_MAIN(ClipboardPublishingTest)
#include "ClipboardPublishingTest.moc"
