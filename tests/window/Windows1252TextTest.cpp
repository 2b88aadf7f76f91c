// The conversions at the clipboard's edge, between the core's Windows-1252 and Qt's Unicode.

#include "Windows1252Text.h"

#include <QTest>

#include <string>

namespace {

// Each _data slot fills a table of named rows, and Qt Test runs the slot of the same name once per
// row, where QFETCH reads the columns by name and type. Both directions compare exact results, so
// a lost, added or differently mapped character fails its row.
QByteArray Bytes(const std::string &text)
{
    // The explicit size keeps zero bytes inside the text, where a bare pointer would end at the
    // first one.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class Windows1252TextTest : public QObject
{
    Q_OBJECT

private slots:
    void fromWindows1252_data();
    void fromWindows1252();
    void toWindows1252_data();
    void toWindows1252();
};

void Windows1252TextTest::fromWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii stays") << QByteArray("Lundi 4A") << QStringLiteral("Lundi 4A");
    // The literal is split because c and e are hex digits: unsplit, the escape would run on as
    // \xE9ce.
    QTest::newRow("e acute is byte 233") << QByteArray("d\xE9"
                                                       "cembre")
                                         << QString::fromUtf16(u"d\u00E9cembre");
    QTest::newRow("euro, quote and oe from the 0x80 row")
            << QByteArray("\x80\x92\x9C") << QString::fromUtf16(u"\u20AC\u2019\u0153");
    QTest::newRow("undefined byte 0x81 is the C1 control")
            << QByteArray("\x81") << QString::fromUtf16(u"\u0081");
    QTest::newRow("the 0x80 row's edges: 7F and A0 stay, 80 and 9F change")
            << QByteArray("\x7F\x80\x9F\xA0") << QString::fromUtf16(u"\u007F\u20AC\u0178\u00A0");
    // Both lengths are needed: without them each side would stop after "a" and the row would pass
    // without testing the NUL.
    QTest::newRow("NUL is kept") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\u0000b", 3);
}

void Windows1252TextTest::fromWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(FromWindows1252(std::string_view(bytes.constData(), bytes.size())), expected);
}

void Windows1252TextTest::toWindows1252_data()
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
    // U+1F600 takes two UTF-16 units, so four units go in and three bytes are expected.
    QTest::newRow("a surrogate pair is one character, one ?")
            << QString::fromUtf16(u"a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("a lone surrogate becomes ?")
            << QString(QChar(0xD800)) + QStringLiteral("x") << QByteArray("?x");
    QTest::newRow("C1 control U+0081 goes back to byte 0x81")
            << QString::fromUtf16(u"\u0081") << QByteArray("\x81");
}

void Windows1252TextTest::toWindows1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(ToWindows1252(text)), expected);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(Windows1252TextTest)
#include "Windows1252TextTest.moc"
