// The window's layout, in-process on the offscreen platform: at the form's own size each control
// at its form place; in a smaller window, and at larger scales (the same tests run with
// QT_SCALE_FACTOR=1.5 and 2), every control still inside the window and clear of its panel's
// border, apart from the others, and its whole text shown.

#include "FittedPicture.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>

namespace {

// Where the style draws a button's or a check box's text.
QRect TextRect(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    auto *push = qobject_cast<const QPushButton *>(button);
    if (push && push->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(
            push ? QStyle::SE_PushButtonContents : QStyle::SE_CheckBoxContents, &option, button);
}

// Whether the control shows its whole text: the text's width and height, as the font measures
// them, within the room the control draws it in.
QString TextCut(const QWidget *control)
{
    QString text;
    QRect room;
    int flags = Qt::TextShowMnemonic;
    if (auto *button = qobject_cast<const QAbstractButton *>(control)) {
        text = button->text();
        room = TextRect(button);
    } else if (auto *label = qobject_cast<const QLabel *>(control)) {
        text = label->text();
        room = label->contentsRect();
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
    } else {
        return {};
    }
    const QRect needed = control->fontMetrics().boundingRect(room, flags, text);
    if (needed.width() > room.width() || needed.height() > room.height())
        return QStringLiteral("%1: text needs %2 x %3, has %4 x %5")
                .arg(control->objectName())
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
    return {};
}

} // namespace

class WindowLayoutTest : public QObject, WindowFixture
{
    Q_OBJECT

private slots:
    void init() { Start(); }
    void cleanup() { Stop(); }
    void controls_data();
    void controls();
    void everyControlInside_data();
    void everyControlInside();
};

void WindowLayoutTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    // The form's place; a size of -1 x -1 is the text's own size.
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("mnemonic");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("fontPixels");
    // Shown once the table is published, not before.
    QTest::addColumn<bool>("published");

    const QKeySequence none;
    QTest::newRow("colour swatch")
            << "colourSwatch"
            << "topBar" << QRect(16, 0, 209, 41) << "" << none << "" << 11 << false;
    QTest::newRow("couleur") << "colourButton"
                             << "colourSwatch" << QRect(64, 8, 89, 22) << "couleur"
                             << QKeySequence("Alt+U") << "Couleur des cases " << 11 << false;
    QTest::newRow("Samedi") << "saturdayCheckBox"
                            << "topBar" << QRect(232, 16, 73, 17) << "Samedi"
                            << QKeySequence("Alt+S") << "Cocher si travail le Samedi" << 11
                            << false;
    QTest::newRow("Garder Groupes") << "keepGroupsCheckBox"
                                    << "topBar" << QRect(312, 16, 97, 17) << "Garder Groupes"
                                    << QKeySequence("Alt+G") << "" << 11 << false;
    QTest::newRow("Copier depuis EDT") << "copyFromEdtButton"
                                       << "topBar" << QRect(464, 8, 129, 22) << "Copier depuis EDT"
                                       << QKeySequence("Alt+C") << "" << 11 << false;
    QTest::newRow("Coller dans le presse papiers")
            << "publishButton"
            << "topBar" << QRect(632, 8, 161, 22) << "Coller dans le presse papiers"
            << QKeySequence("Alt+P") << "" << 11 << false;
    QTest::newRow("Coller dans le presse papiers, where it was, once published")
            << "publishButton"
            << "topBar" << QRect(632, 8, 161, 22) << "Coller dans le presse papiers"
            << QKeySequence("Alt+P") << "" << 11 << true;
    QTest::newRow("first instruction line")
            << "instructionCopyLabel"
            << "instructionArea" << QRect(336, 48, -1, -1)
            << "Il faut copier les absences depuis EDT," << none << "" << 24 << false;
    QTest::newRow("second instruction line")
            << "instructionOptionsLabel"
            << "instructionArea" << QRect(304, 80, -1, -1)
            << "choisir les options \"Samedi\" et \"Garder groupes\"" << none << "" << 24 << false;
    QTest::newRow("third instruction line, with two spaces after puis")
            << "instructionButtonLabel"
            << "instructionArea" << QRect(312, 112, -1, -1)
            << "puis  cliquer sur le bouton \"Copier depuis EDT\"" << none << "" << 24 << false;
    QTest::newRow("instruction picture")
            << "instructionPicture"
            << "instructionArea" << QRect(32, 160, 893, 233) << "" << none << "" << 11 << false;
    QTest::newRow("hint: where to insert")
            << "hintIntroLabel"
            << "hintStrip" << QRect(280, 16, -1, -1)
            << QString::fromUtf16(u"Vous pouvez ins\u00E9rer ce tableau dans :") << none << "" << 11
            << true;
    QTest::newRow("hint: ENT") << "hintEntLabel"
                               << "hintStrip" << QRect(496, 16, -1, -1)
                               << "l'ENT ( il suffit de coller )" << none << "" << 11 << true;
    QTest::newRow("hint: Excel") << "hintExcelLabel"
                                 << "hintStrip" << QRect(496, 32, -1, -1)
                                 << "Excel ( il suffit de coller )" << none << "" << 11 << true;
    QTest::newRow("hint: office suite")
            << "hintOfficeLabel"
            << "hintStrip" << QRect(496, 48, -1, -1)
            << QString::fromUtf16(u"OPen Office ( Il suffit de faire un collage "
                                  u"sp\u00E9cial : Format Html)")
            << none << "" << 11 << true;
}

