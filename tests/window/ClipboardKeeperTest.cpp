// The hand-over of the published table at the end of the program, in-process on the offscreen
// platform: what the program remembers as published and when it still holds, the message to the
// keeper, and the keeper refusing a message cut short. The keeper serving a real X clipboard is
// tested end to end (tests/e2e/clipboard-after-close-e2e.sh).

#include "ClipboardKeeper.h"
#include "MainWindow.h"
#include "PublishedClipboard.h"
#include "PublishedTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

QString SampleList()
{
    QFile file(QStringLiteral(TABLEAU_SOURCE_DIR "/samples/absences-deux-semaines.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("sample list unreadable");
    return QString::fromUtf8(file.readAll());
}

// Does what publishes (a call, a key) and waits until the table is on the clipboard: the texts
// are written away from the window's thread, and arrive through the event loop.
template<class Action>
bool Published(MainWindow &form, Action action)
{
    QSignalSpy published(&form, &MainWindow::TablePublished);
    action();
    return (!published.isEmpty() || published.wait()) && published.count() == 1;
}

// The table as the window publishes it, and a format of raw bytes with NUL and high bytes.
std::unique_ptr<QMimeData> PublishedTableData()
{
    QGuiApplication::clipboard()->setText(SampleList());
    MainWindow form;
    form.CopyFromEdtClick();
    if (!Published(form, [&form] { form.PublishClick(); }))
        qFatal("the table was not published");
    const QMimeData *published = QGuiApplication::clipboard()->mimeData();
    auto data = std::make_unique<QMimeData>();
    for (const QString &format : published->formats())
        data->setData(format, published->data(format));
    data->setData(QStringLiteral("application/x-raw"), QByteArray("\0\x01\xff\r\n", 5));
    data->setData(QStringLiteral("application/x-empty"), QByteArray());
    return data;
}

void CompareMimeData(const QMimeData &actual, const QMimeData &expected)
{
    QCOMPARE(actual.formats(), expected.formats());
    for (const QString &format : expected.formats())
        QCOMPARE(actual.data(format), expected.data(format));
}

} // namespace

class ClipboardKeeperTest : public QObject
{
    Q_OBJECT

private slots:
    void MessageCarriesEveryFormatAndByte();
    void MessageCutOrLengthenedIsRefused();
    void KeeperEndsOnACutMessage_data();
    void KeeperEndsOnACutMessage();
    void PublishedTableHoldsUntilTheClipboardChanges_data();
    void PublishedTableHoldsUntilTheClipboardChanges();
};

void ClipboardKeeperTest::MessageCarriesEveryFormatAndByte()
{
    const std::unique_ptr<QMimeData> table = PublishedTableData();
    QVERIFY(table->hasHtml());
    QVERIFY(table->hasText());
    const std::unique_ptr<QMimeData> decoded = DecodeMimeData(EncodeMimeData(*table));
    QVERIFY(decoded);
    CompareMimeData(*decoded, *table);
    // The keeper's data gives the same text forms as the window's, which the platform turns
    // into its own formats (UTF8_STRING, STRING on X11).
    QCOMPARE(decoded->html(), table->html());
    QCOMPARE(decoded->text(), table->text());

    const QMimeData nothing;
    const std::unique_ptr<QMimeData> empty = DecodeMimeData(EncodeMimeData(nothing));
    QVERIFY(empty);
    QCOMPARE(empty->formats(), QStringList());
}

void ClipboardKeeperTest::MessageCutOrLengthenedIsRefused()
{
    const QByteArray message = EncodeMimeData(*PublishedTableData());
    // Cut at every length: a keeper whose program died while writing never takes the clipboard.
    for (qsizetype length = 0; length < message.size(); ++length) {
        if (DecodeMimeData(message.left(length)))
            QFAIL(qPrintable(QStringLiteral("accepted when cut at %1 of %2 bytes")
                                     .arg(length)
                                     .arg(message.size())));
    }
    QVERIFY(!DecodeMimeData(message + '\0'));
    QVERIFY(!DecodeMimeData(message + message));
    QVERIFY(!DecodeMimeData(QByteArray("not a message at all")));
}

void ClipboardKeeperTest::KeeperEndsOnACutMessage_data()
{
    QTest::addColumn<int>("cutFromEnd");
    QTest::newRow("nothing sent") << -1;
    QTest::newRow("the end mark missing") << 7;
    QTest::newRow("the last byte missing") << 1;
}

// The program itself, started as the keeper: a cut message ends it with status 65, before it
// answers anything. Windows keeps the clipboard itself: there the program has no keeper and
// ends at once with status 69, whatever it is sent.
void ClipboardKeeperTest::KeeperEndsOnACutMessage()
{
#ifdef Q_OS_WIN
    const int expectedStatus = 69;
#else
    const int expectedStatus = 65;
#endif
    QFETCH(int, cutFromEnd);
    const QByteArray message = EncodeMimeData(*PublishedTableData());
    QProcess keeper;
    keeper.start(QStringLiteral(TABLEAU_PROGRAM), {QString::fromLatin1(ClipboardKeeperArgument)});
    QVERIFY(keeper.waitForStarted());
    keeper.write(cutFromEnd < 0 ? QByteArray() : message.left(message.size() - cutFromEnd));
    keeper.closeWriteChannel();
    QVERIFY(keeper.waitForFinished(10000));
    QCOMPARE(keeper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(keeper.exitCode(), expectedStatus);
    QCOMPARE(keeper.readAllStandardOutput(), QByteArray());
}

enum class After { Nothing, OtherText, CopiedInTheView, PublishedAgain, Cleared };

void ClipboardKeeperTest::PublishedTableHoldsUntilTheClipboardChanges_data()
{
    QTest::addColumn<After>("after");
    QTest::addColumn<bool>("holds");
    QTest::newRow("nothing else copied: the table") << After::Nothing << true;
    QTest::newRow("another program's text: nothing") << After::OtherText << false;
    QTest::newRow("Ctrl+C in the view: the new table") << After::CopiedInTheView << true;
    QTest::newRow("published again: the new table") << After::PublishedAgain << true;
    QTest::newRow("clipboard cleared: nothing") << After::Cleared << false;
}

void ClipboardKeeperTest::PublishedTableHoldsUntilTheClipboardChanges()
{
    QFETCH(After, after);
    QFETCH(bool, holds);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(SampleList());
    MainWindow form;
    PublishedClipboard published;
    connect(&form, &MainWindow::TablePublished, &published, &PublishedClipboard::Remember);
    QCOMPARE(published.OnClipboard(), nullptr);
    form.CopyFromEdtClick();
    QCOMPARE(published.OnClipboard(), nullptr); // imported, not yet published
    QVERIFY(Published(form, [&form] { form.PublishClick(); }));
    const QMimeData *table = clipboard->mimeData();
    QVERIFY(table->hasHtml());
    QCOMPARE(published.OnClipboard(), table);

    auto *view = form.findChild<PublishedTableView *>(QStringLiteral("tableView"));
    QVERIFY(view);
    switch (after) {
    case After::Nothing:
        break;
    case After::OtherText:
        clipboard->setText(QStringLiteral("autre chose"));
        break;
    case After::CopiedInTheView:
        QVERIFY(Published(form, [view] { QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); }));
        break;
    case After::PublishedAgain:
        QVERIFY(Published(form, [&form] { form.PublishClick(); }));
        break;
    case After::Cleared:
        clipboard->clear();
        break;
    }
    QCOMPARE(published.OnClipboard() != nullptr, holds);
    if (holds)
        QCOMPARE(published.OnClipboard(), clipboard->mimeData());
}

QTEST_MAIN(ClipboardKeeperTest)
#include "ClipboardKeeperTest.moc"
