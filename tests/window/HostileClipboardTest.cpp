// The window with hostile clipboards, in-process on the offscreen platform: whatever text the
// user copied, "Copier depuis EDT" ends in the table, the message of a missing column or the
// error box, never in a crash; after a message or an error the window is still waiting.

#include "EntryCells.h"
#include "ImportAbsences.h"
#include "MainWindow.h"
#include "RecordingBoxes.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString Heading = QStringLiteral("Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\n");

QString Row(const QString &classe, const QString &date, const QString &lineEnd = "\r\n")
{
    return QStringLiteral("P\t") + classe + QStringLiteral("\t101\t") + date + u'\t' + lineEnd;
}

QString LongList(int count)
{
    QString text = Heading;
    const int days[] = {7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25};
    for (int i = 0; i < count; ++i)
        text += Row(QStringLiteral("C%1").arg(i),
                    QStringLiteral("%1/01/13 de 08h00").arg(days[i % 15], 2, 10, QLatin1Char('0')));
    return text;
}

constexpr qsizetype TenMegabytes = 10 * 1024 * 1024;

// Ten megabytes of seeded random bytes, each taken as the character of the same code (as a
// clipboard of Latin-1 text would give them).
QString RandomText()
{
    QRandomGenerator generator(20261215);
    QByteArray bytes(TenMegabytes, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator.generate() & 0xFF);
    return QString::fromLatin1(bytes);
}

const QString NoProfs = QStringLiteral("message:  Format incorrect , Manque la colonne Profs");

} // namespace

class HostileClipboardTest : public QObject, WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyFromEdt_data();
    void copyFromEdt();
};

void HostileClipboardTest::init()
{
    Start();
}

void HostileClipboardTest::cleanup()
{
    Stop();
}

void HostileClipboardTest::copyFromEdt_data()
{
    QTest::addColumn<QString>("clipboard");
    // The box shown, or empty when the table is imported.
    QTest::addColumn<QString>("box");
    // Absence cells of the table when imported.
    QTest::addColumn<int>("entries");

    QTest::newRow("NUL ends the text")
            << Heading + Row("4A", "07/01/13") + QChar(0) + Row("4B", "08/01/13") << "" << 1;
    QTest::newRow("lone surrogate and characters beyond the code page become '?'") << Heading +
                    Row(QString(QChar(0xD800)) + QString::fromUtf16(u"\u4E2D\U0001F600"),
                        "07/01/13") << "" << 1;
    QTest::newRow("lone CR line ends")
            << QStringLiteral("Professeurs\tClasse\tSalle\tDate\t\rTotal\r") +
                    Row("4A", "07/01/13", "\r") + Row("4B", "08/01/13", "\r")
            << "" << 2;
    QTest::newRow("lone LF line ends")
            << QStringLiteral("Professeurs\tClasse\tSalle\tDate\t\nTotal\n") +
                    Row("4A", "07/01/13", "\n") + Row("4B", "08/01/13", "\n")
            << "" << 2;
    QTest::newRow("a line of 100,000 characters counts up to its 4096th")
            << Heading + Row("4A", "07/01/13 de 08h00") + Row(QString(100000, u'c'), "08/01/13")
            << "" << 1;
    QTest::newRow("a heading of 5000 TABs") << QString(5000, u'\t') << NoProfs << 0;
    QTest::newRow("20,000 absences") << LongList(20000) << "" << 20000;
    QTest::newRow("10 MB of random bytes") << RandomText() << NoProfs << 0;
    QTest::newRow("10 MB of TABs") << QString(TenMegabytes, u'\t') << NoProfs << 0;
    QTest::newRow("10 MB of empty lines under a heading")
            << Heading + QString(TenMegabytes, u'\n') + Row("4A", "07/01/13") << "" << 1;
    QTest::newRow("date $1/$2/$3")
            << Heading + Row("4A", "$1/$2/$3")
            << QString::fromUtf16(u"error: '20$3' n'est pas une valeur enti\u00E8re correcte.")
            << 0;
    QTest::newRow("date \" 1/ 2/ 3\"")
            << Heading + Row("4A", " 1/ 2/ 3")
            << QString::fromUtf16(u"error: '20 3' n'est pas une valeur enti\u00E8re correcte.")
            << 0;
    QTest::newRow("29 February of a leap year") << Heading + Row("4A", "29/02/12") << "" << 1;
    QTest::newRow("29 February of a common year")
            << Heading + Row("4A", "29/02/13")
            << "error: Argument incorrect pour l'encodage de date." << 0;
    QTest::newRow("a Sunday absence has no cell") << Heading + Row("4A", "13/01/13") << "" << 0;
}

void HostileClipboardTest::copyFromEdt()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, box);
    QFETCH(int, entries);
    QGuiApplication::clipboard()->setText(clipboard);

    Click("copyFromEdtButton");
    QCoreApplication::sendPostedEvents();

    const bool waiting = !box.isEmpty();
    QStringList shown;
    for (const BoxShown &boxShown : Boxes())
        shown << boxShown.kind + QStringLiteral(": ") + boxShown.text;
    QCOMPARE(shown, waiting ? QStringList{box} : QStringList{});
    // Waiting: the import button still there, the options still open to change.
    QCOMPARE(Control("copyFromEdtButton")->isVisible(), waiting);
    QCOMPARE(Control("saturdayCheckBox")->isEnabled(), waiting);
    QCOMPARE(Control("publishButton")->isEnabled(), !waiting);
    if (waiting)
        return;
    QCOMPARE(EntryCells(Window().WeekTable()), entries);

    // The table publishes: the clipboard ends with the rendered table, at once for a short one,
    // once it has been read for a long one.
    QSignalSpy publishing(&Window(), &MainWindow::TablePublished);
    Click("publishButton");
    if (publishing.isEmpty())
        QVERIFY(publishing.wait(120000));
    QCOMPARE(publishing.count(), 1);
    const QMimeData *published = QGuiApplication::clipboard()->mimeData();
    QVERIFY(published != nullptr);
    QCOMPARE(published->hasHtml(), true);
    QCOMPARE(published->text().startsWith(QStringLiteral("Lundi")), true);
}

QTEST_MAIN(HostileClipboardTest)
#include "HostileClipboardTest.moc"