// At the form's own size, each control at its form place, as large as the form makes it or
// larger where its text needs it.
void WindowLayoutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QKeySequence, mnemonic);
    QFETCH(QString, hint);
    QFETCH(int, fontPixels);
    QFETCH(bool, published);

    QCOMPARE(Window().size(), QSize(946, 499));
    if (published)
        Publish(SampleList());
    QCoreApplication::sendPostedEvents();
    auto *control = Control(name.toLatin1().constData());
    QCOMPARE(control->isVisible(), true);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->pos(), place.topLeft());
    if (place.width() > 0)
        place.setSize(place.size().expandedTo(control->sizeHint()));
    else
        place.setSize(control->sizeHint());
    QCOMPARE(control->size(), place.size());
    QString shownText;
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // The text shown, without the '&' that marks its mnemonic.
        shownText = QString(button->text()).remove(u'&');
        QCOMPARE(QKeySequence::mnemonic(button->text()), mnemonic);
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        shownText = label->text();
    }
    QCOMPARE(shownText, text);
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->font().pixelSize(), fontPixels);
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->isFlat(), false);
}

void WindowLayoutTest::everyControlInside_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("published");
    QTest::newRow("form size, waiting") << QSize(946, 499) << false;
    QTest::newRow("form size, published") << QSize(946, 499) << true;
    QTest::newRow("600 x 450, waiting") << QSize(600, 450) << false;
    QTest::newRow("600 x 450, published") << QSize(600, 450) << true;
}

// Every control shown lies inside the window, clear of the border of the panel it is in (but a
// panel, which the form puts on its parent's border), overlaps no other (but its own panel) and
// shows its whole text; the picture is shown whole, its proportions kept.
void WindowLayoutTest::everyControlInside()
{
    QFETCH(QSize, size);
    QFETCH(bool, published);
    if (published)
        Publish(SampleList());
    Window().resize(size);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Window().size(), size);

    QList<QWidget *> controls;
    for (QWidget *widget : Window().findChildren<QWidget *>()) {
        // Qt's own parts of a control (a scroll bar's container) are the control's business.
        if (widget->isVisible() && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QStringLiteral("qt_")))
            controls << widget;
    }
    QVERIFY(controls.size() >= (published ? 10 : 12));
    const auto inWindow = [this](const QWidget *control) {
        return QRect(control->mapTo(&Window(), QPoint()), control->size());
    };
    for (const QWidget *control : controls) {
        const QString name = control->objectName();
        QVERIFY2(Window().rect().contains(inWindow(control)), qPrintable(name));
        if (qobject_cast<const QAbstractButton *>(control) ||
            qobject_cast<const QLabel *>(control)) {
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name));
            QVERIFY2(control->height() >= control->sizeHint().height(), qPrintable(name));
            const QString cut = TextCut(control);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
            const QWidget *panel = control->parentWidget();
            QVERIFY2(panel->contentsRect().contains(control->geometry()),
                     qPrintable(name + QStringLiteral(" lies on the border of ") +
                                panel->objectName()));
        }
        for (const QWidget *other : controls) {
            if (other != control && !control->isAncestorOf(other) && !other->isAncestorOf(control))
                QVERIFY2(!inWindow(control).intersects(inWindow(other)),
                         qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
        }
    }
    if (!published) {
        auto *picture = Control<FittedPicture>("instructionPicture");
        const QRect drawn = picture->PictureRect();
        QVERIFY(picture->rect().contains(drawn));
        QVERIFY(drawn.width() >= 300);
        // 893 x 233, within a pixel of rounding.
        QVERIFY(std::abs(drawn.width() * 233 - drawn.height() * 893) <= 893);
    }
    SavePicture(QStringLiteral("layout-%1x%2-%3-scale-%4.png")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(published ? QStringLiteral("published") : QStringLiteral("waiting"))
                        .arg(Window().devicePixelRatioF()));
}

QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
